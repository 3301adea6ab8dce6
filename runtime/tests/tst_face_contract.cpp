// What every face shows and tells of the same changes: a repaint that a handler holds is on the
// screen after its pump, a focused button's new caption is news for a screen reader once it is
// shown, and the drawn controls are painted as one reference picture. The same tables run on every
// face; where the keyboard focus goes is tst_focus_rules.
#include "command_button.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "line.h"
#include "program.h"
#include "shape.h"
#include "tests/face_under_test.h"
#include "tests/gradient_picture.h"

#include <QDir>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// A colour that no platform gives a window of its own, so the reference holds on every face.
constexpr form::Color windowColour{0xE0, 0xF0, 0xFF};
constexpr form::Color blue{0x20, 0x60, 0xC0};

QColor toQColor(const form::Color& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

QRect toQRect(const form::PixelRect& rect) {
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

// Where the picture stands unchanged in the shown window, one pixel on one; else the first pixel
// that differs.
QString differenceFromPicture(const QImage& shown, const form::Picture& picture, QPoint at) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const QColor seen = shown.pixelColor(at + QPoint(x, y));
            if (seen != toQColor(picture.at(x, y)))
                return QStringLiteral("%1 at %2,%3 of the picture").arg(seen.name()).arg(x).arg(y);
        }
    }
    return {};
}

// Two buttons in tab order, the first of them with the focus once the window opens.
struct NewsForm {
    form::Form window{{.name = "Tafel", .caption = "Tafel", .width = 3000, .height = 1500}};
    form::CommandButton first{
        window, {.name = "Erster", .width = 900, .height = 300, .caption = "Start", .tabIndex = 0}};
    form::CommandButton second{window,
                               {.name = "Zweiter",
                                .top = 600,
                                .width = 900,
                                .height = 300,
                                .caption = "Ende",
                                .tabIndex = 1}};
};

using NewsAction = std::function<void(NewsForm&)>;

// A picture that the handler of Alt+V moves on, on a window of 200 x 40 pixels.
struct TrackForm {
    form::Form window{{.name = "Bahn",
                       .caption = "Bahn",
                       .width = 3000,
                       .height = 600,
                       .backColor = windowColour}};
    form::Image car{window,
                    {.name = "Wagen",
                     .top = 150,
                     .width = 150,
                     .height = 150,
                     .picture = gradientPicture(10, 10)}};
};

// Each kind of drawn control on a window of 200 x 100 pixels, from the front: a label with its
// background and one without, both half over the shape at the back, a picture, a vertical and a
// horizontal line, and the blue shape with its black border.
struct PaintForm {
    // clang-format off
    form::Form window{{.name = "Vorlage", .caption = "Vorlage", .width = 3000, .height = 1500, .backColor = windowColour}};
    form::Label withBackground   {window, {.name = "Mit",       .left = 300,  .top = 150,  .width = 1200, .height = 300, .caption = "Mit Grund"}};
    form::Label withoutBackground{window, {.name = "Ohne",      .left = 300,  .top = 750,  .width = 1200, .height = 300, .caption = "Ohne Grund", .alignment = form::Alignment::Right, .transparent = true}};
    form::Image picture          {window, {.name = "Bild",      .left = 2100, .top = 150,  .width = 150,  .height = 150, .picture = gradientPicture(10, 10)}};
    form::Line  vertical         {window, {.name = "Senkrecht", .x1 = 2700, .y1 = 150,  .x2 = 2700, .y2 = 1200}};
    form::Line  horizontal       {window, {.name = "Waagrecht", .x1 = 150,  .y1 = 1350, .x2 = 2850, .y2 = 1350}};
    form::Shape block            {window, {.name = "Block",     .left = 900,  .top = 0,    .width = 900,  .height = 1200, .fill = blue}};
    // clang-format on

    std::vector<const form::Label*> labels() const { return {&withBackground, &withoutBackground}; }
};

// How far a shown pixel is from the reference's pixel darkened towards the black text by one
// factor for all three channels, the factor fitted to it.
double distanceFromDarkened(const QColor& shown, const QColor& reference) {
    const double r[] = {reference.redF(), reference.greenF(), reference.blueF()};
    const double s[] = {shown.redF(), shown.greenF(), shown.blueF()};
    const double factor = std::clamp((r[0] * s[0] + r[1] * s[1] + r[2] * s[2]) /
                                         (r[0] * r[0] + r[1] * r[1] + r[2] * r[2]),
                                     0.0, 1.0);
    double farthest = 0;
    for (int channel = 0; channel < 3; ++channel)
        farthest = std::max(farthest, std::abs(s[channel] - factor * r[channel]));
    return farthest;
}

// How much a font's antialiasing may stray from a plain mix of the text's colour with what lies
// behind it, in a channel of 0 to 1.
constexpr double antialiasingSlack = 12.0 / 255;
// A pixel darker than this share of what lies behind it is ink of the text.
constexpr double inkShare = 0.5;

} // namespace

Q_DECLARE_METATYPE(NewsAction)

class TestFaceContract final : public QObject {
    Q_OBJECT

public:
    TestFaceContract()
        : m_face(makeFaceUnderTest()) {}

private slots:
    // A handler that moves a picture and pumps sees the picture at its new place on the screen
    // before it returns, and where it stood the window's colour.
    void aRepaintHeldInAHandlerIsOnTheScreenAfterItsPump();

    // A screen reader hears nothing of a caption from the platform itself, so the run time tells
    // it, once a change is shown and only when the caption differs from the one shown before.
    void aCaptionIsNewsOnlyWhenItDiffersFromTheOneShown_data();
    void aCaptionIsNewsOnlyWhenItDiffersFromTheOneShown();

    // The first captions are read with the buttons, not told as news when the window opens.
    void noCaptionIsToldWhenTheWindowOpens();

    // The drawn controls are painted as the reference picture, pixel for pixel, but for the
    // glyphs of the labels' text: no two platforms' fonts agree to the pixel. Inside a label's box
    // every pixel is the reference's, darkened towards the black of the text at most, so a
    // missing background or one painted where there is none still shows; and each box holds ink.
    void theDrawnControlsArePaintedAsTheReferencePicture();

private:
    bool start(form::Program& program, form::Form& window) {
        program.setPaced(false);
        program.start(window);
        return m_face->waitUntilOpen(window);
    }

    std::unique_ptr<FaceUnderTest> m_face;
};

void TestFaceContract::aRepaintHeldInAHandlerIsOnTheScreenAfterItsPump() {
    form::Program program(m_face->makeFace());
    TrackForm f;
    QImage afterPump;
    f.window.onShortcut({'V'}, [&] {
        f.car.setLeft(1500);
        form::pumpEvents();
        afterPump = m_face->onScreen(f.window);
        f.car.setLeft(2250);
    });
    QVERIFY(start(program, f.window));

    m_face->pressAlt(f.window, 'V');

    QCOMPARE(afterPump.size(), QSize(200, 40));
    QCOMPARE(differenceFromPicture(afterPump, f.car.picture(), QPoint(100, 10)), QString());
    QCOMPARE(afterPump.pixelColor(0, 10), toQColor(windowColour));
    QCOMPARE(afterPump.pixelColor(9, 19), toQColor(windowColour));
}

void TestFaceContract::aCaptionIsNewsOnlyWhenItDiffersFromTheOneShown_data() {
    QTest::addColumn<NewsAction>("action");
    QTest::addColumn<QStringList>("told");

    QTest::newRow("the focused button's new caption is told")
        << NewsAction([](NewsForm& f) { f.first.setCaption("Weiter"); }) << QStringList{"Weiter"};
    QTest::newRow("a caption set again unchanged is no news")
        << NewsAction([](NewsForm& f) { f.first.setCaption("Start"); }) << QStringList{};
    QTest::newRow("a caption changed and changed back before it is shown is no news")
        << NewsAction([](NewsForm& f) {
               f.first.setCaption("Weiter");
               f.first.setCaption("Start");
           })
        << QStringList{};
    QTest::newRow("only the last of the captions set before a pump is told")
        << NewsAction([](NewsForm& f) {
               f.first.setCaption("Eins");
               f.first.setCaption("Zwei");
               form::pumpEvents();
               f.first.setCaption("Drei");
           })
        << QStringList{"Zwei", "Drei"};
    QTest::newRow("a button without the focus tells nothing of its caption")
        << NewsAction([](NewsForm& f) { f.second.setCaption("Schluss"); }) << QStringList{};
}

void TestFaceContract::aCaptionIsNewsOnlyWhenItDiffersFromTheOneShown() {
    QFETCH(NewsAction, action);
    QFETCH(QStringList, told);
    form::Program program(m_face->makeFace());
    NewsForm f;
    f.first.onClick([&] { action(f); });
    QVERIFY(start(program, f.window));
    QCOMPARE(QString::fromStdString(m_face->focusedName(f.window)), u"Erster"_qs);
    if (const QString whyNot = m_face->listen(); !whyNot.isEmpty())
        QSKIP(qPrintable(whyNot));

    m_face->pressSpace(f.window);

    QCOMPARE(m_face->told(f.window), told);
}

void TestFaceContract::noCaptionIsToldWhenTheWindowOpens() {
    form::Program program(m_face->makeFace());
    NewsForm f;
    if (const QString whyNot = m_face->listen(); !whyNot.isEmpty())
        QSKIP(qPrintable(whyNot));

    QVERIFY(start(program, f.window));

    QCOMPARE(f.first.captionToShow(), false);
    QCOMPARE(m_face->told(f.window), QStringList());
}

void TestFaceContract::theDrawnControlsArePaintedAsTheReferencePicture() {
    const QImage reference =
        QImage(QFINDTESTDATA("face_contract.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!reference.isNull());
    form::Program program(m_face->makeFace());
    PaintForm f;
    QVERIFY(start(program, f.window));
    QImage shown;
    QVERIFY(m_face->runUntil([&] {
        shown = m_face->onScreen(f.window);
        return shown.size() == reference.size();
    }));
    shown = shown.convertToFormat(QImage::Format_RGB32);

    // The picture seen, for a look where it differs.
    const QString seen = QDir::temp().filePath(
        QStringLiteral("face_contract_%1.png").arg(QCoreApplication::applicationName()));
    const auto where = [&](QPoint at) {
        shown.save(seen);
        return QStringLiteral("at %1,%2: %3 for %4; the window is in %5")
            .arg(at.x())
            .arg(at.y())
            .arg(shown.pixelColor(at).name(), reference.pixelColor(at).name(), seen);
    };
    const auto inText = [&](QPoint at) {
        return std::ranges::any_of(f.labels(), [&](const form::Label* label) {
            return toQRect(label->pixelBounds()).contains(at);
        });
    };
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QPoint at(x, y);
            const bool matches =
                inText(at) ? distanceFromDarkened(shown.pixelColor(at), reference.pixelColor(at)) <=
                                 antialiasingSlack
                           : shown.pixel(at) == reference.pixel(at);
            if (!matches)
                QFAIL(qPrintable(where(at)));
        }
    }
    for (const form::Label* label : f.labels()) {
        const QRect box = toQRect(label->pixelBounds());
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x)
                ink += shown.pixelColor(x, y).valueF() <
                       inkShare * reference.pixelColor(x, y).valueF();
        }
        QVERIFY2(ink > 0, label->name().c_str());
    }
}

QTEST_MAIN(TestFaceContract)
#include "tst_face_contract.moc"
