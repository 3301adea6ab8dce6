/*
 * Builds a program's icon from raw pixels in its resources, one pixmap for each size.
 */
#include "window_icon.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace form::qt {

QIcon windowIcon(QStringView programId) {
    QIcon icon;
    for (int size : windowIconSizes) {
        const QByteArray pixels =
            QResource(QStringLiteral(":/icons/") + windowIconPath(programId, size))
                .uncompressedData();
        // A missing resource yields no bytes and ends here too; size 16 needs 16 * 16 * 4 = 1024.
        // One misfit drops the sizes already added.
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

} // namespace form::qt
