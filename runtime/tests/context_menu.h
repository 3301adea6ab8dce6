// The entries of the menu that a right click opens on a widget, read from the open menu.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// Opens the widget's context menu at its centre, reads the entries (separators left out) and
// closes it. Some widgets run their menu in a loop of their own and some only pop it up, so the
// menu is read from within that loop as well as after the event.
inline QStringList contextMenuEntries(QWidget* widget) {
    QStringList entries;
    bool read = false;
    const auto readAndClose = [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || read)
            return;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                entries.append(action->text());
        read = true;
        menu->close();
    };
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, readAndClose);
    reader.start(0);
    const QPoint centre = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &event);
    readAndClose();
    return entries;
}
