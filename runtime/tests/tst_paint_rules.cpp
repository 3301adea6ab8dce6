// The run time's painting rules, on the headless face with a canvas that writes down what it is
// given: which places are painted and when, and what is painted there, back to front.
#include "canvas.h"
#include "command_button.h"
#include "form.h"
#include "headless_face.h"
#include "image.h"
#include "label.h"
#include "line.h"
#include "program.h"
#include "shape.h"
#include "tests/solid_picture.h"

#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <sstream>

namespace {

QString placeText(const form::PixelRect& rect) {
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x).arg(rect.y).arg(rect.width).arg(rect.height);
}

QString colourText(const form::Color& colour) {
    return QStringLiteral("#%1%2%3")
        .arg(colour.red, 2, 16, QLatin1Char('0'))
        .arg(colour.green, 2, 16, QLatin1Char('0'))
        .arg(colour.blue, 2, 16, QLatin1Char('0'));
}

// A canvas that keeps a line for each primitive it is given, in order.
class RecordingCanvas final : public form::Canvas {
public:
    QStringList lines;

    void clip(const form::PixelRect& place) override { lines << "clip " + placeText(place); }
    void unclip() override { lines << "unclip"; }
    void fillRect(const form::PixelRect& rect, const form::Color& colour) override {
        lines << "fill " + placeText(rect) + ' ' + colourText(colour);
    }
    void drawPicture(const form::Picture& picture, const form::PixelRect& rect) override {
        lines << QStringLiteral("picture %1x%2 at ").arg(picture.width).arg(picture.height) +
                     placeText(rect);
    }
    void drawText(const std::string& text, const form::PixelRect& box,
                  const form::TextStyle& style) override {
        static const char* const alignments[] = {"left", "right", "centre"};
        lines << QStringLiteral("text %1 in %2 %3px %4 %5")
                     .arg(QString::fromStdString(text), placeText(box))
                     .arg(style.pixelSize)
                     .arg(QLatin1String(alignments[static_cast<int>(style.alignment)]),
                          colourText(style.colour));
    }
    void drawLine(const form::PixelPoint& from, const form::PixelPoint& to,
                  const form::Color& colour) override {
        lines
            << QStringLiteral("line %1,%2 to %3,%4 ").arg(from.x).arg(from.y).arg(to.x).arg(to.y) +
                   colourText(colour);
    }
};

constexpr form::Color red{0xFF, 0, 0};

// A form of 600 x 100 pixels: from the front, a label, a line, a picture of 10 x 10
// pixels and a red shape; a button whose handler the rows may set.
struct Scene {
    Scene() { program.setPaced(false); }

    RecordingCanvas canvas;
    std::ostringstream spoken;
    form::HeadlessFace* face = new form::HeadlessFace(spoken, &canvas);
    form::Program program{std::unique_ptr<form::Face>(face)};
    form::Form window{{.name = "Form", .caption = "Form", .width = 9000, .height = 1500}};
    form::Label title{
        window, {.name = "Titel", .left = 1500, .width = 600, .height = 150, .caption = "Titel"}};
    form::Line line{window, {.name = "Linie", .x1 = 2250, .x2 = 2250, .y2 = 1485}};
    form::Image sprite{window,
                       {.name = "Bild",
                        .top = 300,
                        .width = 150,
                        .height = 150,
                        .picture = solidPicture(10, 10, red)}};
    form::Shape block{window,
                      {.name = "Block", .top = 900, .width = 300, .height = 300, .fill = red}};
    form::CommandButton go{window, {.name = "Los", .left = 6000, .width = 900, .height = 300}};

    // Runs the program: the window opens, then the user acts once and the window comes to rest.
    // What the canvas was given for the action alone.
    QStringList paintsFor(const std::function<void(Scene&)>& action) {
        face->whenIdle([this, &action] {
            canvas.lines.clear();
            action(*this);
        });
        program.run(window);
        return canvas.lines;
    }

    // Puts a line between what the canvas is given.
    void note(const QString& text) { canvas.lines << "-- " + text; }
};

using Action = std::function<void(Scene&)>;

// A place where everything painted lies inside it.
QStringList placePainted(const QString& place, const QStringList& controls = {}) {
    return QStringList{"fill " + place + " #efefef"} + controls;
}

// A place where a control painted there reaches beyond it: cut off at its edges.
QStringList placeCut(const QString& place, const QStringList& controls) {
    return QStringList{"clip " + place} + placePainted(place, controls) + QStringList{"unclip"};
}

const QString pictureAt0 = QStringLiteral("picture 10x10 at 0,20 10x10");

} // namespace

Q_DECLARE_METATYPE(Action)

class PaintRules final : public QObject {
    Q_OBJECT

private slots:
    // An opened window is painted whole on the window's colour, from the back control to the
    // front one: the shape with its black border, the picture, the line, the label on its
    // background with its text in black at its size in pixels; cut off at the window's edges,
    // which the line's pixel bounds reach beyond.
    void anOpenedWindowIsPaintedWholeFromBackToFront() {
        Scene scene;
        scene.program.start(scene.window);
        QCOMPARE(scene.canvas.lines,
                 placeCut("0,0 600x100",
                          {"fill 0,60 20x20 #000000", "fill 1,61 18x18 #ff0000", pictureAt0,
                           "line 150,0 to 150,99 #000000", "fill 100,0 40x10 #efefef",
                           "text Titel in 100,0 40x10 11px left #000000"}));
    }

    void aChangeIsPaintedAtTheRightPlaces_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("painted");

        QTest::newRow("a control moved a little is painted once, as one rectangle")
            << Action([](Scene& s) { s.sprite.setLeft(45); })
            << placePainted("0,20 13x10", {"picture 10x10 at 3,20 10x10"});
        QTest::newRow("places apart stay apart")
            << Action([](Scene& s) { s.sprite.setLeft(1500); })
            << placePainted("0,20 10x10") +
                   placePainted("100,20 10x10", {"picture 10x10 at 100,20 10x10"});
        QTest::newRow("a hidden control is not painted")
            << Action([](Scene& s) { s.sprite.setVisible(false); }) << placePainted("0,20 10x10");
        QTest::newRow("a shown control is painted again") << Action([](Scene& s) {
            s.sprite.setVisible(false);
            s.sprite.setVisible(true);
        }) << placePainted("0,20 10x10", {pictureAt0});
        QTest::newRow("a label's new caption is painted on its background")
            << Action([](Scene& s) { s.title.setCaption("Start"); })
            << placePainted("100,0 40x10", {"fill 100,0 40x10 #efefef",
                                            "text Start in 100,0 40x10 11px left #000000"});
        QTest::newRow("a new stacking order paints the window back to front anew")
            << Action([](Scene& s) {
                   s.window.stackFrontToBack({&s.block, &s.sprite, &s.line, &s.title});
               })
            << placeCut("0,0 600x100",
                        {"fill 100,0 40x10 #efefef", "text Titel in 100,0 40x10 11px left #000000",
                         "line 150,0 to 150,99 #000000", pictureAt0, "fill 0,60 20x20 #000000",
                         "fill 1,61 18x18 #ff0000"});
        QTest::newRow("a held repaint is painted at the pump and when the handler returns")
            << Action([](Scene& s) {
                   s.go.onClick([&s] {
                       s.sprite.setLeft(45);
                       s.note("pumps");
                       form::pumpEvents();
                       s.note("moves on");
                       s.sprite.setLeft(1500);
                       s.note("returns");
                   });
                   s.go.click();
               })
            << QStringList{"-- pumps"} +
                   placePainted("0,20 13x10", {"picture 10x10 at 3,20 10x10"}) +
                   QStringList{"-- moves on", "-- returns"} + placePainted("3,20 10x10") +
                   placePainted("100,20 10x10", {"picture 10x10 at 100,20 10x10"});

        // The picture stepping on by 15 pixels: a place for where it stood and one for each step.
        const auto stepOn = [](int steps) {
            return Action([steps](Scene& s) {
                for (int step = 1; step <= steps; ++step)
                    s.sprite.setLeft(step * 15 * 15);
            });
        };
        QStringList onePerPlace;
        for (int step = 0; step <= 31; ++step) {
            const QString place = QStringLiteral("%1,20 10x10").arg(step * 15);
            if (step == 10) // across the line, which reaches far beyond the place
                onePerPlace += placeCut(place, {"line 150,0 to 150,99 #000000"});
            else if (step == 31)
                onePerPlace += placePainted(place, {"picture 10x10 at 465,20 10x10"});
            else
                onePerPlace += placePainted(place);
        }
        QTest::newRow("32 places are painted one by one") << stepOn(31) << onePerPlace;
        QTest::newRow("more than 32 places are painted as one whole window")
            << stepOn(32)
            << placeCut("0,0 600x100", {"fill 0,60 20x20 #000000", "fill 1,61 18x18 #ff0000",
                                        "picture 10x10 at 480,20 10x10",
                                        "line 150,0 to 150,99 #000000", "fill 100,0 40x10 #efefef",
                                        "text Titel in 100,0 40x10 11px left #000000"});
    }

    // The places that a change repaints, merged and painted when the run time shows its changes.
    void aChangeIsPaintedAtTheRightPlaces() {
        QFETCH(Action, action);
        QFETCH(QStringList, painted);
        Scene scene;
        QCOMPARE(scene.paintsFor(action), painted);
    }

    // A form's own colour is the window's, under the labels too.
    void aFormsOwnColourIsTheWindowsColour() {
        RecordingCanvas canvas;
        std::ostringstream spoken;
        form::Program program(std::make_unique<form::HeadlessFace>(spoken, &canvas));
        form::Form window({.name = "Weiß",
                           .caption = "Weiß",
                           .width = 1500,
                           .height = 300,
                           .backColor = form::Color{0xFF, 0xFF, 0xFF}});
        form::Label label(window, {.name = "Text",
                                   .width = 600,
                                   .height = 150,
                                   .caption = "Text",
                                   .alignment = form::Alignment::Right,
                                   .fontPoints = 13.5});
        program.start(window);
        QCOMPARE(canvas.lines, (QStringList{"fill 0,0 100x20 #ffffff", "fill 0,0 40x10 #ffffff",
                                            "text Text in 0,0 40x10 18px right #000000"}));
    }

    // A transparent label leaves what lies behind it: only its text is painted.
    void aTransparentLabelPaintsOnlyItsText() {
        RecordingCanvas canvas;
        std::ostringstream spoken;
        form::Program program(std::make_unique<form::HeadlessFace>(spoken, &canvas));
        form::Form window({.name = "Form", .caption = "Form", .width = 1500, .height = 300});
        form::Label label(window, {.name = "Text",
                                   .width = 600,
                                   .height = 150,
                                   .caption = "Text",
                                   .alignment = form::Alignment::Center,
                                   .transparent = true});
        program.start(window);
        QCOMPARE(canvas.lines, (QStringList{"fill 0,0 100x20 #efefef",
                                            "text Text in 0,0 40x10 11px centre #000000"}));
    }

    // A transparent label without a caption paints nothing: a place that a picture moves across
    // it is painted without it, and nothing there is cut off at the place's edges.
    void aTransparentLabelWithoutACaptionPaintsNothing() {
        RecordingCanvas canvas;
        std::ostringstream spoken;
        auto* face = new form::HeadlessFace(spoken, &canvas);
        form::Program program(std::unique_ptr<form::Face>{face});
        program.setPaced(false);
        form::Form window({.name = "Form", .caption = "Form", .width = 1500, .height = 300});
        form::Image sprite(
            window,
            {.name = "Bild", .width = 150, .height = 150, .picture = solidPicture(10, 10, red)});
        form::Label winner(window,
                           {.name = "Sieger", .width = 1500, .height = 300, .transparent = true});
        face->whenIdle([&] {
            canvas.lines.clear();
            sprite.setLeft(45);
        });
        program.run(window);
        QCOMPARE(canvas.lines,
                 (QStringList{"fill 0,0 13x10 #efefef", "picture 10x10 at 3,0 10x10"}));
    }
};

QTEST_GUILESS_MAIN(PaintRules)
#include "tst_paint_rules.moc"
