// Watches the paints of a form during a race: which of them show the cars at a new place, and
// which show them again where the last paint already had them.
#pragma once

#include "form.h"
#include "image.h"

#include <QObject>

#include <array>

namespace bench {

class PaintWatch final : public QObject {
public:
    using Cars = std::array<const form::Image*, 4>;

    PaintWatch(form::Form& window, Cars cars);
    Q_DISABLE_COPY_MOVE(PaintWatch)

    // Starts counting afresh; the place of the last paint is kept, so the next move is new.
    void resetCounts();
    // Lets events run until the form has painted once, as it does when it is first shown.
    bool waitForFirstPaint();

    int paints() const { return m_paints; }
    int newPositions() const { return m_newPositions; }
    // Paints over a car that showed no car at a new place: a move shown twice.
    int repeats() const { return m_repeats; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<float, 4> positions() const;

    Cars m_cars;
    std::array<float, 4> m_lastPainted{};
    int m_paints = 0;
    int m_newPositions = 0;
    int m_repeats = 0;
};

} // namespace bench
