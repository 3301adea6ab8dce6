// The run time's rules on the Qt face: real key events, sent to the widget with the focus, the
// window as the screen has it, and the events that a screen reader receives.
#include "qt_access.h"
#include "qt_face.h"
#include "tests/accessibility_events.h"
#include "tests/face_under_test.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>

namespace {

class QtFaceUnderTest final : public FaceUnderTest {
public:
    std::unique_ptr<form::Face> makeFace() override {
        // The last program's actions that were never taken go with it.
        m_actions = std::make_unique<QObject>();
        return std::make_unique<form::qt::QtFace>();
    }

    // On an X server without a window manager nobody activates a window that opens: the user
    // does it, as a window manager would.
    bool waitUntilOpen(form::Form& form) override {
        QWidget* window = form::qt::windowOf(form);
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

    bool runUntil(const std::function<bool()>& condition) override {
        return QTest::qWaitFor(condition);
    }

    int runToEnd(form::Program& program, form::Form& form) override {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(cutOffStatus); });
        guard.start(std::chrono::seconds(20));
        return program.run(form);
    }

    void soon(std::function<void()> action) override {
        QTimer::singleShot(0, m_actions.get(), std::move(action));
    }

    void click(form::CommandButton& button) override {
        QTest::mouseClick(form::qt::widgetOf(button), Qt::LeftButton);
    }

    void closeWindow(form::Form& form) override { form::qt::windowOf(form)->close(); }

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

    // The screen's pixels rather than QWidget::grab(), which paints the window anew from the
    // controls' properties: it would show a change that was never put on the screen.
    QImage onScreen(const form::Form& form) override {
        const QWidget* window = form::qt::windowOf(form);
        return window->screen()->grabWindow(window->winId()).toImage();
    }

    QString listen() override {
        // The last recording ends before the next begins: each hands the handler back.
        m_events.reset();
        m_events = std::make_unique<AccessibilityEvents>();
        return accessibilityIsOn() ? QString() : QString::fromLatin1(accessibilityOff);
    }

    // The face tells its news as a notification shown with the news as its name.
    QStringList told(const form::Form&) const override {
        QStringList news;
        for (const AccessibilityEvents::Recorded& event : m_events->events()) {
            if (event.type == QAccessible::ObjectShow && event.about &&
                event.about->role() == QAccessible::Notification)
                news << event.name;
        }
        return news;
    }

private:
    // QTest delivers a key to any widget it is given: the user's reach the focused one.
    static QWidget* keyTarget(form::Form& form) {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused : form::qt::windowOf(form);
    }

    std::unique_ptr<AccessibilityEvents> m_events;
    // The context of the user's actions still to take.
    std::unique_ptr<QObject> m_actions;
};

} // namespace

std::unique_ptr<FaceUnderTest> makeFaceUnderTest() {
    return std::make_unique<QtFaceUnderTest>();
}
