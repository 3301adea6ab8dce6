// Sprintaro as assistive technology reads it, through Qt's own accessibility tree of the window.
#include "sprintaro_fixture.h"

#include "qt_access.h"
#include "tests/accessibility_events.h"
#include "tests/accessibility_tree.h"
#include "tests/std_string.h"
#include "tests/twips_to_pixels.h"

#include <QAccessible>
#include <QTest>

#include <algorithm>
#include <vector>

using form::qt::widgetOf;
using form::qt::windowOf;

namespace {

// What one entry of the tree says: its role, its name, what it holds and whether it is hidden.
struct Entry {
    QAccessible::Role role;
    QString name;
    QString value{}; // null where the control holds no value of its own
    bool invisible = false;
};

// The speed set before the tree is read; any value of the bar but the first.
constexpr int chosenSpeed = 120;

// Every control that takes input or shows text, as the player's screen reader should find it
// before a race; `Sieger` is still empty then.
const std::vector<Entry>& expectedEntries() {
    static const std::vector<Entry> entries = {
        {QAccessible::Button, "Auf die Plätze..."},
        {QAccessible::ScrollBar, "Geschwindigkeit", QString::number(chosenSpeed)},
        {QAccessible::StaticText, "Start"},
        {QAccessible::StaticText, "Ziel"},
        {QAccessible::StaticText, "A u s l a u f z o n e"},
        {QAccessible::StaticText, "Speed:"},
        {QAccessible::StaticText, ""},
        {QAccessible::Graphic, "Fahrzeug 1 (rot)"},
        {QAccessible::Graphic, "Fahrzeug 2 (grün)"},
        {QAccessible::Graphic, "Fahrzeug 3 (blau)"},
        {QAccessible::Graphic, "Fahrzeug 4 (orange)"},
        {QAccessible::Graphic, "Zielflagge", {}, true},
    };
    return entries;
}

QAccessibleInterface* treeOf(Sprintaro& s) {
    return QAccessible::queryAccessibleInterface(windowOf(s.f.window));
}

const QStringList winnerColours = {"ROT", "GRÜN", "BLAU", "ORANGE"};

// The text that names the winner: the car furthest on, which the ceremony moved on past the rest.
QString winnerOf(Sprintaro& s) {
    const auto cars = s.cars();
    const auto ahead =
        std::ranges::max_element(cars, {}, [](const form::Image* car) { return car->Left(); });
    const auto k = static_cast<int>(ahead - cars.begin());
    return QStringLiteral("Fahrzeug %1 (%2)").arg(k + 1).arg(winnerColours[k]);
}

// Counts down with three clicks and lets the race run to the end of the ceremony.
bool raceToTheEnd(Sprintaro& s) {
    s.clickThroughTheCountdown();
    return s.f.Timer.Enabled() && s.runUntilTheStartButtonIsFree();
}

} // namespace

class SprintaroAccessibilityTest final : public QObject {
    Q_OBJECT

private slots:
    void everyControlThatTakesInputOrShowsTextIsReadWithItsRoleNameValueAndState_data() {
        QTest::addColumn<int>("entry");
        const auto& entries = expectedEntries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            QTest::addRow("%s", entries[i].name.isEmpty() ? "Sieger before a race"
                                                          : qPrintable(entries[i].name))
                << static_cast<int>(i);
    }

    // A screen reader finds the start button, the speed bar with its speed, each caption and
    // each car by a German name, and knows that the flag is not shown yet.
    void everyControlThatTakesInputOrShowsTextIsReadWithItsRoleNameValueAndState() {
        QFETCH(int, entry);
        const Entry& expected = expectedEntries()[static_cast<std::size_t>(entry)];
        Sprintaro s;
        QVERIFY(s.start());
        widgetOf(s.f.Speed)->setValue(chosenSpeed);
        QAccessibleInterface* child = onlyChildNamed(treeOf(s), expected.role, expected.name);
        QVERIFY(child);
        QVERIFY(child->isValid());
        QVERIFY(!child->state().disabled);
        QCOMPARE(bool(child->state().invisible), expected.invisible);
        if (expected.value.isNull())
            return;
        QCOMPARE(child->text(QAccessible::Value), expected.value);
        QAccessibleValueInterface* value = child->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), chosenSpeed);
        QCOMPARE(value->minimumValue().toInt(), 50);
        QCOMPARE(value->maximumValue().toInt(), 300);
    }

    // Nothing else stands in the tree: no nameless filler that a screen reader would stop at.
    void theTreeHoldsTheNamedControlsAndNothingElse() {
        Sprintaro s;
        QVERIFY(s.start());
        QAccessibleInterface* tree = treeOf(s);
        QCOMPARE(tree->role(), QAccessible::Window);
        QCOMPARE(tree->text(QAccessible::Name), QStringLiteral("Sprintaro"));
        QCOMPARE(tree->childCount(), static_cast<int>(expectedEntries().size()));
    }

    // A screen reader can walk the tree both ways: each child knows its place and its parent.
    void everyChildKnowsItsIndexAndItsParent() {
        Sprintaro s;
        QVERIFY(s.start());
        verifyEveryChildKnowsItsIndexAndItsParent(treeOf(s));
    }

    void pointingAtACaptionFindsIt_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("box"); // in twips, from the form's table
        QTest::newRow("Label1") << QStringLiteral("Start") << QRect(1080, 120, 855, 255);
        QTest::newRow("Label2") << QStringLiteral("Ziel") << QRect(6960, 120, 855, 255);
        QTest::newRow("Label3") << QStringLiteral("A u s l a u f z o n e")
                                << QRect(8160, 120, 1815, 255);
        QTest::newRow("Label4") << QStringLiteral("Speed:") << QRect(2280, 4080, 855, 255);
    }

    // A caption is where it is drawn, and pointing at it there reads it, as a reader's mouse
    // review does.
    void pointingAtACaptionFindsIt() {
        QFETCH(QString, caption);
        QFETCH(QRect, box);
        Sprintaro s;
        QVERIFY(s.start());
        verifyPointingAtTheCaptionFindsIt(treeOf(s), caption, *windowOf(s.f.window),
                                          pixelRectOf(box));
    }

    // The hidden flag cannot be found by pointing at its place; once shown, it can.
    void pointingAtTheFlagFindsItOnlyWhenItIsShown() {
        Sprintaro s;
        QVERIFY(s.start());
        QAccessibleInterface* tree = treeOf(s);
        QAccessibleInterface* flag = onlyChildNamed(tree, QAccessible::Graphic, "Zielflagge");
        QVERIFY(flag);
        // Zielflagge: 5880, 3480, 750 × 630 twips.
        const QPoint centre =
            windowOf(s.f.window)
                ->mapToGlobal(QPoint((5880 + 375) / twipsPerPixel, (3480 + 315) / twipsPerPixel));
        QVERIFY(flag->state().invisible);
        QCOMPARE(tree->childAt(centre.x(), centre.y()), nullptr);
        s.f.Zielflagge.setVisible(true);
        QVERIFY(!flag->state().invisible);
        QCOMPARE(tree->childAt(centre.x(), centre.y()), flag);
    }

    // After the ceremony `Sieger` reads the winner's name, shown, and the start button offers
    // the reset.
    void afterTheCeremonySiegerReadsTheWinner() {
        Sprintaro s;
        QVERIFY(s.start());
        QAccessibleInterface* tree = treeOf(s);
        QAccessibleInterface* sieger = onlyChildNamed(tree, QAccessible::StaticText, QString());
        QVERIFY(sieger);
        QVERIFY(raceToTheEnd(s));

        const QString winner = winnerOf(s);
        QCOMPARE(sieger->text(QAccessible::Name), winner);
        QVERIFY(!sieger->state().invisible);
        QCOMPARE(onlyChildNamed(tree, QAccessible::StaticText, winner), sieger);
        QVERIFY(onlyChildNamed(tree, QAccessible::Button, QStringLiteral("Zurücksetzen")));
    }

    // At the ceremony a listening screen reader is told that `Sieger` now names the winner, so
    // nobody has to search the window for the result.
    void theScreenReaderIsToldTheWinnersNameWhenTheRaceEnds() {
        Sprintaro s;
        // No wait for the window to be active: the name is told without the focus, and a display
        // without a window manager never activates a window.
        s.program.start(s.f.window);
        AccessibilityEvents recorder;
        if (!accessibilityIsOn())
            QSKIP(accessibilityOff);
        QAccessibleInterface* sieger =
            onlyChildNamed(treeOf(s), QAccessible::StaticText, QString());
        QVERIFY(sieger);
        QVERIFY(raceToTheEnd(s));

        const QString winner = winnerOf(s);
        QVERIFY(std::ranges::any_of(recorder.events(), [&](const auto& event) {
            return event.type == QAccessible::NameChanged && event.about == sieger &&
                   event.name == winner;
        }));
    }
};

QTEST_MAIN(SprintaroAccessibilityTest)
#include "tst_sprintaro_accessibility.moc"
