// Ovalo as assistive technology reads it, through Qt's own accessibility tree of the window.
#include "running_game.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <vector>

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

constexpr int twipsPerPixel = 15;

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
    return QAccessible::queryAccessibleInterface(&game.rennbahn.window);
}

std::vector<QAccessibleInterface*> childrenOf(const QAccessibleInterface* parent) {
    std::vector<QAccessibleInterface*> children;
    for (int i = 0; i < parent->childCount(); ++i)
        children.push_back(parent->child(i));
    return children;
}

std::vector<QAccessibleInterface*> childrenNamed(const QAccessibleInterface* parent,
                                                 QAccessible::Role role, const QString& name) {
    std::vector<QAccessibleInterface*> found;
    for (QAccessibleInterface* child : childrenOf(parent)) {
        if (child && child->role() == role && child->text(QAccessible::Name) == name)
            found.push_back(child);
    }
    return found;
}

QAccessibleInterface* onlyChildNamed(const QAccessibleInterface* parent, QAccessible::Role role,
                                     const QString& name) {
    const auto found = childrenNamed(parent, role, name);
    return found.size() == 1 ? found.front() : nullptr;
}

// Records what the run time tells assistive technology while it lives, and tells Qt that a
// reader listens; the handler and the state before are restored at its end. Whether Qt sends
// events at all is the platform's affair: see accessibilityIsOn().
class AccessibilityEvents final {
public:
    AccessibilityEvents() {
        s_recording = this;
        m_previous = QAccessible::installUpdateHandler(&record);
        QAccessible::setActive(true);
    }
    ~AccessibilityEvents() {
        QAccessible::setActive(m_wasActive);
        QAccessible::installUpdateHandler(m_previous);
        s_recording = nullptr;
    }
    Q_DISABLE_COPY_MOVE(AccessibilityEvents)

    // Whether an event of the type was sent about the widget.
    bool sent(QAccessible::Event type, const QObject* about) const {
        return std::ranges::any_of(m_events, [&](const Recorded& event) {
            return event.type == type && event.object == about;
        });
    }

private:
    struct Recorded {
        QAccessible::Event type;
        const QObject* object;
    };
    static void record(QAccessibleEvent* event) {
        s_recording->m_events.push_back({event->type(), event->object()});
    }

    static inline AccessibilityEvents* s_recording = nullptr;
    bool m_wasActive = QAccessible::isActive();
    QAccessible::UpdateHandler m_previous = nullptr;
    std::vector<Recorded> m_events;
};

// Whether the platform's accessibility is on, as when a screen reader listens: Qt sends no event
// while it is off. On xcb the bridge to AT-SPI turns it on once it has reached the accessibility
// bus (with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 or a screen reader running); the offscreen platform
// of Qt 6.4 keeps it off, whatever QAccessible::setActive says.
bool accessibilityIsOn() {
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return QAccessible::isActive();
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000);
}

constexpr char accessibilityOff[] = "Qt sends no accessibility events on this platform; run on xcb "
                                    "with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and an AT-SPI bus";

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
        QAccessibleInterface* tree = treeOf(game);
        QVERIFY(tree->childCount() > 0);
        for (int i = 0; i < tree->childCount(); ++i) {
            QAccessibleInterface* child = tree->child(i);
            QVERIFY2(child, qPrintable(QString::number(i)));
            QCOMPARE(tree->indexOfChild(child), i);
            QCOMPARE(child->parent(), tree);
        }
        QCOMPARE(tree->child(tree->childCount()), nullptr);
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
        QAccessibleInterface* tree = treeOf(game);
        QAccessibleInterface* label = onlyChildNamed(tree, QAccessible::StaticText, caption);
        QVERIFY(label);
        const QRect pixels(box.x() / twipsPerPixel, box.y() / twipsPerPixel,
                           box.width() / twipsPerPixel, box.height() / twipsPerPixel);
        const QRect onScreen(game.rennbahn.window.mapToGlobal(pixels.topLeft()), pixels.size());
        QCOMPARE(label->rect(), onScreen);
        QCOMPARE(tree->childAt(onScreen.center().x(), onScreen.center().y()), label);
    }

    // A hidden button cannot be found by pointing at its place, where only the track shows.
    void pointingAtTheHiddenSettlementButtonFindsNothing() {
        RunningGame game;
        auto& r = game.rennbahn;
        QAccessibleInterface* tree = treeOf(game);
        const QPoint centre = r.window.mapToGlobal(r.Eintragen.widget()->geometry().center());
        QCOMPARE(tree->childAt(centre.x(), centre.y()), nullptr);
    }

    // When the cars have arrived the focus is on "Gewinne eintragen", where a screen reader
    // reads it out, so the players hear what to do next without looking for it.
    void afterTheRaceTheSettlementButtonHasTheFocus() {
        RunningGame game;
        auto& r = game.rennbahn;
        QVERIFY(QTest::qWaitForWindowActive(&r.window));
        QAccessibleInterface* tree = treeOf(game);
        QAccessibleInterface* settle =
            onlyChildNamed(tree, QAccessible::Button, QStringLiteral("Gewinne eintragen"));
        QVERIFY(settle);
        QVERIFY(settle->state().invisible);
        QVERIFY(!settle->state().focused);

        game.runRace();

        QVERIFY(!settle->state().invisible);
        QVERIFY(settle->state().focused);
        QCOMPARE(QApplication::focusWidget(), r.Eintragen.widget());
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
        QVERIFY(QTest::qWaitForWindowActive(&r.window));
        AccessibilityEvents events;
        if (!accessibilityIsOn())
            QSKIP(accessibilityOff);
        game.runRace();
        QCOMPARE(QApplication::focusWidget(), r.Eintragen.widget());
        QVERIFY(events.sent(QAccessible::Focus, r.Eintragen.widget()));
    }
};

QTEST_MAIN(OvaloAccessibilityTest)
#include "tst_ovalo_accessibility.moc"
