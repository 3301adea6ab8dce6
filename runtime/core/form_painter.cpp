#include "form_painter.h"

#include "canvas.h"
#include "drawn_control.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "line.h"
#include "shape.h"

#include <algorithm>

namespace form {

namespace {

class ControlPainter final : public DrawnControlVisitor {
public:
    ControlPainter(Canvas& canvas, const Color& windowColour)
        : m_canvas(canvas)
        , m_windowColour(windowColour) {}

    void visit(const Image& image) override {
        // The picture is never stretched; what does not fit the control is cut off.
        const Picture& picture = image.picture();
        const PixelRect bounds = image.pixelBounds();
        const PixelRect shown{bounds.x, bounds.y, std::min(bounds.width, picture.width),
                              std::min(bounds.height, picture.height)};
        if (!shown.isEmpty())
            m_canvas.drawPicture(picture, shown);
    }

    void visit(const Label& label) override {
        const PixelRect bounds = label.pixelBounds();
        if (!label.transparent())
            m_canvas.fillRect(bounds, m_windowColour);
        m_canvas.drawText(label.Caption(), bounds,
                          {fontPixels(label.fontPoints()), label.alignment(), black});
    }

    void visit(const Line& line) override {
        m_canvas.drawLine({toPixels(line.X1()), toPixels(line.Y1())},
                          {toPixels(line.X2()), toPixels(line.Y2())}, black);
    }

    void visit(const Shape& shape) override {
        // A border of one black pixel round the fill.
        const PixelRect bounds = shape.pixelBounds();
        m_canvas.fillRect(bounds, black);
        m_canvas.fillRect({bounds.x + 1, bounds.y + 1, bounds.width - 2, bounds.height - 2},
                          shape.fill());
    }

private:
    Canvas& m_canvas;
    const Color m_windowColour;
};

} // namespace

void paintPlace(const Form& form, Canvas& canvas, const PixelRect& place) {
    if (place.isEmpty())
        return;
    const auto& frontToBack = form.drawnFrontToBack();
    const auto painted = [&place](const DrawnControl* control) {
        return control->Visible() && control->pixelBounds().intersects(place);
    };
    // A control paints only inside its pixel bounds, as the repaints of its moves rely on: where
    // all that are painted here lie inside the place, nothing needs cutting off at its edges, and
    // a canvas's clip has its cost (a browser's saves and restores its whole state).
    const bool cut =
        std::any_of(frontToBack.begin(), frontToBack.end(), [&](const DrawnControl* c) {
            return painted(c) && !place.contains(c->pixelBounds());
        });
    const Color windowColour = form.windowColour();
    if (cut)
        canvas.clip(place);
    canvas.fillRect(place, windowColour);
    ControlPainter painter(canvas, windowColour);
    for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it) {
        if (painted(*it))
            (*it)->accept(painter);
    }
    if (cut)
        canvas.unclip();
}

Repaints::Repaints(const Form& form)
    : m_form(form) {
    m_places.reserve(mostPlaces + 1);
}

void Repaints::open() {
    m_open = true;
    addWindow();
}

void Repaints::add(const PixelRect& place) {
    if (!m_open)
        return;
    // A control's old and new places overlap after a short move: painted as one, nothing is
    // painted twice. Places apart stay apart, so a far move paints only where the control was
    // and is.
    for (PixelRect& waiting : m_places) {
        if (waiting.intersects(place)) {
            waiting = waiting.united(place);
            return;
        }
    }
    m_places.push_back(place);
}

void Repaints::addWindow() {
    const PixelRect& area = m_form.clientArea();
    add({0, 0, area.width, area.height});
}

void Repaints::paint(Canvas& canvas) {
    if (m_places.size() > mostPlaces) {
        m_places.clear();
        addWindow();
    }
    for (const PixelRect& place : m_places)
        paintPlace(m_form, canvas, place);
    m_places.clear();
}

} // namespace form
