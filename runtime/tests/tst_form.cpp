// The form: properties in twips, drawing at pixels, stacking, repainting and the form's font.
#include "command_button.h"
#include "font.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "line.h"
#include "program.h"
#include "qt_access.h"
#include "qt_face.h"
#include "tests/exact_text.h"
#include "tests/solid_picture.h"
#include "tests/std_string.h"
#include "text_box.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPaintEvent>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using form::qt::widgetOf;
using form::qt::windowOf;

namespace {

// 450 x 300 twips at 15 twips a pixel.
constexpr QSize pictureSize(30, 20);

form::FormSpec whiteForm() {
    return {.name = "Testform",
            .caption = "Testform",
            .left = 1500,
            .top = 1500,
            .width = 6000,
            .height = 3600,
            .backColor = form::Color{0xFF, 0xFF, 0xFF}};
}

form::ImageSpec redPicture(float left, float top) {
    return {.name = "Bild",
            .left = left,
            .top = top,
            .width = 450,
            .height = 300,
            .picture = solidPicture(pictureSize.width(), pictureSize.height(), {0xFF, 0, 0})};
}

// The first control in tab order, at the top left of the form.
form::CommandButtonSpec startButton() {
    return {.name = "Knopf",
            .left = 120,
            .top = 120,
            .width = 1500,
            .height = 495,
            .caption = "Start",
            .tabIndex = 0};
}

// One red picture on a white form, started unpaced: where a picture is moved and looked at.
struct PictureOnWhite {
    PictureOnWhite(float left, float top)
        : picture(window, redPicture(left, top)) {
        program.setPaced(false);
        program.start(window);
    }
    form::Program program{std::make_unique<form::qt::QtFace>()};
    form::Form window{whiteForm()};
    form::Image picture;
};

bool isDark(QRgb pixel) {
    return qGray(pixel) < 128;
}

// Records the region of every paint event of the widget it watches.
class PaintRecorder final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }

    QRegion painted;
};

// Opens the form and waits until its first paint is done, so that later paints are changes.
bool openAndSettle(form::Program& program, form::Form& window, PaintRecorder& recorder) {
    windowOf(window)->installEventFilter(&recorder);
    program.start(window);
    if (!QTest::qWaitForWindowExposed(windowOf(window)))
        return false;
    if (!QTest::qWaitFor([&recorder] { return !recorder.painted.isEmpty(); }))
        return false;
    QCoreApplication::processEvents();
    recorder.painted = QRegion();
    return true;
}

QString describe(const QRegion& region) {
    QStringList rects;
    for (const QRect& rect : region)
        rects << u"(%1, %2) %3 x %4"_qs.arg(rect.x())
                     .arg(rect.y())
                     .arg(rect.width())
                     .arg(rect.height());
    return rects.join(u", "_qs);
}

QImage grabbed(form::Form& window) {
    return windowOf(window)->grab().toImage();
}

// How many pixels of the image have the colour.
int countColor(const QImage& image, QColor color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color ? 1 : 0;
    }
    return count;
}

enum class Change { PictureStepped, PictureMoved, PictureHidden, LabelRecaptioned };
enum class Stacking { AsMade, LineInFront, PictureInFront };

} // namespace

class TestForm final : public QObject {
    Q_OBJECT

private slots:
    // A position reads back exactly as set: a single stays as it is, a double is rounded once.
    void positionsReadBackExactlyAsSet_data();
    void positionsReadBackExactlyAsSet();

    // Captions and texts read back exactly as set, umlauts, blanks and long texts included.
    void captionsAndTextsReadBackExactlyAsSet_data();
    void captionsAndTextsReadBackExactlyAsSet();

    // A set repaints just what changed: the old and the new place of a control, not the window.
    void aChangeRepaintsOnlyWhatChanged_data();
    void aChangeRepaintsOnlyWhatChanged();

    // Drawn controls lie in front in the order they were made, unless they are restacked.
    void drawnControlsStackInTheFormsOrder_data();
    void drawnControlsStackInTheFormsOrder();

    // A label draws its caption left-aligned and inside its own rectangle only.
    void aLabelDrawsItsCaptionInsideItsRect();

    // Resizing the window moves and scales none of its controls.
    void resizingTheWindowMovesAndScalesNothing();

    // Twips are drawn at the nearest pixel, 15 twips to a pixel, and a picture keeps its size.
    void twipsAreDrawnAtTheNearestPixel_data();
    void twipsAreDrawnAtTheNearestPixel();

    // A picture placed far outside the window, however far, draws nothing inside it.
    void aPictureFarOutsideTheWindowDrawsNothingInIt_data();
    void aPictureFarOutsideTheWindowDrawsNothingInIt();

    // The forms' font resolves to an installed face at its size in whole pixels.
    void theFormFontResolvesToAnInstalledFace_data();
    void theFormFontResolvesToAnInstalledFace();
};

void TestForm::positionsReadBackExactlyAsSet_data() {
    QTest::addColumn<double>("left");
    QTest::addColumn<float>("expected");

    QTest::newRow("half a twip") << 27.5 << 27.5f;
    QTest::newRow("a tenth") << 0.1 << 0.1f;
    QTest::newRow("a quarter in a million") << 1000000.25 << 1000000.25f;
    QTest::newRow("negative") << -1500.75 << -1500.75f;
    // Just above halfway between two singles: rounding once goes up; rounding to a narrower
    // value first would make it a tie and go down to the even 1024.
    QTest::newRow("rounded once") << 1024.0 + 0x1p-14 + 0x1p-42 << 1024.0f + 0x1p-13f;
    QTest::newRow("largest single") << static_cast<double>(std::numeric_limits<float>::max())
                                    << std::numeric_limits<float>::max();
}

void TestForm::positionsReadBackExactlyAsSet() {
    QFETCH(double, left);
    QFETCH(float, expected);
    PictureOnWhite stage(1200, 1500);

    stage.picture.setLeft(left);
    QCOMPARE(exact(stage.picture.Left()), exact(expected));
    QCoreApplication::processEvents();
    QCOMPARE(exact(stage.picture.Left()), exact(expected));
}

void TestForm::captionsAndTextsReadBackExactlyAsSet_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("umlauts") << u"Fahrzeug 2 (GRÜN)"_qs;
    QTest::newRow("three full stops") << u"...LOS!!!"_qs;
    QTest::newRow("spaced letters") << u"E N D E"_qs;
    QTest::newRow("leading and trailing blanks") << u"  1000  "_qs;
    QTest::newRow("ampersand") << u"Auf & davon"_qs;
    QTest::newRow("40 000 characters") << QString(40'000, u'7');
}

void TestForm::captionsAndTextsReadBackExactlyAsSet() {
    QFETCH(QString, text);
    const std::string utf8 = form::qt::fromQString(text);
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(false);
    form::Form window(whiteForm());
    form::CommandButton button(window, startButton());
    form::Label label(window, {.name = "Beschriftung",
                               .left = 120,
                               .top = 720,
                               .width = 2000,
                               .height = 255,
                               .caption = "Sieger"});
    form::TextBox box(window, {.name = "Eingabe",
                               .left = 120,
                               .top = 1200,
                               .width = 855,
                               .height = 375,
                               .text = "0",
                               .tabIndex = 1});
    program.start(window);

    button.setCaption(utf8);
    label.setCaption(utf8);
    box.setText(utf8);

    QCOMPARE(button.Caption(), utf8);
    QCOMPARE(label.Caption(), utf8);
    QCOMPARE(box.Text().size(), utf8.size());
    QCOMPARE(box.Text(), utf8);
}

void TestForm::aChangeRepaintsOnlyWhatChanged_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QRegion>("expected");
    QTest::addColumn<QColor>("shownAt85");
    QTest::addColumn<QColor>("shownAt125");

    // The picture lies at (80, 100) 30 x 20 pixels, the label at (8, 200) 120 x 17.
    const QRect picture(80, 100, 30, 20);
    const QColor red(Qt::red);
    const QColor white(Qt::white);
    QTest::newRow("picture moved a step")
        << Change::PictureStepped << QRegion(picture).united(picture.translated(4, 0)) << red
        << white;
    QTest::newRow("picture moved far")
        << Change::PictureMoved << QRegion(picture).united(picture.translated(40, 0)) << white
        << red;
    QTest::newRow("picture hidden") << Change::PictureHidden << QRegion(picture) << white << white;
    QTest::newRow("label recaptioned")
        << Change::LabelRecaptioned << QRegion(8, 200, 120, 17) << red << white;
}

void TestForm::aChangeRepaintsOnlyWhatChanged() {
    QFETCH(Change, change);
    QFETCH(QRegion, expected);
    QFETCH(QColor, shownAt85);
    QFETCH(QColor, shownAt125);
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(false);
    form::Form window(whiteForm());
    form::Label label(window, {.name = "Sieger",
                               .left = 120,
                               .top = 3000,
                               .width = 1800,
                               .height = 255,
                               .caption = "Fahrzeug 1 (ROT)"});
    form::Image picture(window, redPicture(1200, 1500));
    PaintRecorder recorder;
    QVERIFY(openAndSettle(program, window, recorder));

    switch (change) {
    case Change::PictureStepped:
        picture.setLeft(1260);
        break;
    case Change::PictureMoved:
        picture.setLeft(1800);
        break;
    case Change::PictureHidden:
        picture.setVisible(false);
        break;
    case Change::LabelRecaptioned:
        label.setCaption("Fahrzeug 2 (GRÜN)");
        break;
    }

    // Nothing is painted before the event loop runs; then both places, and nothing else.
    QVERIFY(recorder.painted.isEmpty());
    QTRY_VERIFY(recorder.painted.contains(expected.boundingRect().topLeft()));
    QCoreApplication::processEvents();
    QVERIFY2(expected.subtracted(recorder.painted).isEmpty(), "a changed place was not repainted");
    QVERIFY2(recorder.painted.subtracted(expected).isEmpty(),
             qPrintable(u"repainted beyond the change: "_qs + describe(recorder.painted)));

    const QImage shown = grabbed(window);
    QCOMPARE(shown.pixelColor(85, 105), shownAt85);
    QCOMPARE(shown.pixelColor(125, 105), shownAt125);
}

void TestForm::drawnControlsStackInTheFormsOrder_data() {
    QTest::addColumn<bool>("lineMadeFirst");
    QTest::addColumn<Stacking>("stacking");
    QTest::addColumn<bool>("lineInFront");

    QTest::newRow("line made first") << true << Stacking::AsMade << true;
    QTest::newRow("picture made first") << false << Stacking::AsMade << false;
    QTest::newRow("line made first, picture restacked to the front")
        << true << Stacking::PictureInFront << false;
    QTest::newRow("picture made first, line restacked to the front")
        << false << Stacking::LineInFront << true;
}

void TestForm::drawnControlsStackInTheFormsOrder() {
    QFETCH(bool, lineMadeFirst);
    QFETCH(Stacking, stacking);
    QFETCH(bool, lineInFront);
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(false);
    form::Form window(whiteForm());
    // A finish line at x = 100 pixels, from y = 80 to 160, across a picture at (80, 100).
    const form::LineSpec finish{
        .name = "ZielLinie", .x1 = 1500, .y1 = 1200, .x2 = 1500, .y2 = 2400};
    std::unique_ptr<form::Line> line;
    std::unique_ptr<form::Image> picture;
    if (lineMadeFirst)
        line = std::make_unique<form::Line>(window, finish);
    picture = std::make_unique<form::Image>(window, redPicture(1200, 1500));
    if (!lineMadeFirst)
        line = std::make_unique<form::Line>(window, finish);
    if (stacking == Stacking::LineInFront)
        window.stackFrontToBack({line.get(), picture.get()});
    else if (stacking == Stacking::PictureInFront)
        window.stackFrontToBack({picture.get(), line.get()});
    program.start(window);

    const QImage shown = grabbed(window);
    // Where they cross, the one in front shows; elsewhere each shows as itself.
    QCOMPARE(shown.pixelColor(100, 110), lineInFront ? QColor(Qt::black) : QColor(Qt::red));
    QCOMPARE(shown.pixelColor(100, 90), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(100, 130), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(99, 110), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(101, 110), QColor(Qt::red));
}

void TestForm::aLabelDrawsItsCaptionInsideItsRect() {
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(false);
    form::Form window(whiteForm());
    // At (40, 160), 60 x 17 pixels: far too narrow for the caption.
    const QRect rect(40, 160, 60, 17);
    form::Label label(window, {.name = "Sieger",
                               .left = 600,
                               .top = 2400,
                               .width = 900,
                               .height = 255,
                               .caption = "Fahrzeug 2 (GRÜN) hat gewonnen"});
    program.start(window);

    const QImage shown = grabbed(window);
    int darkInside = 0;
    int firstDarkColumn = shown.width();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (!isDark(shown.pixel(x, y)))
                continue;
            QVERIFY2(rect.contains(x, y), qPrintable(u"ink at %1, %2"_qs.arg(x).arg(y)));
            ++darkInside;
            firstDarkColumn = std::min(firstDarkColumn, x);
        }
    }
    QVERIFY(darkInside > 20);
    QVERIFY(firstDarkColumn - rect.left() <= 3);
}

void TestForm::resizingTheWindowMovesAndScalesNothing() {
    form::Program program{std::make_unique<form::qt::QtFace>()};
    program.setPaced(false);
    form::Form window(whiteForm());
    form::CommandButton button(window, startButton());
    form::TextBox box(
        window,
        {.name = "Eingabe", .left = 2400, .top = 120, .width = 855, .height = 375, .tabIndex = 1});
    form::Image picture(window, redPicture(1200, 1500));
    program.start(window);
    QVERIFY(QTest::qWaitForWindowExposed(windowOf(window)));
    const QRect buttonPlace(8, 8, 100, 33);
    const QRect boxPlace(160, 8, 57, 25);
    QCOMPARE(widgetOf(button)->geometry(), buttonPlace);
    QCOMPARE(widgetOf(box)->geometry(), boxPlace);

    for (const QSize size : {QSize(800, 600), QSize(300, 150)}) {
        windowOf(window)->resize(size);
        QTRY_COMPARE(windowOf(window)->size(), size);
        QCOMPARE(widgetOf(button)->geometry(), buttonPlace);
        QCOMPARE(widgetOf(box)->geometry(), boxPlace);
        const QImage shown = grabbed(window);
        QCOMPARE(countColor(shown, Qt::red), pictureSize.width() * pictureSize.height());
        QCOMPARE(shown.pixelColor(80, 100), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(109, 119), QColor(Qt::red));
    }
}

void TestForm::twipsAreDrawnAtTheNearestPixel_data() {
    QTest::addColumn<double>("left");
    QTest::addColumn<int>("x");

    QTest::newRow("0 twips") << 0.0 << 0;
    QTest::newRow("7 twips, under half a pixel") << 7.0 << 0;
    QTest::newRow("8 twips, over half a pixel") << 8.0 << 1;
    QTest::newRow("15 twips, one pixel") << 15.0 << 1;
    QTest::newRow("22.4 twips") << 22.4 << 1;
    QTest::newRow("22.6 twips") << 22.6 << 2;
    QTest::newRow("27.5 twips") << 27.5 << 2;
    QTest::newRow("1500 twips") << 1500.0 << 100;
    QTest::newRow("1507.4 twips") << 1507.4 << 100;
    QTest::newRow("1507.6 twips") << 1507.6 << 101;
}

void TestForm::twipsAreDrawnAtTheNearestPixel() {
    QFETCH(double, left);
    QFETCH(int, x);
    PictureOnWhite stage(600, 1500);

    stage.picture.setLeft(left);
    const QImage shown = grabbed(stage.window);

    // The top of 1500 twips is row 100; the picture covers 30 columns and 20 rows.
    const int y = 110;
    if (x > 0)
        QCOMPARE(shown.pixelColor(x - 1, y), QColor(Qt::white));
    QCOMPARE(shown.pixelColor(x, y), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(x + pictureSize.width() - 1, y), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(x + pictureSize.width(), y), QColor(Qt::white));
    QCOMPARE(shown.pixelColor(x, 99), QColor(Qt::white));
    QCOMPARE(shown.pixelColor(x, 100), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(x, 119), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(x, 120), QColor(Qt::white));
}

void TestForm::aPictureFarOutsideTheWindowDrawsNothingInIt_data() {
    QTest::addColumn<double>("left");

    constexpr double twoTo32 = 4294967296.0;
    QTest::newRow("a million twips") << 1e6;
    QTest::newRow("a billion twips") << 1e9;
    QTest::newRow("2^32 pixels") << 15.0 * twoTo32;
    QTest::newRow("2^32 pixels and a bit") << 15.0 * twoTo32 + 8192.0;
    QTest::newRow("10^12 twips") << 1e12;
    QTest::newRow("largest single") << static_cast<double>(std::numeric_limits<float>::max());
    QTest::newRow("minus a billion twips") << -1e9;
    QTest::newRow("minus 2^32 pixels") << -15.0 * twoTo32;
    QTest::newRow("negative largest single")
        << -static_cast<double>(std::numeric_limits<float>::max());
}

void TestForm::aPictureFarOutsideTheWindowDrawsNothingInIt() {
    QFETCH(double, left);
    PictureOnWhite stage(1200, 1500);
    QCOMPARE(countColor(grabbed(stage.window), Qt::red),
             pictureSize.width() * pictureSize.height());

    stage.picture.setLeft(left);

    QCOMPARE(exact(stage.picture.Left()), exact(static_cast<float>(left)));
    QCOMPARE(countColor(grabbed(stage.window), Qt::red), 0);
}

void TestForm::theFormFontResolvesToAnInstalledFace_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");

    QTest::newRow("8.25 pt") << 8.25 << 11;
    QTest::newRow("13.5 pt") << 13.5 << 18;
}

void TestForm::theFormFontResolvesToAnInstalledFace() {
    QFETCH(double, points);
    QFETCH(int, pixels);
    form::Program program{std::make_unique<form::qt::QtFace>()};

    const QFontInfo info(form::qt::formFont(points));

    QVERIFY(!info.family().isEmpty());
    QVERIFY2(QFontDatabase::families().contains(info.family()), qPrintable(info.family()));
    QCOMPARE(info.pixelSize(), pixels);
    // Asked for by the name it shows: the detour through a missing face slows every start.
    QCOMPARE(form::qt::formFont(points).family(), info.family());
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
