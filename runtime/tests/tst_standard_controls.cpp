// Text boxes and the scroll bar: a handler reads what the player sees, and the player sees what a
// handler sets.
#include "command_button.h"
#include "form.h"
#include "h_scroll_bar.h"
#include "program.h"
#include "qt_access.h"
#include "qt_face.h"
#include "tests/scroll_bar_parts.h"
#include "tests/std_string.h"
#include "text_box.h"
#include "timer.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using form::qt::fromQString;
using form::qt::toQString;
using form::qt::widgetOf;
using form::qt::windowOf;

namespace {

// More pumps than a handler here waits for the player; reaching it means the input was lost.
constexpr int maxPasses = 1000;

// Long enough that the box shows only its start.
const QString longText = QStringLiteral("1234567890").repeated(8);

// A box, a bar of a wide range, a button whose handler pumps in a loop, and a timer that reads the
// bar at every tick; started unpaced.
struct EntryForm {
    EntryForm() {
        program.setPaced(false);
        program.start(window);
    }
    Q_DISABLE_COPY_MOVE(EntryForm)

    form::Program program{std::make_unique<form::qt::QtFace>()};
    // clang-format off
    form::Form window{{.name = "Eingabeform", .caption = "Eingabeform", .left = 1500, .top = 1500, .width = 6000, .height = 3000}};

    form::TextBox       Eingabe{window, {.name = "Eingabe", .left = 120,  .top = 720,  .width = 855,  .height = 375, .tabIndex = 0}};
    form::HScrollBar    Tempo  {window, {.name = "Tempo",   .left = 120,  .top = 1320, .width = 1575, .height = 255, .min = 50, .max = 300, .smallChange = 10, .largeChange = 50, .value = 50, .tabIndex = 1}};
    form::CommandButton Warten {window, {.name = "Warten",  .left = 1800, .top = 120,  .width = 1500, .height = 495, .caption = "Warten", .tabIndex = 2}};
    form::Timer         Takt   {window, {.name = "Takt",    .interval = 1}};
    // clang-format on
};

enum class Entry { Typed, Pasted, Cut, ScreenReader };

void enter(Entry entry, QLineEdit* box, const QString& text) {
    switch (entry) {
    case Entry::Typed:
        QTest::keyClicks(box, text);
        break;
    case Entry::Pasted:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Cut:
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        break;
    case Entry::ScreenReader: {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        accessible->editableTextInterface()->replaceText(0, box->text().size(), text);
        break;
    }
    }
}

enum class Move { ThumbDraggedRight, ThumbDraggedLeft, Wheel, SetOnTheWidget, ScreenReader };

void move(Move how, QScrollBar* bar, int value) {
    switch (how) {
    case Move::ThumbDraggedRight:
    case Move::ThumbDraggedLeft: {
        const QPoint thumb = centreOf(bar, QStyle::SC_ScrollBarSlider);
        const int beyond = how == Move::ThumbDraggedRight ? bar->width() + 100 : -100;
        QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
        QTest::mouseMove(bar, {beyond, thumb.y()});
        QTest::mouseRelease(bar, Qt::LeftButton, {}, {beyond, thumb.y()});
        break;
    }
    case Move::Wheel: {
        // One notch of a wheel turned towards the user.
        const QPointF centre = QRectF(bar->rect()).center();
        QWheelEvent wheel(centre, bar->mapToGlobal(centre), {},
                          {0, -QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bar, &wheel);
        break;
    }
    case Move::SetOnTheWidget:
        bar->setValue(value);
        break;
    case Move::ScreenReader:
        QAccessible::queryAccessibleInterface(bar)->valueInterface()->setCurrentValue(value);
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Move)

class TestStandardControls final : public QObject {
    Q_OBJECT

private slots:
    // A caption of single letters parted by single blanks is a word spaced out; no other is.
    void aCaptionOfLettersPartedByBlanksIsASpacedOutWord_data();
    void aCaptionOfLettersPartedByBlanksIsASpacedOutWord();

    void whatThePlayerEntersIsReadByAPumpingHandlerAtOnce_data();
    // A handler that pumps while the player types, pastes or cuts, or a screen reader writes,
    // reads the text the box shows as soon as the pump in which it changed returns; the text the
    // handler set before it pumped is the one the player's entry changed.
    void whatThePlayerEntersIsReadByAPumpingHandlerAtOnce();

    // A handler reads back its own text and lock at once; the box shows them, the text from its
    // first character, once the handler pumps, and again once it returns.
    void whatAHandlerSetsIsReadAtOnceAndShownOnceItPumpsOrReturns();

    // A message waits in an event loop of its own: behind it the box shows the text that the
    // handler set before it, as a figure set before a refusal of another.
    void aMessageShowsInFrontOfTheTextSetBeforeIt();

    void theSpeedATickReadsIsTheOneTheBarShows_data();
    // However the bar is moved, the next tick reads the value the bar shows, within its range.
    void theSpeedATickReadsIsTheOneTheBarShows();

    void aBoxThatTheFocusMovesToAsByTabSelectsItsText_data();
    // A box that Tab, Shift+Tab or a locked control passes the focus to selects its whole text,
    // so that what the player types replaces it, as in any Qt program.
    void aBoxThatTheFocusMovesToAsByTabSelectsItsText();
};

void TestStandardControls::whatThePlayerEntersIsReadByAPumpingHandlerAtOnce_data() {
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("before"); // set by the handler before it pumps
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("after");

    QTest::newRow("typed into an empty box") << Entry::Typed << QString() << u"250"_qs << u"250"_qs;
    // The caret stands at the start of a text that a handler wrote.
    QTest::newRow("typed before a text the handler set")
        << Entry::Typed << u"1000"_qs << u"5"_qs << u"51000"_qs;
    QTest::newRow("pasted") << Entry::Pasted << QString() << u"12 €"_qs << u"12 €"_qs;
    QTest::newRow("100,000 digits pasted")
        << Entry::Pasted << QString() << QString(100'000, u'9') << QString(100'000, u'9');
    QTest::newRow("all cut") << Entry::Cut << longText << QString() << QString();
    QTest::newRow("replaced by a screen reader")
        << Entry::ScreenReader << u"1000"_qs << u"40"_qs << u"40"_qs;
    // What the box cannot hold, or what would make it show another text than the one read, is
    // dropped as it comes; every other character stays, those beyond U+FFFF included.
    const QChar loneHigh(char16_t{0xD800});
    const QChar loneLow(char16_t{0xDC00});
    QTest::newRow("a NUL pasted") << Entry::Pasted << QString() << u"12\u00003"_qs << u"123"_qs;
    QTest::newRow("lone surrogates pasted")
        << Entry::Pasted << QString() << u"1"_qs + loneHigh + u"2"_qs + loneLow << u"12"_qs;
    QTest::newRow("a right-to-left override pasted")
        << Entry::Pasted << QString() << u"1\u202e005"_qs << u"1005"_qs;
    QTest::newRow("a zero-width space pasted")
        << Entry::Pasted << QString() << u"5\u200b00"_qs << u"500"_qs;
    QTest::newRow("a byte order mark and a soft hyphen pasted")
        << Entry::Pasted << QString() << u"\ufeff1\u00ad0"_qs << u"10"_qs;
    QTest::newRow("a tag character beyond U+FFFF pasted, a car kept")
        << Entry::Pasted << QString() << u"\U000E00411\U0001F6970"_qs << u"1\U0001F6970"_qs;
    QTest::newRow("a zero-width joiner written by a screen reader")
        << Entry::ScreenReader << u"1000"_qs << u"4\u200d0"_qs << u"40"_qs;
}

void TestStandardControls::whatThePlayerEntersIsReadByAPumpingHandlerAtOnce() {
    QFETCH(Entry, entry);
    QFETCH(QString, before);
    QFETCH(QString, entered);
    QFETCH(QString, after);
    EntryForm t;
    QLineEdit* box = widgetOf(t.Eingabe);
    bool done = false;
    int passes = 0;
    QString read;
    t.Warten.onClick([&] {
        t.Eingabe.setText(fromQString(before));
        while (!done && passes < maxPasses) {
            ++passes;
            form::pumpEvents();
        }
        read = toQString(t.Eingabe.Text());
    });
    // Comes in the handler's first pump.
    QTimer::singleShot(0, windowOf(t.window), [&] {
        enter(entry, box, entered);
        done = true;
    });
    QTest::mouseClick(widgetOf(t.Warten), Qt::LeftButton);

    QCOMPARE(passes, 1);
    QCOMPARE(box->text(), after);
    QCOMPARE(read, after);
    QCOMPARE(t.Eingabe.Text(), fromQString(after));
}

void TestStandardControls::whatAHandlerSetsIsReadAtOnceAndShownOnceItPumpsOrReturns() {
    EntryForm t;
    QLineEdit* box = widgetOf(t.Eingabe);
    struct Seen {
        QString text;
        bool enabled = true;
    };
    Seen readAtOnce, shownAfterPump;
    int caretAfterPump = -1;
    t.Warten.onClick([&] {
        t.Eingabe.setText(fromQString(longText));
        t.Eingabe.setEnabled(false);
        readAtOnce = {toQString(t.Eingabe.Text()), t.Eingabe.Enabled()};
        form::pumpEvents();
        shownAfterPump = {box->text(), box->isEnabled()};
        caretAfterPump = box->cursorPosition();
        // Written where the caret was left, as a player would.
        box->setCursorPosition(box->text().size());
        t.Eingabe.setText(fromQString(longText));
        t.Eingabe.setEnabled(true);
    });
    QTest::mouseClick(widgetOf(t.Warten), Qt::LeftButton);

    QCOMPARE(readAtOnce.text, longText);
    QVERIFY(!readAtOnce.enabled);
    QCOMPARE(shownAfterPump.text, longText);
    QVERIFY(!shownAfterPump.enabled);
    QCOMPARE(caretAfterPump, 0);
    // The same text written again shows from its start again.
    QCOMPARE(box->text(), longText);
    QCOMPARE(box->cursorPosition(), 0);
    QVERIFY(box->isEnabled());
    QVERIFY(t.Eingabe.Enabled());
}

void TestStandardControls::aMessageShowsInFrontOfTheTextSetBeforeIt() {
    EntryForm t;
    QString shownBehind;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!message)
            return;
        shownBehind = widgetOf(t.Eingabe)->text();
        reader.stop();
        message->button(QMessageBox::Ok)->click();
    });
    reader.start(1);
    t.Warten.onClick([&] {
        t.Eingabe.setText("1300");
        form::showMessage("Die Zahl ist zu groß. Sie bleibt unverändert.");
    });
    QTest::mouseClick(widgetOf(t.Warten), Qt::LeftButton);
    QCOMPARE(shownBehind, u"1300"_qs);
}

void TestStandardControls::theSpeedATickReadsIsTheOneTheBarShows_data() {
    QTest::addColumn<Move>("how");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to"); // for the moves that name a value
    QTest::addColumn<int>("expected");

    QTest::newRow("thumb dragged beyond the right end")
        << Move::ThumbDraggedRight << 50 << 0 << 300;
    QTest::newRow("thumb dragged beyond the left end") << Move::ThumbDraggedLeft << 200 << 0 << 50;
    // Three lines of 10 to a notch, Qt's default.
    QTest::newRow("one notch of the wheel") << Move::Wheel << 50 << 0 << 80;
    QTest::newRow("set on the widget") << Move::SetOnTheWidget << 50 << 120 << 120;
    QTest::newRow("set on the widget beyond the maximum")
        << Move::SetOnTheWidget << 50 << 1000 << 300;
    QTest::newRow("set by a screen reader") << Move::ScreenReader << 50 << 170 << 170;
}

void TestStandardControls::theSpeedATickReadsIsTheOneTheBarShows() {
    QFETCH(Move, how);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, expected);
    EntryForm t;
    QScrollBar* bar = widgetOf(t.Tempo);
    bar->setValue(from);
    QCOMPARE(t.Tempo.Value(), from);
    int ticks = 0;
    int read = 0;
    t.Takt.onTimer([&] {
        ++ticks;
        read = t.Tempo.Value();
    });

    move(how, bar, to);
    t.Takt.setEnabled(true);
    QVERIFY(QTest::qWaitFor([&ticks] { return ticks > 0; }));
    t.Takt.setEnabled(false);

    QCOMPARE(bar->value(), expected);
    QCOMPARE(read, expected);
}

enum class FocusMove { TabRoundFromTheLast, ShiftTabFromTheNext, LockedLastControl };

void TestStandardControls::aBoxThatTheFocusMovesToAsByTabSelectsItsText_data() {
    QTest::addColumn<FocusMove>("focusMove");

    QTest::newRow("Tab, round from the last control") << FocusMove::TabRoundFromTheLast;
    QTest::newRow("Shift+Tab, from the next control") << FocusMove::ShiftTabFromTheNext;
    QTest::newRow("the last control locked") << FocusMove::LockedLastControl;
}

void TestStandardControls::aBoxThatTheFocusMovesToAsByTabSelectsItsText() {
    QFETCH(FocusMove, focusMove);
    EntryForm f;
    f.Eingabe.setText("1000");
    QVERIFY(QTest::qWaitForWindowActive(windowOf(f.window)));
    QTest::keyClick(widgetOf(f.Eingabe), Qt::Key_Tab);
    if (focusMove != FocusMove::ShiftTabFromTheNext)
        QTest::keyClick(widgetOf(f.Tempo), Qt::Key_Tab);
    QVERIFY(!widgetOf(f.Eingabe)->hasFocus());
    QVERIFY(!widgetOf(f.Eingabe)->hasSelectedText());

    switch (focusMove) {
    case FocusMove::TabRoundFromTheLast:
        QTest::keyClick(widgetOf(f.Warten), Qt::Key_Tab);
        break;
    case FocusMove::ShiftTabFromTheNext:
        QTest::keyClick(widgetOf(f.Tempo), Qt::Key_Tab, Qt::ShiftModifier);
        break;
    case FocusMove::LockedLastControl:
        f.Warten.setEnabled(false);
        break;
    }

    QVERIFY(widgetOf(f.Eingabe)->hasFocus());
    QCOMPARE(widgetOf(f.Eingabe)->selectedText(), u"1000"_qs);
}

void TestStandardControls::aCaptionOfLettersPartedByBlanksIsASpacedOutWord_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("word");

    QTest::newRow("spaced letters") << u"E N D E"_qs << u"ENDE"_qs;
    QTest::newRow("an umlaut among them") << u"G R Ü N"_qs << u"GRÜN"_qs;
    QTest::newRow("a word") << u"Ende"_qs << QString();
    QTest::newRow("one letter") << u"E"_qs << QString();
    QTest::newRow("two blanks between") << u"E  N"_qs << QString();
    QTest::newRow("a trailing blank") << u"E N "_qs << QString();
    QTest::newRow("a leading blank") << u" E N"_qs << QString();
    QTest::newRow("words parted by blanks") << u"Rennen starten"_qs << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestStandardControls::aCaptionOfLettersPartedByBlanksIsASpacedOutWord() {
    QFETCH(QString, caption);
    QFETCH(QString, word);
    form::Program program{std::make_unique<form::qt::QtFace>()};
    form::Form window({.name = "Fenster", .caption = "Fenster", .width = 1500, .height = 1500});
    form::CommandButton button{window,
                               {.name = "Knopf", .caption = form::qt::fromQString(caption)}};

    QCOMPARE(form::qt::toQString(button.spacedOutWord()), word);
}

QTEST_MAIN(TestStandardControls)
#include "tst_standard_controls.moc"
