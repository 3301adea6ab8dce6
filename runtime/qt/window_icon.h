// A program's window icon, built into the program as raw pixels at every size a window carries.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringView>

#include <array>

namespace form::qt {

// A window carries its icon at every size it has (on X11 as _NET_WM_ICON), decoded before the
// first frame; larger ones come from the icon theme through the desktop entry.
inline constexpr std::array<int, 6> windowIconSizes = {16, 22, 24, 32, 48, 64};

// Each size as the program carries it: size × size pixels of four bytes (red, green, blue,
// alpha), top row first, nothing else. A PNG would be decoded at every start.
inline constexpr int windowIconBytesPerPixel = 4;

// Where one size lies, relative to the folder of the drawn icons, and below :/icons/ in the
// program's resources.
inline QString windowIconPath(QStringView programId, int size) {
    return QStringLiteral("window/%1x%1/%2.rgba").arg(size).arg(programId);
}

// The window icon of the program with the id given (ProgramIdentity::id) at every size of
// windowIconSizes; a null icon where the program carries none. Needs a QGuiApplication.
QIcon windowIcon(QStringView programId);

} // namespace form::qt
