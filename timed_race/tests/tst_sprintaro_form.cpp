// The window of Sprintaro as it opens: its state, its keyboard and speed bar, and its look.
#include "sprintaro_fixture.h"

#include "font.h"
#include "handlers.h"

#include "qt_access.h"
#include "tests/caption_room.h"
#include "tests/scroll_bar_parts.h"
#include "tests/std_string.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using form::qt::widgetOf;
using form::qt::windowOf;

namespace {

constexpr QRgb grey = 0xFFC6C6C6;
constexpr QRgb black = 0xFF000000;

// The smallest rectangle of the area holding every pixel that is not the window's grey.
QRect inkIn(const QImage& shot, const QRect& area) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.pixel(x, y) != grey)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QImage shotOf(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels of the control look otherwise than the plain widget in the same place.
int pixelsApart(QWidget* control, QWidget* plain) {
    plain->setGeometry(control->geometry());
    const QImage a = shotOf(control), b = shotOf(plain);
    if (a.size() != b.size())
        return a.width() * a.height();
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            apart += a.pixel(x, y) != b.pixel(x, y);
    return apart;
}

} // namespace

class FormTest final : public QObject {
    Q_OBJECT

private slots:
    // Whatever face stands in for the forms' font, every caption shows whole: the labels, every
    // winner's name at its larger size, and every step of the start button.
    void everyCaptionFitsItsControl() {
        Sprintaro s;
        QVERIFY(s.start());
        auto& f = s.f;
        for (const form::Label* label : {&f.Label1, &f.Label2, &f.Label3, &f.Label4})
            QVERIFY2(fitsIn(form::qt::fontOf(*label), form::qt::toQString(label->Caption()),
                            form::qt::toQRect(label->pixelBounds())),
                     label->Caption().c_str());
        for (const char* winner :
             {"Fahrzeug 1 (ROT)", "Fahrzeug 2 (GRÜN)", "Fahrzeug 3 (BLAU)", "Fahrzeug 4 (ORANGE)"})
            QVERIFY2(fitsIn(form::qt::fontOf(f.Sieger), QString::fromUtf8(winner),
                            form::qt::toQRect(f.Sieger.pixelBounds())),
                     winner);
        for (const std::string& caption : {sprintaro::aufDiePlaetze, sprintaro::fertig,
                                           sprintaro::los, sprintaro::zuruecksetzen})
            QVERIFY2(fitsOn(*widgetOf(f.B_Start), form::qt::toQString(caption)), caption.c_str());
    }

    // A start shows the window in the state that waits for the countdown.
    void windowOpensWaitingForTheCountdown() {
        Sprintaro s;
        QVERIFY(s.start());
        const sprintaro::Form1& f = s.f;
        QCOMPARE(windowOf(f.window)->windowTitle(), QStringLiteral("Sprintaro"));
        QCOMPARE(windowOf(f.window)->geometry(), QRect(122, 141, 734, 303));
        QCOMPARE(f.B_Start.Caption(), "Auf die Plätze...");
        QVERIFY(f.B_Start.Enabled());
        QCOMPARE(s.enabledTimers(), 0);
        for (const form::Image* car : s.cars())
            COMPARE_TWIPS(car->Left(), 300.0f);
        QVERIFY(!f.Zielflagge.Visible());
        QVERIFY(f.Sieger.Caption().empty());
        QCOMPARE(f.Speed.Value(), 50);
    }

    // The space bar can count down without the mouse, and Tab reaches the speed bar.
    void focusStartsOnTheStartButtonAndTabMovesItToTheSpeedBar() {
        Sprintaro s;
        QVERIFY(s.start());
        QVERIFY(widgetOf(s.f.B_Start)->hasFocus());
        QTest::keyClick(widgetOf(s.f.B_Start), Qt::Key_Tab);
        QVERIFY(widgetOf(s.f.Speed)->hasFocus());
        QTest::keyClick(widgetOf(s.f.Speed), Qt::Key_Tab);
        QVERIFY(widgetOf(s.f.B_Start)->hasFocus());
    }

    // The grey is the window's own: the start button and the speed bar are drawn as the desktop
    // draws any button and scroll bar, pixel for pixel, on a window that stays grey around them.
    void theStandardControlsKeepTheDesktopsLookOnTheGreyWindow() {
        Sprintaro s;
        QVERIFY(s.start());
        QCOMPARE(s.grab().pixel(220, 240), grey); // left of the start button, where nothing is

        QPushButton button(form::qt::toQString(sprintaro::aufDiePlaetze));
        button.setFont(form::qt::formFont());
        widgetOf(s.f.Speed)->setFocus(); // the plain button has no focus frame either
        QCOMPARE(pixelsApart(widgetOf(s.f.B_Start), &button), 0);

        QScrollBar bar(Qt::Horizontal);
        bar.setRange(50, 300);
        bar.setPageStep(50);
        bar.setValue(50);
        widgetOf(s.f.B_Start)->setFocus();
        QCOMPARE(pixelsApart(widgetOf(s.f.Speed), &bar), 0);
    }

    // An arrow moves the speed by 10, the trough by 50, and the speed never leaves 50 to 300.
    void speedBarStepsByTenOnAnArrowAndByFiftyInTheTroughWithinItsRange() {
        Sprintaro s;
        QVERIFY(s.start());
        QScrollBar* bar = widgetOf(s.f.Speed);
        QTest::mouseClick(bar, Qt::LeftButton, {}, centreOf(bar, QStyle::SC_ScrollBarAddLine));
        QCOMPARE(s.f.Speed.Value(), 60);
        QTest::mouseClick(bar, Qt::LeftButton, {}, centreOf(bar, QStyle::SC_ScrollBarAddPage));
        QCOMPARE(s.f.Speed.Value(), 110);
        QTest::mouseClick(bar, Qt::LeftButton, {}, centreOf(bar, QStyle::SC_ScrollBarSubLine));
        QCOMPARE(s.f.Speed.Value(), 100);

        QTest::keyClick(bar, Qt::Key_End);
        QCOMPARE(s.f.Speed.Value(), 300);
        QTest::mouseClick(bar, Qt::LeftButton, {}, centreOf(bar, QStyle::SC_ScrollBarAddLine));
        QCOMPARE(s.f.Speed.Value(), 300);
        QTest::keyClick(bar, Qt::Key_Home);
        QCOMPARE(s.f.Speed.Value(), 50);
        QTest::mouseClick(bar, Qt::LeftButton, {}, centreOf(bar, QStyle::SC_ScrollBarSubLine));
        QCOMPARE(s.f.Speed.Value(), 50);
    }

    // The track is drawn in black one-pixel lines on the window's grey, with a solid start bar.
    void trackIsDrawnInBlackOnePixelLinesOnGrey() {
        Sprintaro s;
        QVERIFY(s.start());
        const QImage shot = s.grab();
        // Line6, the top edge of lane 1, at y 480.
        QCOMPARE(shot.pixel(300, 31), grey);
        QCOMPARE(shot.pixel(300, 32), black);
        QCOMPARE(shot.pixel(300, 33), grey);
        // Ziellinie at x 7080.
        QCOMPARE(shot.pixel(471, 100), grey);
        QCOMPARE(shot.pixel(472, 100), black);
        QCOMPARE(shot.pixel(473, 100), grey);
        // Shape1 from x 1320 to 1370, down to y 3375.
        QCOMPARE(shot.pixel(87, 75), grey);
        for (int x = 88; x <= 90; ++x)
            QCOMPARE(shot.pixel(x, 75), black);
        QCOMPARE(shot.pixel(91, 75), grey);
        QCOMPARE(shot.pixel(89, 224), black);
        QCOMPARE(shot.pixel(89, 225), grey);
    }

    // The start bar lies over the cars, so every car that passes it shows the bar across it.
    void startBarIsDrawnOverEveryCarThatPassesIt() {
        Sprintaro s;
        QVERIFY(s.start());
        const int barColumn = 89;
        for (form::Image* car : s.cars())
            car->setLeft(1170);
        const QImage shot = s.grab();
        for (int number = 1; number <= 4; ++number) {
            const QRect bounds = form::qt::toQRect(s.cars()[number - 1]->pixelBounds());
            QVERIFY(bounds.contains(barColumn, bounds.top()));
            const QImage sprite = form::qt::imageOf(sprites::car(number));
            bool spriteHasColourThere = false;
            for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
                spriteHasColourThere |=
                    sprite.pixel(barColumn - bounds.left(), y - bounds.top()) != black;
                QCOMPARE(shot.pixel(barColumn, y), black);
            }
            QVERIFY(spriteHasColourThere);
        }
    }

    // Car 1 runs over the finish line; cars 2, 3 and 4 run beneath it.
    void carOneRunsOverTheFinishLineAndTheOthersBeneathIt() {
        Sprintaro s;
        QVERIFY(s.start());
        const int lineColumn = 472;
        for (form::Image* car : s.cars())
            car->setLeft(7080);
        const QImage shot = s.grab();
        for (int number = 1; number <= 4; ++number) {
            const QRect bounds = form::qt::toQRect(s.cars()[number - 1]->pixelBounds());
            QVERIFY(bounds.contains(lineColumn, bounds.top()));
            const QImage sprite = form::qt::imageOf(sprites::car(number));
            bool spriteHasColourThere = false;
            for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
                const QRgb spritePixel = sprite.pixel(lineColumn - bounds.left(), y - bounds.top());
                spriteHasColourThere |= spritePixel != black;
                QCOMPARE(shot.pixel(lineColumn, y), number == 1 ? spritePixel : black);
            }
            QVERIFY(spriteHasColourThere);
        }
    }

    // The winner's name stands centred in large type, and the lane line beneath it shows through.
    void winnersNameIsCentredInLargeTypeOverTheTrack() {
        Sprintaro s;
        QVERIFY(s.start());
        sprintaro::Siegerehrung_Timer(s.f);
        const QString name = form::qt::toQString(s.f.Sieger.Caption());
        QVERIFY(!name.isEmpty());
        const QImage shot = s.grab();

        // Sieger covers x 96 to 472 and y 96 to 128; Line2 runs through its last row and the
        // finish line through its last column.
        for (int x = 96; x <= 472; ++x)
            QCOMPARE(shot.pixel(x, 128), black);
        const QRect ink = inkIn(shot, QRect(96, 96, 376, 32));
        QVERIFY(!ink.isEmpty());
        const int leftGap = ink.left() - 96, rightGap = 472 - ink.right();
        QVERIFY2(qAbs(leftGap - rightGap) <= 2,
                 qPrintable(QStringLiteral("gaps %1 and %2").arg(leftGap).arg(rightGap)));
        const int largeHeight =
            QFontMetrics(form::qt::formFont(13.5)).tightBoundingRect(name).height();
        const int defaultHeight =
            QFontMetrics(form::qt::formFont()).tightBoundingRect(name).height();
        QVERIFY(largeHeight > defaultHeight + 2);
        QVERIFY2(
            qAbs(ink.height() - largeHeight) <= 1,
            qPrintable(
                QStringLiteral("ink %1 high, expected %2").arg(ink.height()).arg(largeHeight)));
    }

    // "Speed:" stands at the right of its box, next to the speed bar.
    void speedCaptionIsRightAligned() {
        Sprintaro s;
        QVERIFY(s.start());
        // Label4 covers x 152 to 208 and y 272 to 288.
        const QRect ink = inkIn(s.grab(), QRect(152, 272, 57, 17));
        QVERIFY(!ink.isEmpty());
        QVERIFY2(
            208 - ink.right() < ink.left() - 152,
            qPrintable(QStringLiteral("ink from x %1 to %2").arg(ink.left()).arg(ink.right())));
    }
};

QTEST_MAIN(FormTest)
#include "tst_sprintaro_form.moc"
