// What the run time decides for every face once a change is shown: when a focused button's new
// caption is news for a screen reader, and which drawn controls a screen reader reads at all.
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

// A form with two buttons in tab order, the first of them with the focus once it opens.
struct TwoButtons {
    std::ostringstream spoken;
    form::HeadlessFace* face = new form::HeadlessFace(spoken);
    form::Program program{std::unique_ptr<form::Face>(face)};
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

    // What a screen reader was told while a handler ran, a line each.
    QStringList saidDuring(const std::function<void(TwoButtons&)>& handler) {
        face->whenIdle([this, &handler] {
            spoken.str({});
            first.onClick([this, &handler] { handler(*this); });
            first.click();
        });
        program.run(window);
        return QString::fromStdString(spoken.str()).split('\n', Qt::SkipEmptyParts);
    }
};

using Handler = std::function<void(TwoButtons&)>;

} // namespace

Q_DECLARE_METATYPE(Handler)

class ShownRules final : public QObject {
    Q_OBJECT

private slots:
    void aCaptionIsNewsOnlyWhenItDiffersFromTheOneShown_data() {
        QTest::addColumn<Handler>("handler");
        QTest::addColumn<QStringList>("said");

        QTest::newRow("the focused button's new caption is said")
            << Handler([](TwoButtons& t) { t.first.setCaption("Weiter"); })
            << QStringList{"Tafel sagt: Weiter"};
        QTest::newRow("a caption set again unchanged is no news")
            << Handler([](TwoButtons& t) { t.first.setCaption("Start"); }) << QStringList{};
        QTest::newRow("a caption changed and changed back before it is shown is no news")
            << Handler([](TwoButtons& t) {
                   t.first.setCaption("Weiter");
                   t.first.setCaption("Start");
               })
            << QStringList{};
        QTest::newRow("only the last of the captions set before a pump is said")
            << Handler([](TwoButtons& t) {
                   t.first.setCaption("Eins");
                   t.first.setCaption("Zwei");
                   form::pumpEvents();
                   t.first.setCaption("Drei");
               })
            << QStringList{"Tafel sagt: Zwei", "Tafel sagt: Drei"};
        QTest::newRow("a button without the focus says nothing of its caption")
            << Handler([](TwoButtons& t) { t.second.setCaption("Schluss"); }) << QStringList{};
    }

    // A screen reader hears nothing of a caption from the platform itself, so the run time tells
    // it, once a change is shown and only when the caption differs from the one shown before.
    void aCaptionIsNewsOnlyWhenItDiffersFromTheOneShown() {
        QFETCH(Handler, handler);
        QFETCH(QStringList, said);
        TwoButtons buttons;
        buttons.program.setPaced(false);
        QCOMPARE(buttons.saidDuring(handler), said);
    }

    // The first captions are read with the buttons, not told as news when the window opens.
    void noCaptionIsSaidWhenTheWindowOpens() {
        TwoButtons buttons;
        buttons.program.start(buttons.window);
        QCOMPARE(buttons.first.captionToShow(), false);
        QCOMPARE(buttons.spoken.str(), std::string());
    }

    // Pictures and labels are read, front to back; lines and shapes are decoration.
    void aScreenReaderReadsThePicturesAndLabelsFrontToBack() {
        std::ostringstream spoken;
        form::Program program(std::make_unique<form::HeadlessFace>(spoken));
        form::Form window({.name = "Form", .caption = "Form", .width = 3000, .height = 1500});
        form::Line line(window, {.name = "Linie", .x2 = 1500});
        form::Label label(window,
                          {.name = "Titel", .width = 600, .height = 150, .caption = "Titel"});
        form::Shape shape(window, {.name = "Block", .width = 300, .height = 300});
        form::Image image(window, {.name = "Bild",
                                   .width = 150,
                                   .height = 150,
                                   .picture = solidPicture(10, 10, form::black),
                                   .description = "Bild"});
        QCOMPARE(window.spokenFrontToBack(),
                 (std::vector<const form::DrawnControl*>{&label, &image}));
        window.stackFrontToBack({&image, &shape, &line, &label});
        QCOMPARE(window.spokenFrontToBack(),
                 (std::vector<const form::DrawnControl*>{&image, &label}));
    }
};

QTEST_GUILESS_MAIN(ShownRules)
#include "tst_shown_rules.moc"
