// The app ids of both programs and where below an icon directory each of their icons lies, shared
// by the icon generator, the icons built into the programs and their test. desktop/CMakeLists.txt
// lists the same ids and sizes.
#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace icons {

inline constexpr QStringView ovaloId = u"de.rennspiele.Ovalo";
inline constexpr QStringView sprintaroId = u"de.rennspiele.Sprintaro";

// The square sizes of the PNG icons, in pixels.
inline constexpr std::array<int, 8> sizes = {16, 22, 24, 32, 48, 64, 128, 256};

// A window carries its icon at every size it has (on X11 as _NET_WM_ICON), decoded before the
// first frame; larger ones come from the icon theme through the desktop entry.
inline constexpr int largestWindowIcon = 64;

// The paths follow the hicolor theme, relative to share/icons or to the build tree's icons.
inline QString pngPath(QStringView appId, int size) {
    return QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(appId);
}

inline QString svgPath(QStringView appId) {
    return QStringLiteral("hicolor/scalable/apps/%1.svg").arg(appId);
}

// The window icons as the programs carry them: size × size pixels of four bytes (red, green, blue,
// alpha), top row first, nothing else. A PNG would be decoded at every start.
inline constexpr int windowIconBytesPerPixel = 4;

inline QString windowIconPath(QStringView appId, int size) {
    return QStringLiteral("window/%1x%1/%2.rgba").arg(size).arg(appId);
}

} // namespace icons
