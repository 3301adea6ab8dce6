// The face of a Qt Widgets program: a widget window for each form, Qt's event loop, its message
// boxes and a frame clock at the pace of the window's screen.
#pragma once

#include "face.h"
#include "qt_frame_clock.h"

#include <QApplication>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace form::qt {

class FormWindow;

class QtFace final : public Face {
public:
    // Runs on the given QApplication, which it owns, or on the one that runs already (a test's).
    // Qt's own texts are German from here on.
    explicit QtFace(std::unique_ptr<QApplication> application = nullptr);

    std::unique_ptr<FormView> viewFor(Form& form) override;
    FrameClock& frameClock() override { return m_frameClock; }

    void processEvents() override;
    int runEventLoop() override;
    void quitEventLoop() override;

    void showMessage(const std::string& title, const std::string& text) override;
    void showError(const std::string& title, const std::string& text) override;

private:
    std::unique_ptr<QApplication> m_application; // first: the rest needs it
    FrameClock m_frameClock;
    QTranslator m_qtTexts;
    QPointer<FormWindow> m_window; // of the form made last, in front of which errors are told
};

} // namespace form::qt
