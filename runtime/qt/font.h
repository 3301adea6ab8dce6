// The forms' typeface at a size in points.
#pragma once

#include "label.h"

#include <QFont>

namespace form::qt {

// Sized in pixels (fontPixels), so that text keeps its size relative to the controls whatever the
// desktop's font resolution; high-DPI screens scale it with everything else.
QFont formFont(double points = defaultFontPoints);
QFont formFontOfPixels(int pixelSize);

} // namespace form::qt
