// The core's values as Qt takes them: texts in UTF-8, rectangles of logical pixels, colours and
// pictures.
#pragma once

#include "picture.h"
#include "typed_text.h"
#include "units.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <string>

namespace form::qt {

inline QString toQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string fromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return {utf8.constData(), static_cast<std::size_t>(utf8.size())};
}

// What a text box keeps of a text typed into its widget.
inline QString keptOfTyped(const QString& typed) {
    return QString::fromStdU16String(
        form::keptOfTyped({reinterpret_cast<const char16_t*>(typed.utf16()),
                           static_cast<std::size_t>(typed.size())}));
}

inline QRect toQRect(const PixelRect& pixels) {
    return {pixels.x, pixels.y, pixels.width, pixels.height};
}

inline PixelRect fromQRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

inline QColor toQColor(const Color& color) {
    return {color.red, color.green, color.blue};
}

inline Color fromQColor(const QColor& color) {
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
}

// The picture's pixels in an image of its own; a null picture gives a null image.
QImage imageOf(const Picture& picture);

} // namespace form::qt
