// The focus rules' user on the Qt face: real key events, sent to the widget with the focus.
#include "qt_access.h"
#include "qt_face.h"
#include "tests/face_under_test.h"

#include <QApplication>
#include <QTest>

namespace {

class QtFaceUnderTest final : public FaceUnderTest {
public:
    std::unique_ptr<form::Face> makeFace() override { return std::make_unique<form::qt::QtFace>(); }

    bool waitUntilOpen(form::Form& form) override {
        return QTest::qWaitForWindowActive(form::qt::windowOf(form));
    }

    bool runUntil(const std::function<bool()>& condition) override {
        return QTest::qWaitFor(condition);
    }

    void pressTab(form::Form& form, form::TabDirection direction) override {
        QTest::keyClick(keyTarget(form), Qt::Key_Tab,
                        direction == form::TabDirection::Backwards ? Qt::ShiftModifier
                                                                   : Qt::NoModifier);
    }

    void pressSpace(form::Form& form) override { QTest::keyClick(keyTarget(form), Qt::Key_Space); }

    void pressAlt(form::Form& form, char letter) override {
        QTest::keyClick(keyTarget(form), letter, Qt::AltModifier);
    }

    std::string focusedName(const form::Form& form) const override {
        const QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return "nichts";
        if (focused == form::qt::windowOf(form))
            return "Fenster";
        return form::qt::fromQString(focused->objectName());
    }

private:
    // QTest delivers a key to any widget it is given: the user's reach the focused one.
    static QWidget* keyTarget(form::Form& form) {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused : form::qt::windowOf(form);
    }
};

} // namespace

std::unique_ptr<FaceUnderTest> makeFaceUnderTest() {
    return std::make_unique<QtFaceUnderTest>();
}
