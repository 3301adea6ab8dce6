// The program: runs one form, delivers its events one at a time, and owns what the handlers share.
#pragma once

#include "frame_clock.h"
#include "random_sequence.h"

#include <QTranslator>
#include <QtGlobal>

#include <functional>

namespace form {

class Form;
using Handler = std::function<void()>;

class Program final {
public:
    // Needs a QApplication; one program at a time. Qt's own texts are German from here on.
    Program();
    ~Program();
    Q_DISABLE_COPY_MOVE(Program)

    // For the operations that handlers call, and for a form being made.
    static Program& current();

    // Raises Load, then shows the form with the focus on its first control.
    void start(Form& form);
    // Starts the form and runs the event loop until the program ends; the exit status.
    int run(Form& form);

    // Paced, a timer shorter than a frame ticks once a frame and a pump returns once its frame is
    // on screen, so that every move is seen. Unpaced, both run as fast as the machine allows.
    void setPaced(bool paced);

    // Runs one handler to its end. A run-time error in it is reported and ends the program.
    void raise(const Handler& handler);

    // Ends the program from anywhere, also from a handler run inside a pump.
    void end();
    bool isEnding() const { return m_ending; }

    RandomSequence& randomSequence() { return m_randomSequence; }
    FrameClock& frameClock() { return m_frameClock; }
    void pumpEvents();
    void showMessage(const QString& text);

private:
    void runReportingErrors(const Handler& handler);
    void closeAndExit();

    bool m_paced = true;
    bool m_ending = false;
    bool m_inEventLoop = false;
    int m_handlerDepth = 0;
    Form* m_form = nullptr;
    RandomSequence m_randomSequence;
    FrameClock m_frameClock;
    QTranslator m_qtTexts;
};

// The operations that handlers call.
float nextRandom();
void seedFromClock();
// Runs every queued event (clicks, repaints) and returns; does not return when the program ends
// meanwhile.
void pumpEvents();
[[noreturn]] void endProgram();
// Tells the user something and waits for them to confirm.
void showMessage(const QString& text);

} // namespace form
