// The run time's canvas on a QPainter of a form's window.
#pragma once

#include "canvas.h"

#include <QPainter>

namespace form::qt {

class FormWindow;

class QtCanvas final : public Canvas {
public:
    // The window keeps the pictures and fonts, made once, while its controls last.
    QtCanvas(FormWindow& window, QPainter& painter)
        : m_window(window)
        , m_painter(painter) {}

    void clip(const PixelRect& place) override;
    void unclip() override;
    void fillRect(const PixelRect& rect, const Color& colour) override;
    void drawPicture(const Picture& picture, const PixelRect& rect) override;
    void drawText(const std::string& text, const PixelRect& box, const TextStyle& style) override;
    void drawLine(const PixelPoint& from, const PixelPoint& to, const Color& colour) override;

private:
    FormWindow& m_window;
    QPainter& m_painter;
};

} // namespace form::qt
