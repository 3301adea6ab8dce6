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

// The picture is never stretched; what does not fit the control is cut off.
PixelRect shownOfPicture(const Image& image) {
    const Picture& picture = image.picture();
    const PixelRect bounds = image.pixelBounds();
    return {bounds.x, bounds.y, std::min(bounds.width, picture.width),
            std::min(bounds.height, picture.height)};
}

// The pixels that a control paints, all inside its pixel bounds, as the repaints of its moves
// rely on; none for a transparent label without a caption.
class PaintedPixels final : public DrawnControlVisitor {
public:
    PixelRect rect;

    void visit(const Image& image) override { rect = shownOfPicture(image); }
    void visit(const Label& label) override {
        rect = label.transparent() && label.Caption().empty() ? PixelRect{} : label.pixelBounds();
    }
    void visit(const Line& line) override { rect = line.pixelBounds(); }
    void visit(const Shape& shape) override { rect = shape.pixelBounds(); }
};

PixelRect paintedPixels(const DrawnControl& control) {
    PaintedPixels painted;
    control.accept(painted);
    return painted.rect;
}

class ControlPainter final : public DrawnControlVisitor {
public:
    ControlPainter(Canvas& canvas, const Color& windowColour)
        : m_canvas(canvas)
        , m_windowColour(windowColour) {}

    void visit(const Image& image) override {
        const PixelRect shown = shownOfPicture(image);
        if (!shown.isEmpty())
            m_canvas.drawPicture(image.picture(), shown);
    }

    void visit(const Label& label) override {
        const PixelRect bounds = label.pixelBounds();
        if (!label.transparent())
            m_canvas.fillRect(bounds, m_windowColour);
        if (!label.Caption().empty())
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
        // The fill is inset by one pixel on each side: a shape of 10 by 10 gets 8 by 8 of fill.
        m_canvas.fillRect(bounds, black);
        m_canvas.fillRect({bounds.x + 1, bounds.y + 1, bounds.width - 2, bounds.height - 2},
                          shape.fill());
    }

private:
    Canvas& m_canvas;
    const Color m_windowColour;
};

} // namespace

void PlacePainter::look(const Form& form) {
    m_windowColour = form.windowColour();
    m_backToFront.clear();
    const auto& frontToBack = form.drawnFrontToBack();
    for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it) {
        if ((*it)->Visible())
            m_backToFront.push_back({*it, (*it)->pixelBounds(), paintedPixels(**it)});
    }
}

void PlacePainter::paint(Canvas& canvas, const PixelRect& place) const {
    if (place.isEmpty())
        return;
    // Where every control painted here paints inside the place, nothing needs cutting off at
    // its edges, and a canvas's clip has its cost (a browser's saves and restores its whole state).
    const bool cut =
        std::any_of(m_backToFront.begin(), m_backToFront.end(), [&place](const Layer& layer) {
            return layer.painted.intersects(place) && !place.contains(layer.painted);
        });
    if (cut)
        canvas.clip(place);
    canvas.fillRect(place, m_windowColour);
    ControlPainter painter(canvas, m_windowColour);
    for (const Layer& layer : m_backToFront) {
        if (layer.reach.intersects(place))
            layer.control->accept(painter);
    }
    if (cut)
        canvas.unclip();
}

Repaints::Repaints(const Form& form)
    : m_form(form) {
    m_places.reserve(mostPlaces + 1);
}

void Repaints::open() {
    // Set first, since add ignores every place until then, the whole window included.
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
    if (m_places.empty())
        return;
    m_painter.look(m_form);
    for (const PixelRect& place : m_places)
        m_painter.paint(canvas, place);
    m_places.clear();
}

} // namespace form
