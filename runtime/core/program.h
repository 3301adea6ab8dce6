// The program: runs one form, delivers its events one at a time, and owns what the handlers share.
#pragma once

#include "face.h"
#include "frame_clock.h"
#include "random_sequence.h"

#include <functional>
#include <memory>
#include <string>

namespace form {

class Form;
using Handler = std::function<void()>;

class Program final {
public:
    // One program at a time, on the face that its maker hands in.
    explicit Program(std::unique_ptr<Face> face);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // For the operations that handlers call, and for a form being made.
    static Program& current();

    Face& face() const { return *m_face; }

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
    FrameClock& frameClock() const { return m_face->frameClock(); }
    void pumpEvents();
    void showMessage(const std::string& text);

private:
    void runReportingErrors(const Handler& handler);
    void closeAndExit();
    std::string title() const;

    std::unique_ptr<Face> m_face;
    bool m_paced = true;
    bool m_ending = false;
    bool m_inEventLoop = false;
    int m_handlerDepth = 0;
    Form* m_form = nullptr;
    RandomSequence m_randomSequence;
};

// The operations that handlers call.
float nextRandom();
void seedFromClock();
// Runs every queued event (clicks, repaints) and returns; does not return when the program ends
// meanwhile.
void pumpEvents();
[[noreturn]] void endProgram();
// Tells the user something and waits for them to confirm.
void showMessage(const std::string& text);

} // namespace form
