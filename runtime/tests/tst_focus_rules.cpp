// Where the keyboard focus goes: at the start, on Tab and Shift+Tab, when the focused control is
// locked, and what a shortcut does wherever it is. The same tables run on every face.
#include "command_button.h"
#include "form.h"
#include "h_scroll_bar.h"
#include "program.h"
#include "tests/face_under_test.h"
#include "text_box.h"
#include "timer.h"

#include <QStringList>
#include <QTest>

#include <functional>

namespace {

// A form whose tab indexes differ from the order its controls are made in; its tab order is
// Eingabe, Zweiter, Erster, Tempo, Letzter and the hidden Spaeter. Ohne is no tab stop.
struct FocusForm {
    FocusForm() {
        window.onShortcut({'V'}, [this] {
            raised += u"V"_qs;
            if (onV)
                onV();
        });
        window.onShortcut({'B'}, [this] { raised += u"B"_qs; });
        Erster.onClick([this] { raised += u"Erster"_qs; });
        Zweiter.onClick([this] {
            raised += u"Zweiter"_qs;
            if (onZweiter)
                onZweiter();
        });
    }
    Q_DISABLE_COPY_MOVE(FocusForm)

    // clang-format off
    form::Form window{{.name = "Fokusform", .caption = "Fokusform", .left = 1500, .top = 1500, .width = 7200, .height = 3000}};

    form::CommandButton Erster {window, {.name = "Erster",  .left = 120,  .top = 120,  .width = 1500, .height = 495, .caption = "Erster",  .tabIndex = 2}};
    form::TextBox       Eingabe{window, {.name = "Eingabe", .left = 120,  .top = 720,  .width = 1500, .height = 375, .tabIndex = 0}};
    form::CommandButton Zweiter{window, {.name = "Zweiter", .left = 1800, .top = 120,  .width = 1500, .height = 495, .caption = "Zweiter", .tabIndex = 1}};
    form::HScrollBar    Tempo  {window, {.name = "Tempo",   .left = 1800, .top = 720,  .width = 2400, .height = 255, .min = 1, .max = 300, .value = 50, .tabIndex = 3}};
    form::CommandButton Letzter{window, {.name = "Letzter", .left = 3480, .top = 120,  .width = 1500, .height = 495, .caption = "Letzter", .tabIndex = 4}};
    form::CommandButton Ohne   {window, {.name = "Ohne",    .left = 3480, .top = 1320, .width = 1500, .height = 495, .caption = "Ohne"}};
    form::CommandButton Spaeter{window, {.name = "Spaeter", .left = 5160, .top = 120,  .width = 1500, .height = 495, .caption = "Später", .visible = false, .tabIndex = 5}};
    form::Timer         Takt   {window, {.name = "Takt",    .interval = 1}};
    // clang-format on

    // What the shortcuts and buttons have raised, in order.
    QString raised;
    std::function<void()> onV;
    std::function<void()> onZweiter;

    // Each change is "disable NAME", "enable NAME", "hide NAME" or "show NAME".
    void apply(const QStringList& changes) {
        for (const QString& change : changes) {
            const QStringList words = change.split(u' ');
            const bool on = words[0] == u"enable" || words[0] == u"show";
            const bool visibility = words[0] == u"hide" || words[0] == u"show";
            if (words[1] == u"Eingabe") {
                Eingabe.setEnabled(on);
                continue;
            }
            form::CommandButton& button = buttonNamed(words[1]);
            if (visibility)
                button.setVisible(on);
            else
                button.setEnabled(on);
        }
    }

    form::CommandButton& buttonNamed(const QString& name) {
        for (form::CommandButton* button : {&Erster, &Zweiter, &Letzter, &Ohne, &Spaeter}) {
            if (name == QString::fromStdString(button->name()))
                return *button;
        }
        qFatal("no button %s", qPrintable(name));
    }
};

QString focusOf(const FaceUnderTest& face, const form::Form& form) {
    return QString::fromStdString(face.focusedName(form));
}

} // namespace

class TestFocusRules final : public QObject {
    Q_OBJECT

public:
    TestFocusRules()
        : m_face(makeFaceUnderTest()) {}

private slots:
    // At the start the focus is on the first control in tab order that is shown and enabled.
    void theFocusStartsOnTheFirstControlThatCanTakeIt_data();
    void theFocusStartsOnTheFirstControlThatCanTakeIt();

    // Tab walks the controls that can take the focus in tab order, from the last round to the
    // first; Shift+Tab walks them the other way.
    void tabGoesRoundTheWindowsControls_data();
    void tabGoesRoundTheWindowsControls();

    // A focused control that is disabled or hidden passes the focus on to the next in tab order:
    // at once outside handlers, once the handler returns inside one, and to a control that the
    // handler opens where it opens one.
    void aLockedControlPassesTheFocusOn_data();
    void aLockedControlPassesTheFocusOn();

    // While the handler that locked the focused control still runs, the window holds the focus:
    // a second press of the space bar reaches no other control.
    void theWindowHoldsTheFocusWhileTheLockingHandlerRuns();

    // A control that a timer opens again later takes the focus back from where it went.
    void aControlThatATimerReopensTakesTheFocusBack();

    // Alt with a letter raises the form's handler for it, wherever the focus is.
    void aShortcutRaisesItsHandlerWhereverTheFocusIs_data();
    void aShortcutRaisesItsHandlerWhereverTheFocusIs();

private:
    // Starts the form with the changes made first, and puts the focus where the tabs take it.
    bool start(form::Program& program, FocusForm& f, const QStringList& changes, int tabs = 0) {
        program.setPaced(false);
        f.apply(changes);
        program.start(f.window);
        if (!m_face->waitUntilOpen(f.window))
            return false;
        for (int tab = 0; tab < tabs; ++tab)
            m_face->pressTab(f.window, form::TabDirection::Forwards);
        return true;
    }

    std::unique_ptr<FaceUnderTest> m_face;
};

void TestFocusRules::theFocusStartsOnTheFirstControlThatCanTakeIt_data() {
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing locked") << QStringList{} << u"Eingabe"_qs;
    QTest::newRow("the first disabled") << QStringList{u"disable Eingabe"_qs} << u"Zweiter"_qs;
    QTest::newRow("the first disabled, the second hidden")
        << QStringList{u"disable Eingabe"_qs, u"hide Zweiter"_qs} << u"Erster"_qs;
    QTest::newRow("only the scroll bar open")
        << QStringList{u"disable Eingabe"_qs, u"disable Zweiter"_qs, u"hide Erster"_qs,
                       u"disable Letzter"_qs}
        << u"Tempo"_qs;
    QTest::newRow("a control shown before the start, last in tab order")
        << QStringList{u"show Spaeter"_qs} << u"Eingabe"_qs;
}

void TestFocusRules::theFocusStartsOnTheFirstControlThatCanTakeIt() {
    QFETCH(QStringList, changes);
    QFETCH(QString, expected);
    form::Program program(m_face->makeFace());
    FocusForm f;

    QVERIFY(start(program, f, changes));

    QCOMPARE(focusOf(*m_face, f.window), expected);
}

void TestFocusRules::tabGoesRoundTheWindowsControls_data() {
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("walked");

    const QStringList noChanges;
    const QStringList twoLocked{u"disable Zweiter"_qs, u"hide Erster"_qs};
    QTest::newRow("Tab, from the last round to the first")
        << noChanges << false << QStringList{u"Zweiter"_qs, u"Erster"_qs,  u"Tempo"_qs,
                                             u"Letzter"_qs, u"Eingabe"_qs, u"Zweiter"_qs};
    QTest::newRow("Shift+Tab, from the first round to the last")
        << noChanges << true << QStringList{u"Letzter"_qs, u"Tempo"_qs,   u"Erster"_qs,
                                            u"Zweiter"_qs, u"Eingabe"_qs, u"Letzter"_qs};
    QTest::newRow("Tab past a disabled and a hidden control")
        << twoLocked << false
        << QStringList{u"Tempo"_qs, u"Letzter"_qs, u"Eingabe"_qs, u"Tempo"_qs};
    QTest::newRow("Shift+Tab past a disabled and a hidden control")
        << twoLocked << true
        << QStringList{u"Letzter"_qs, u"Tempo"_qs, u"Eingabe"_qs, u"Letzter"_qs};
    QTest::newRow("Tab to a control that was shown, last in tab order")
        << QStringList{u"show Spaeter"_qs} << false
        << QStringList{u"Zweiter"_qs, u"Erster"_qs,  u"Tempo"_qs,
                       u"Letzter"_qs, u"Spaeter"_qs, u"Eingabe"_qs};
    QTest::newRow("Tab where one control alone can take the focus")
        << QStringList{u"disable Eingabe"_qs, u"disable Zweiter"_qs, u"hide Erster"_qs,
                       u"disable Letzter"_qs}
        << false << QStringList{u"Tempo"_qs, u"Tempo"_qs};
}

void TestFocusRules::tabGoesRoundTheWindowsControls() {
    QFETCH(QStringList, changes);
    QFETCH(bool, backwards);
    QFETCH(QStringList, walked);
    form::Program program(m_face->makeFace());
    FocusForm f;
    QVERIFY(start(program, f, changes));

    QStringList seen;
    for (qsizetype press = 0; press < walked.size(); ++press) {
        m_face->pressTab(f.window,
                         backwards ? form::TabDirection::Backwards : form::TabDirection::Forwards);
        seen.append(focusOf(*m_face, f.window));
    }

    QCOMPARE(seen, walked);
}

void TestFocusRules::aLockedControlPassesTheFocusOn_data() {
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("inHandler");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a disabled text box, to the next")
        << 0 << QStringList{u"disable Eingabe"_qs} << false << u"Zweiter"_qs;
    QTest::newRow("a hidden button, to the next")
        << 1 << QStringList{u"hide Zweiter"_qs} << false << u"Erster"_qs;
    QTest::newRow("the last, round to the first")
        << 4 << QStringList{u"disable Letzter"_qs} << false << u"Eingabe"_qs;
    QTest::newRow("past the next, which is locked too")
        << 0 << QStringList{u"disable Zweiter"_qs, u"disable Eingabe"_qs} << false << u"Erster"_qs;
    QTest::newRow("in a handler, to the next once it returns")
        << 1 << QStringList{u"disable Zweiter"_qs} << true << u"Erster"_qs;
    QTest::newRow("in a handler that locks the next too")
        << 0 << QStringList{u"disable Eingabe"_qs, u"disable Zweiter"_qs} << true << u"Erster"_qs;
    QTest::newRow("in a handler that shows another control, to that control")
        << 1 << QStringList{u"disable Zweiter"_qs, u"show Spaeter"_qs} << true << u"Spaeter"_qs;
}

void TestFocusRules::aLockedControlPassesTheFocusOn() {
    QFETCH(int, tabs);
    QFETCH(QStringList, changes);
    QFETCH(bool, inHandler);
    QFETCH(QString, expected);
    form::Program program(m_face->makeFace());
    FocusForm f;
    f.onV = [&] {
        f.apply(changes);
        form::pumpEvents();
    };
    QVERIFY(start(program, f, {}, tabs));

    if (inHandler)
        m_face->pressAlt(f.window, 'V');
    else
        f.apply(changes);

    QCOMPARE(focusOf(*m_face, f.window), expected);
}

void TestFocusRules::theWindowHoldsTheFocusWhileTheLockingHandlerRuns() {
    form::Program program(m_face->makeFace());
    FocusForm f;
    QString focusDuringHandler;
    f.onZweiter = [&] {
        f.Zweiter.setEnabled(false);
        form::pumpEvents();
        focusDuringHandler = focusOf(*m_face, f.window);
        m_face->pressSpace(f.window);
        form::pumpEvents();
    };
    QVERIFY(start(program, f, {}, 1));

    m_face->pressSpace(f.window);

    QCOMPARE(focusDuringHandler, u"Fenster"_qs);
    QCOMPARE(f.raised, u"Zweiter"_qs);
    QCOMPARE(focusOf(*m_face, f.window), u"Erster"_qs);
}

void TestFocusRules::aControlThatATimerReopensTakesTheFocusBack() {
    form::Program program(m_face->makeFace());
    FocusForm f;
    // The focused button closes itself, and a timer opens it again later.
    f.onZweiter = [&] {
        f.Zweiter.setEnabled(false);
        f.Takt.setEnabled(true);
    };
    f.Takt.onTimer([&] {
        f.Takt.setEnabled(false);
        f.Zweiter.setEnabled(true);
    });
    QVERIFY(start(program, f, {}, 1));

    m_face->pressSpace(f.window);
    QCOMPARE(focusOf(*m_face, f.window), u"Erster"_qs);
    QVERIFY(m_face->runUntil([&] { return f.Zweiter.Enabled(); }));

    QCOMPARE(focusOf(*m_face, f.window), u"Zweiter"_qs);
}

void TestFocusRules::aShortcutRaisesItsHandlerWhereverTheFocusIs_data() {
    QTest::addColumn<int>("tabs");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("raised");

    QTest::newRow("Alt+V on the text box") << 0 << 'V' << u"V"_qs;
    QTest::newRow("Alt+V on a button") << 1 << 'V' << u"V"_qs;
    QTest::newRow("Alt+B on the scroll bar") << 3 << 'B' << u"B"_qs;
    QTest::newRow("a letter without a shortcut") << 0 << 'X' << QString();
}

void TestFocusRules::aShortcutRaisesItsHandlerWhereverTheFocusIs() {
    QFETCH(int, tabs);
    QFETCH(char, letter);
    QFETCH(QString, raised);
    form::Program program(m_face->makeFace());
    FocusForm f;
    QVERIFY(start(program, f, {}, tabs));
    const QString focused = focusOf(*m_face, f.window);

    m_face->pressAlt(f.window, letter);

    QCOMPARE(f.raised, raised);
    QCOMPARE(focusOf(*m_face, f.window), focused);
}

QTEST_MAIN(TestFocusRules)
#include "tst_focus_rules.moc"
