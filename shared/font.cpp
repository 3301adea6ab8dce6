/*
 * Builds fonts from point sizes by way of twips, sized in pixels.
 */
#include "font.h"

#include "units.h"

namespace form {

QFont formFont(double points) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(toPixels(points * twipsPerPoint));
    return font;
}

} // namespace form
