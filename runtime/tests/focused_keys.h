// Keys sent to the widget that has the focus, once it is the one the player means.
#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

// The object name of the widget with the focus, or "nothing" where no widget has it.
inline QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("nothing");
}

// The focus is on the expected widget; a failure names both widgets.
#define COMPARE_FOCUS(expected) QCOMPARE(focusName(), (expected)->objectName())

// Sends keys to the widget with the focus once it is the one expected: QTest would deliver them
// to any widget, focused or not.
#define PRESS_ON(expected, key)                                                                    \
    do {                                                                                           \
        COMPARE_FOCUS(expected);                                                                   \
        QTest::keyClick(QApplication::focusWidget(), key);                                         \
    } while (false)
#define TYPE_INTO(expected, text)                                                                  \
    do {                                                                                           \
        COMPARE_FOCUS(expected);                                                                   \
        QTest::keyClicks(QApplication::focusWidget(), text);                                       \
    } while (false)
