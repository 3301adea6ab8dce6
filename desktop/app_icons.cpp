#include "app_icons.h"

#include "icon_set.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>

namespace icons {

QIcon applicationIcon(QStringView appId) {
    QIcon icon;
    for (int size : sizes) {
        if (size > largestWindowIcon)
            break;
        const QString file = QStringLiteral(":/icons/") + pngPath(appId, size);
        if (!QFile::exists(file))
            return {};
        // Read as the PNG it is: left to guess, the reader would first load every image format
        // plugin installed and ask each whether it reads PNG, and that at every start.
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace icons
