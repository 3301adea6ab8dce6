#include "font.h"

#include "units.h"

#include <QFontDatabase>
#include <QStringList>

#include <array>

namespace form::qt {

namespace {

// The classic dialog face, then the faces that stand in where it is missing: Liberation Sans has
// Arial's widths, narrow enough at the same size that every caption fits its control.
constexpr std::array<QStringView, 4> faces = {u"MS Sans Serif", u"Liberation Sans", u"Arimo",
                                              u"DejaVu Sans Condensed"};

// Asked for a face that is missing, Qt first has fontconfig list that face's fallbacks before it
// tries a substitute, which costs more than loading the face. QFontDatabase::hasFamily() would
// run every name through fontconfig as well; the styles come from Qt's own list.
QString installedFace() {
    for (QStringView face : faces) {
        if (!QFontDatabase::styles(face.toString()).isEmpty())
            return face.toString();
    }
    return faces.front().toString(); // left to fontconfig's fallbacks
}

} // namespace

QFont formFont(double points) {
    return formFontOfPixels(fontPixels(points));
}

QFont formFontOfPixels(int pixelSize) {
    QFont font(installedFace());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace form::qt
