// Where the keyboard focus goes: at the start, on Tab and Shift+Tab, when the focused control is
// locked, and what a shortcut does wherever it is. The same tables run on every face.
#include "program.h"
#include "tests/face_under_test.h"
#include "tests/focus_form.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTest>

#include <string>
#include <vector>

namespace {

// One table of focus_rules.json.
QJsonArray table(const char* name) {
    QFile file(QStringLiteral(FOCUS_RULES_TABLE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", FOCUS_RULES_TABLE);
    return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String(name)).toArray();
}

QStringList strings(const QJsonValue& list) {
    QStringList values;
    for (const QJsonValue& value : list.toArray())
        values.append(value.toString());
    return values;
}

std::vector<std::string> toChanges(const QStringList& list) {
    std::vector<std::string> values;
    for (const QString& change : list)
        values.push_back(change.toStdString());
    return values;
}

// The rows of the Tab table, with the walk that the column names: the walk in a window of its own,
// or in one that a page holds.
void addTabRows(const char* walkColumn) {
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("walked");

    for (const QJsonValue& row : table("tab")) {
        QTest::newRow(qPrintable(row["row"].toString()))
            << strings(row["changes"]) << row["backwards"].toBool() << strings(row[walkColumn]);
    }
}

QString raisedBy(const FocusForm& f) {
    return QString::fromStdString(f.Gerufen.Caption());
}

// Where the face has the focus; where the form, told of every move, holds it elsewhere, both.
QString focusOf(const FaceUnderTest& face, const form::Form& form) {
    const QString onFace = QString::fromStdString(face.focusedName(form));
    const QString known = form.focusedControl()
                              ? QString::fromStdString(form.focusedControl()->name())
                          : form.windowHasFocus() ? u"Fenster"_qs
                                                  : u"nichts"_qs;
    return known == onFace ? onFace : onFace + u" (das Formular meint: "_qs + known + u")"_qs;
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

    // Where the window lies in a page, Tab after the last control and Shift+Tab before the first
    // leave the window to the page, and the focus is not moved inside it.
    void tabLeavesAWindowInAPageAtItsEnds_data();
    void tabLeavesAWindowInAPageAtItsEnds();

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
        f.apply(toChanges(changes));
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

    for (const QJsonValue& row : table("start")) {
        QTest::newRow(qPrintable(row["row"].toString()))
            << strings(row["changes"]) << row["focus"].toString();
    }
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
    addTabRows("walked");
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

void TestFocusRules::tabLeavesAWindowInAPageAtItsEnds_data() {
    addTabRows("onAPage");
}

void TestFocusRules::tabLeavesAWindowInAPageAtItsEnds() {
    QFETCH(QStringList, changes);
    QFETCH(bool, backwards);
    QFETCH(QStringList, walked);
    form::Program program(m_face->makeFace());
    FocusForm f;
    QVERIFY(start(program, f, changes));

    QStringList seen;
    QString before;
    do {
        before = focusOf(*m_face, f.window);
        const bool inside =
            f.window.tab(backwards ? form::TabDirection::Backwards : form::TabDirection::Forwards,
                         form::TabEnds::LeaveWindow);
        seen.append(inside ? focusOf(*m_face, f.window) : u"Seite"_qs);
    } while (seen.size() < walked.size() && seen.last() != u"Seite"_qs);

    QCOMPARE(seen, walked);
    QCOMPARE(focusOf(*m_face, f.window), before);
}

void TestFocusRules::aLockedControlPassesTheFocusOn_data() {
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("inHandler");
    QTest::addColumn<QString>("expected");

    for (const QJsonValue& row : table("locked")) {
        QTest::newRow(qPrintable(row["row"].toString()))
            << row["tabs"].toInt() << strings(row["changes"]) << row["inHandler"].toBool()
            << row["focus"].toString();
    }
}

void TestFocusRules::aLockedControlPassesTheFocusOn() {
    QFETCH(int, tabs);
    QFETCH(QStringList, changes);
    QFETCH(bool, inHandler);
    QFETCH(QString, expected);
    form::Program program(m_face->makeFace());
    FocusForm f;
    f.onV = [&] {
        f.apply(toChanges(changes));
        form::pumpEvents();
    };
    QVERIFY(start(program, f, {}, tabs));

    if (inHandler)
        m_face->pressAlt(f.window, 'V');
    else
        f.apply(toChanges(changes));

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
    QCOMPARE(raisedBy(f), u"Zweiter"_qs);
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

    for (const QJsonValue& row : table("shortcut")) {
        QTest::newRow(qPrintable(row["row"].toString()))
            << row["tabs"].toInt() << row["letter"].toString().toLatin1().at(0)
            << row["raised"].toString();
    }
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

    QCOMPARE(raisedBy(f), raised);
    QCOMPARE(focusOf(*m_face, f.window), focused);
}

QTEST_MAIN(TestFocusRules)
#include "tst_focus_rules.moc"
