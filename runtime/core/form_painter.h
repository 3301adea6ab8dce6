// How a form paints its drawn controls on a canvas, and which places of it wait to be painted.
#pragma once

#include "units.h"

#include <vector>

namespace form {

class Canvas;
class DrawnControl;
class Form;

// Paints places of the window anew, each its colour, then the visible drawn controls that reach
// into it, from the back to the front. Which controls are visible and the pixels of each are
// worked out once, as the painter is made, for every place that it paints: painting moves none.
class PlacePainter final {
public:
    PlacePainter(const Form& form, Canvas& canvas);

    void paint(const PixelRect& place);

private:
    struct Layer {
        const DrawnControl* control;
        PixelRect reach;   // its pixel bounds
        PixelRect painted; // the pixels that it paints, inside its reach
    };

    Canvas& m_canvas;
    const Color m_windowColour;
    std::vector<Layer> m_backToFront;
};

// The places that wait to be painted, for a face that paints when the run time has shown its
// changes (a pump, the end of a handler) rather than when its platform asks. Nothing waits before
// the window opens, and opening paints all of it.
class Repaints final {
public:
    explicit Repaints(const Form& form);

    void open();
    void add(const PixelRect& place);
    void addWindow();
    // Paints every waiting place and forgets them.
    void paint(Canvas& canvas);

    // More places than this cost more painted one by one than the whole window at once.
    static constexpr std::size_t mostPlaces = 32;

private:
    const Form& m_form;
    std::vector<PixelRect> m_places;
    bool m_open = false;
};

} // namespace form
