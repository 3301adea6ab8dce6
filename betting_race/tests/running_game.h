// Ovalo started on the real run time, unpaced, for a test to play like the players at the table.
#pragma once

#include "program.h"
#include "qt_access.h"
#include "qt_face.h"
#include "rennbahn.h"

#include <QList>
#include <QTest>

#include <array>

struct RunningGame {
    RunningGame() {
        program.setPaced(false);
        program.start(rennbahn.window);
    }
    Q_DISABLE_COPY_MOVE(RunningGame)

    // The program comes first: the window is made within it and goes before it.
    form::Program program{std::make_unique<form::qt::QtFace>()};
    ovalo::Rennbahn rennbahn;

    // Players and cars are numbered 1 to 4.
    form::Image& car(int k) { return *cars()[k - 1]; }
    form::TextBox& stake(int k) {
        return *std::array{&rennbahn.Einsatz1, &rennbahn.Einsatz2, &rennbahn.Einsatz3,
                           &rennbahn.Einsatz4}[k - 1];
    }
    form::TextBox& fortune(int k) {
        return *std::array{&rennbahn.Vermoegen1, &rennbahn.Vermoegen2, &rennbahn.Vermoegen3,
                           &rennbahn.Vermoegen4}[k - 1];
    }

    QList<float> positions() {
        QList<float> lefts;
        for (const form::Image* image : cars())
            lefts.append(image->Left());
        return lefts;
    }
    void placeCars(const QList<float>& lefts) {
        for (int k = 1; k <= 4; ++k)
            car(k).setLeft(lefts[k - 1]);
    }
    QStringList fortuneTexts() {
        QStringList texts;
        for (int k = 1; k <= 4; ++k)
            texts.append(form::qt::toQString(fortune(k).Text()));
        return texts;
    }

    void typeStakes(const QStringList& stakes) {
        for (int k = 1; k <= 4; ++k)
            QTest::keyClicks(form::qt::widgetOf(stake(k)), stakes[k - 1]);
    }
    static void click(form::CommandButton& button) {
        QTest::mouseClick(form::qt::widgetOf(button), Qt::LeftButton);
    }
    // The race runs inside the click, so it is over when this returns.
    void runRace() { click(rennbahn.StartRace); }
    void enterWinnings() { click(rennbahn.Eintragen); }

private:
    std::array<form::Image*, 4> cars() {
        return {&rennbahn.Car1, &rennbahn.Car2, &rennbahn.Car3, &rennbahn.Car4};
    }
};
