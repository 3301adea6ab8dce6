#include "app_icons.h"

#include "icon_set.h"

#include <QFile>
#include <QSize>

namespace icons {

QIcon applicationIcon(QStringView appId) {
    QIcon icon;
    for (int size : sizes) {
        if (size > largestWindowIcon)
            break;
        const QString file = QStringLiteral(":/icons/") + pngPath(appId, size);
        if (!QFile::exists(file))
            return {};
        icon.addFile(file, QSize(size, size));
    }
    return icon;
}

} // namespace icons
