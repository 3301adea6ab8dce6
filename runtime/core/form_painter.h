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
// worked out once a paint, for every place that it paints: painting moves none. The painter keeps
// its room from one paint to the next: a frame of a race allocates nothing, and a paint has
// nothing of its own to free should a call throw. In the browser every call made where something
// would have to be freed goes out through JavaScript to catch what it throws (emscripten's
// exceptions): a paint that held its room itself made some 45 such round trips a frame.
class PlacePainter final {
public:
    // Looks at the form as it is now, for the places painted until the next look.
    void look(const Form& form);
    void paint(Canvas& canvas, const PixelRect& place) const;

private:
    struct Layer {
        const DrawnControl* control;
        PixelRect reach;   // its pixel bounds
        PixelRect painted; // the pixels that it paints, inside its reach
    };

    Color m_windowColour;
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
    PlacePainter m_painter;
    std::vector<PixelRect> m_places;
    bool m_open = false;
};

} // namespace form
