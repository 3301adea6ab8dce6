// Which drawn controls a screen reader reads at all, as the run time decides for every face; when
// a caption is news for it is tst_face_contract.
#include "form.h"
#include "headless_face.h"
#include "image.h"
#include "label.h"
#include "line.h"
#include "program.h"
#include "shape.h"
#include "tests/solid_picture.h"

#include <QTest>

#include <memory>
#include <sstream>

class ShownRules final : public QObject {
    Q_OBJECT

private slots:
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
