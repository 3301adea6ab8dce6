// A fresh start of Sprintaro for one test: its own program, so its own random sequence.
#pragma once

#include "form1.h"
#include "program.h"
#include "qt_access.h"
#include "qt_face.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QTest>

#include <array>

// QCOMPARE holds floats equal within a relative 1e-5, hundredths of a twip on the track, while
// positions have to match to the last bit.
#define COMPARE_TWIPS(actual, expected)                                                            \
    QVERIFY2(static_cast<float>(actual) == static_cast<float>(expected),                           \
             qPrintable(QStringLiteral("%1 is not %2")                                             \
                            .arg(static_cast<double>(actual), 0, 'g', 9)                           \
                            .arg(static_cast<double>(expected), 0, 'g', 9)))

struct Sprintaro {
    // The program first, so that it outlives the form's timers.
    form::Program program{std::make_unique<form::qt::QtFace>()};
    sprintaro::Form1 f;

    // Full speed: a timer of 1 ms ticks as often as the machine allows, not once a frame.
    Sprintaro() { program.setPaced(false); }

    // Shows the window and waits until it has the focus, as at a real start.
    bool start() {
        program.start(f.window);
        return QTest::qWaitForWindowActive(form::qt::windowOf(f.window));
    }

    std::array<form::Image*, 4> cars() { return {&f.Auto1, &f.Auto2, &f.Auto3, &f.Auto4}; }

    int enabledTimers() const {
        return int(f.Timer.Enabled()) + int(f.Zieleinfahrt.Enabled()) +
               int(f.Siegerehrung.Enabled());
    }

    // Lets the run time deliver its events, timer ticks included, until the condition holds.
    // QTest::qWaitFor would sleep between rounds and so slow a 1 ms timer to a tick in 10 ms.
    template <typename Condition> static bool runUntil(Condition condition) {
        const QDeadlineTimer deadline(10000);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents();
        }
        return true;
    }

    // Counts down with three clicks on the start button, as a player does.
    void clickThroughTheCountdown() {
        for (int click = 0; click < 3; ++click)
            QTest::mouseClick(form::qt::widgetOf(f.B_Start), Qt::LeftButton);
    }

    // Lets the race run until the start button is free again, at the end of the ceremony.
    bool runUntilTheStartButtonIsFree() {
        return runUntil([this] { return f.B_Start.Enabled(); });
    }

    QImage grab() {
        return form::qt::windowOf(f.window)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};
