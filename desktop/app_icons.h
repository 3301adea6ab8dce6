// The programs' icons built into the programs, for their windows.
#pragma once

#include <QIcon>
#include <QStringView>

namespace icons {

// The window icon of the program with the app id given (icons::ovaloId or icons::sprintaroId) at
// every size drawn for it up to largestWindowIcon; a null icon for any other id. Needs a
// QGuiApplication.
QIcon applicationIcon(QStringView appId);

} // namespace icons
