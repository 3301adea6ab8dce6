// Ovalo as assistive technology reads it, through Qt's own accessibility tree of the window.
#include "qt_access.h"
#include "running_game.h"
#include "spoken.h"
#include "tests/accessibility_events.h"
#include "tests/accessibility_tree.h"
#include "tests/std_string.h"
#include "tests/twips_to_pixels.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <vector>

using form::qt::widgetOf;
using form::qt::windowOf;

namespace {

// What one entry of the tree says: its role, its name, how many controls say it, what it holds
// and whether it is locked or hidden.
struct Entry {
    QAccessible::Role role;
    QString name;
    int count = 1;
    QString value{}; // null where the control holds no text of its own
    bool disabled = false;
    bool invisible = false;
};

// The stakes typed before the tree is read, player 1 to 4.
const QStringList typedStakes = {"15", "25", "35", "45"};

// Every control that takes input or shows text, as the players' screen reader should find it.
const std::vector<Entry>& expectedEntries() {
    static const std::vector<Entry> entries = {
        {QAccessible::EditableText, "Einsatz Spieler 1 (rot)", 1, typedStakes[0]},
        {QAccessible::EditableText, "Einsatz Spieler 2 (grün)", 1, typedStakes[1]},
        {QAccessible::EditableText, "Einsatz Spieler 3 (blau)", 1, typedStakes[2]},
        {QAccessible::EditableText, "Einsatz Spieler 4 (orange)", 1, typedStakes[3]},
        {QAccessible::EditableText, "Vermögen Spieler 1 (rot)", 1, "1000", true},
        {QAccessible::EditableText, "Vermögen Spieler 2 (grün)", 1, "1000", true},
        {QAccessible::EditableText, "Vermögen Spieler 3 (blau)", 1, "1000", true},
        {QAccessible::EditableText, "Vermögen Spieler 4 (orange)", 1, "1000", true},
        {QAccessible::Button, "Rennen starten"},
        {QAccessible::Button, "Ende"},
        {QAccessible::Button, "Gewinne eintragen", 1, {}, false, true},
        {QAccessible::StaticText, "Ihr Wetteinsatz:"},
        {QAccessible::StaticText, "Ihr Vermögen:"},
        {QAccessible::StaticText, "START"},
        {QAccessible::StaticText, "ZIEL"},
        // Each car shows three times: beside its stake, beside its fortune and on the track.
        {QAccessible::Graphic, "Auto 1 (rot)", 3},
        {QAccessible::Graphic, "Auto 2 (grün)", 3},
        {QAccessible::Graphic, "Auto 3 (blau)", 3},
        {QAccessible::Graphic, "Auto 4 (orange)", 3},
    };
    return entries;
}

QAccessibleInterface* treeOf(RunningGame& game) {
    return QAccessible::queryAccessibleInterface(windowOf(game.rennbahn.window));
}

} // namespace

class OvaloAccessibilityTest final : public QObject {
    Q_OBJECT

private slots:
    void everyControlThatTakesInputOrShowsTextIsReadWithItsRoleNameTextAndState_data() {
        QTest::addColumn<int>("entry");
        const auto& entries = expectedEntries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            QTest::addRow("%s", qPrintable(entries[i].name)) << static_cast<int>(i);
    }

    // A screen reader finds each stake box, fortune, button, caption and car by a German name
    // that says what it is for, with what it holds and whether it can be used now.
    void everyControlThatTakesInputOrShowsTextIsReadWithItsRoleNameTextAndState() {
        QFETCH(int, entry);
        const Entry& expected = expectedEntries()[static_cast<std::size_t>(entry)];
        RunningGame game;
        game.typeStakes(typedStakes);
        const auto found = childrenNamed(treeOf(game), expected.role, expected.name);
        QCOMPARE(static_cast<int>(found.size()), expected.count);
        for (QAccessibleInterface* child : found) {
            QVERIFY(child->isValid());
            QCOMPARE(bool(child->state().disabled), expected.disabled);
            QCOMPARE(bool(child->state().invisible), expected.invisible);
            if (expected.value.isNull())
                continue;
            QCOMPARE(child->text(QAccessible::Value), expected.value);
            QAccessibleTextInterface* text = child->textInterface();
            QVERIFY(text);
            QCOMPARE(text->text(0, text->characterCount()), expected.value);
        }
    }

    // Nothing else stands in the tree: no nameless filler that a screen reader would stop at.
    void theTreeHoldsTheNamedControlsAndNothingElse() {
        RunningGame game;
        int expectedChildren = 0;
        for (const Entry& entry : expectedEntries())
            expectedChildren += entry.count;
        QAccessibleInterface* tree = treeOf(game);
        QCOMPARE(tree->role(), QAccessible::Window);
        QCOMPARE(tree->text(QAccessible::Name), QStringLiteral("Ovalo"));
        QCOMPARE(tree->childCount(), expectedChildren);
    }

    // A screen reader can walk the tree both ways: each child knows its place and its parent.
    void everyChildKnowsItsIndexAndItsParent() {
        RunningGame game;
        verifyEveryChildKnowsItsIndexAndItsParent(treeOf(game));
    }

    void pointingAtACaptionFindsIt_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("box"); // in twips, from the form's table
        QTest::newRow("Label1") << QStringLiteral("Ihr Wetteinsatz:") << QRect(120, 120, 2775, 255);
        QTest::newRow("Label4") << QStringLiteral("Ihr Vermögen:") << QRect(6240, 120, 2775, 255);
        QTest::newRow("Label2") << QStringLiteral("START") << QRect(360, 2040, 1095, 375);
        QTest::newRow("Label3") << QStringLiteral("ZIEL") << QRect(9720, 2040, 735, 375);
    }

    // A caption is where it is drawn, and pointing at it there reads it, as a reader's mouse
    // review does.
    void pointingAtACaptionFindsIt() {
        QFETCH(QString, caption);
        QFETCH(QRect, box);
        RunningGame game;
        verifyPointingAtTheCaptionFindsIt(treeOf(game), caption, *windowOf(game.rennbahn.window),
                                          pixelRectOf(box));
    }

    // A hidden button cannot be found by pointing at its place, where only the track shows.
    void pointingAtTheHiddenSettlementButtonFindsNothing() {
        RunningGame game;
        auto& r = game.rennbahn;
        QAccessibleInterface* tree = treeOf(game);
        const QPoint centre =
            windowOf(r.window)->mapToGlobal(widgetOf(r.Eintragen)->geometry().center());
        QCOMPARE(tree->childAt(centre.x(), centre.y()), nullptr);
    }

    // When the cars have arrived the focus is on "Gewinne eintragen", where a screen reader
    // reads it out, so the players hear what to do next without looking for it.
    void afterTheRaceTheSettlementButtonHasTheFocus() {
        RunningGame game;
        auto& r = game.rennbahn;
        QVERIFY(QTest::qWaitForWindowActive(windowOf(r.window)));
        QAccessibleInterface* tree = treeOf(game);
        QAccessibleInterface* settle =
            onlyChildNamed(tree, QAccessible::Button, QStringLiteral("Gewinne eintragen"));
        QVERIFY(settle);
        QVERIFY(settle->state().invisible);
        QVERIFY(!settle->state().focused);

        game.runRace();

        QVERIFY(!settle->state().invisible);
        QVERIFY(settle->state().focused);
        QCOMPARE(QApplication::focusWidget(), widgetOf(r.Eintragen));
        // The flag button and the stake boxes are locked now, and say so.
        QVERIFY(onlyChildNamed(tree, QAccessible::Button, QStringLiteral("Rennen starten"))
                    ->state()
                    .disabled);
        for (const Entry& entry : expectedEntries()) {
            if (entry.name.startsWith(QStringLiteral("Einsatz")))
                QVERIFY(onlyChildNamed(tree, entry.role, entry.name)->state().disabled);
        }
    }

    // A listening screen reader is told when the race has moved the focus to "Gewinne eintragen".
    void theScreenReaderIsToldThatTheFocusMovedToTheSettlementButton() {
        RunningGame game;
        auto& r = game.rennbahn;
        QVERIFY(QTest::qWaitForWindowActive(windowOf(r.window)));
        AccessibilityEvents events;
        if (!accessibilityIsOn())
            QSKIP(accessibilityOff);
        game.runRace();
        QCOMPARE(QApplication::focusWidget(), widgetOf(r.Eintragen));
        QVERIFY(events.sent(QAccessible::Focus, widgetOf(r.Eintragen)));
    }

    void theScreenReaderHearsWhichCarsLead_data() {
        QTest::addColumn<QList<float>>("positions");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("car 2 alone")
            << QList<float>{9000, 9490, 9300, 240} << QStringLiteral("Vorn: Auto 2 (grün)");
        QTest::newRow("cars 1 and 3 level")
            << QList<float>{9500, 9480, 9500, 9499}
            << QStringLiteral("Vorn: Auto 1 (rot) und Auto 3 (blau)");
        QTest::newRow("three level")
            << QList<float>{9481, 9470, 9481, 9481}
            << QStringLiteral("Vorn: Auto 1 (rot), Auto 3 (blau) und Auto 4 (orange)");
        QTest::newRow("all four level")
            << QList<float>{9480, 9480, 9480, 9480}
            << QStringLiteral(
                   "Vorn: Auto 1 (rot), Auto 2 (grün), Auto 3 (blau) und Auto 4 (orange)");
    }

    // When a race is over the players hear which cars are furthest ahead, all of them when
    // level, since those are the players the payout rewards.
    void theScreenReaderHearsWhichCarsLead() {
        QFETCH(QList<float>, positions);
        QFETCH(QString, spoken);
        RunningGame game;
        game.placeCars(positions);
        QCOMPARE(ovalo::leadersText(game.rennbahn), form::qt::fromQString(spoken));
    }

    // After the payout, and whenever a player asks, every fortune is heard with its player's
    // name, whole, as its box holds it: the boxes are locked and cannot be reached with Tab.
    void theScreenReaderHearsEveryFortuneWithItsPlayer() {
        RunningGame game;
        game.typeStakes({"100", "250.5", "", "abc"});
        game.runRace();
        game.placeCars({9480, 9000, 9000, 9000});
        game.enterWinnings();
        QCOMPARE(game.fortuneTexts(), (QStringList{"1300", "749.5", "1000", "1000"}));
        QCOMPARE(ovalo::fortunesText(game.rennbahn),
                 "Spieler 1 (rot): 1300, Spieler 2 (grün): 749.5, "
                 "Spieler 3 (blau): 1000, Spieler 4 (orange): 1000");
    }
};

QTEST_MAIN(OvaloAccessibilityTest)
#include "tst_ovalo_accessibility.moc"
