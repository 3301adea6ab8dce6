// What every face shows and tells of the same changes: a repaint that a handler holds is on the
// screen after its pump, a focused button's new caption is news for a screen reader once it is
// shown, and the drawn controls are painted as one reference picture. The same tables run on every
// face; where the keyboard focus goes is tst_focus_rules.
#include "form.h"
#include "program.h"
#include "tests/face_contract_forms.h"
#include "tests/face_under_test.h"
#include "tests/std_string.h"

#include <QDir>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

using namespace face_contract;

namespace {

// The window as the contract's checks read it.
form::Picture toPicture(const QImage& shown) {
    const QImage rgb = shown.convertToFormat(QImage::Format_RGB32);
    form::Picture picture{rgb.width(), rgb.height()};
    picture.pixels.reserve(std::size_t(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = rgb.pixel(x, y);
            picture.pixels.push_back({static_cast<std::uint8_t>(qRed(pixel)),
                                      static_cast<std::uint8_t>(qGreen(pixel)),
                                      static_cast<std::uint8_t>(qBlue(pixel))});
        }
    }
    return picture;
}

QStringList toQStringList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts)
        list.append(QString::fromStdString(text));
    return list;
}

} // namespace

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

    // The drawn controls are painted as the reference picture, pixel for pixel but for the
    // glyphs of the labels' text (painted_as_reference.h).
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
    QImage atPump;
    f.atPump = [&] { atPump = m_face->onScreen(f.window); };
    QVERIFY(start(program, f.window));

    m_face->pressAlt(f.window, 'V');

    QVERIFY(!atPump.isNull());
    QCOMPARE(f.differenceAtPump(toPicture(atPump)), std::string());
}

void TestFaceContract::aCaptionIsNewsOnlyWhenItDiffersFromTheOneShown_data() {
    QTest::addColumn<int>("which");
    for (std::size_t which = 0; which < newsCases().size(); ++which)
        QTest::newRow(newsCases()[which].row) << int(which);
}

void TestFaceContract::aCaptionIsNewsOnlyWhenItDiffersFromTheOneShown() {
    QFETCH(int, which);
    const NewsCase& news = newsCases()[std::size_t(which)];
    form::Program program(m_face->makeFace());
    NewsForm f;
    f.first.onClick([&] { news.action(f); });
    QVERIFY(start(program, f.window));
    QCOMPARE(QString::fromStdString(m_face->focusedName(f.window)), u"Erster"_qs);
    if (const QString whyNot = m_face->listen(); !whyNot.isEmpty())
        QSKIP(qPrintable(whyNot));

    m_face->pressSpace(f.window);

    QCOMPARE(m_face->told(f.window), toQStringList(news.told));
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

    const std::string difference =
        f.differenceFromReference(toPicture(shown), toPicture(reference));
    if (!difference.empty()) {
        // The picture seen, for a look where it differs.
        const QString seen = QDir::temp().filePath(
            QStringLiteral("face_contract_%1.png").arg(QCoreApplication::applicationName()));
        shown.save(seen);
        QFAIL(qPrintable(QString::fromStdString(difference) + u"; the window is in "_qs + seen));
    }
}

QTEST_MAIN(TestFaceContract)
#include "tst_face_contract.moc"
