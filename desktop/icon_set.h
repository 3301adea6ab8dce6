// Where below an icon directory each icon of a program lies, and the sprites that icons are drawn
// from, shared by the icon generator and its test. The window icons' sizes and layout are the
// face's (window_icon.h), which reads them back from the program.
#pragma once

#include "conversions.h"
#include "sprite_icon.h"
#include "window_icon.h"

#include <QImage>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace icons {

// The square sizes of the PNG icons, in pixels; the window icons are the smaller ones.
inline constexpr std::array<int, 8> sizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The paths follow the hicolor theme, relative to share/icons or to the build tree's icons.
inline QString pngPath(QStringView appId, int size) {
    return QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(appId);
}

inline QString svgPath(QStringView appId) {
    return QStringLiteral("hicolor/scalable/apps/%1.svg").arg(appId);
}

// The sprite that a game names for its icon (add_game's ICON): "car1" to "car4" or "flag".
inline std::optional<QImage> spriteNamed(QStringView name) {
    if (const form::Picture* sprite = sprites::spriteNamed(name.toString().toStdString()))
        return form::qt::imageOf(*sprite);
    return std::nullopt;
}

} // namespace icons
