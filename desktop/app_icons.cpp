/*
 * Assembles a program's window icon at run time from raw RGBA pixels held in its Qt resources, one
 * pixmap for each size drawn.
 */
#include "app_icons.h"

#include "icon_set.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace icons {

QIcon applicationIcon(QStringView appId) {
    QIcon icon;
    for (int size : sizes) {
        // The sizes ascend, so the first one too large ends the loop.
        if (size > largestWindowIcon)
            break;
        const QByteArray pixels =
            QResource(QStringLiteral(":/icons/") + windowIconPath(appId, size)).uncompressedData();
        // A missing resource gives no bytes and fails here too; one bad size voids the whole icon.
        if (pixels.size() != size * size * windowIconBytesPerPixel)
            return {};
        // Converted, and so copied: the bytes are only lent to the image.
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size,
                           size * windowIconBytesPerPixel, QImage::Format_RGBA8888);
        icon.addPixmap(
            QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    }
    return icon;
}

} // namespace icons
