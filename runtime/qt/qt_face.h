// The face of a Qt Widgets program: a widget window for each form, Qt's event loop, its message
// boxes and a frame clock at the pace of the window's screen.
#pragma once

#include "face.h"
#include "qt_frame_clock.h"

#include <QPointer>
#include <QTranslator>

namespace form::qt {

class FormWindow;

class QtFace final : public Face {
public:
    // Needs a QApplication. Qt's own texts are German from here on.
    QtFace();

    std::unique_ptr<FormView> viewFor(Form& form) override;
    FrameClock& frameClock() override { return m_frameClock; }

    void processEvents() override;
    int runEventLoop() override;
    void quitEventLoop() override;

    void showMessage(const std::string& title, const std::string& text) override;
    void showError(const std::string& title, const std::string& text) override;

private:
    FrameClock m_frameClock;
    QTranslator m_qtTexts;
    QPointer<FormWindow> m_window; // of the form made last, in front of which errors are told
};

} // namespace form::qt
