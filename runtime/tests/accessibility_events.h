// What the run time tells assistive technology, recorded, and whether the platform tells it at all.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QGuiApplication>
#include <QObject>
#include <QString>
#include <QTest>

#include <algorithm>
#include <vector>

// Records what the run time tells assistive technology while it lives, and tells Qt that a
// reader listens; the handler and the state before are restored at its end. Whether Qt sends
// events at all is the platform's affair: see accessibilityIsOn().
class AccessibilityEvents final {
public:
    AccessibilityEvents() {
        s_recording = this;
        m_previous = QAccessible::installUpdateHandler(&record);
        QAccessible::setActive(true);
    }
    ~AccessibilityEvents() {
        QAccessible::setActive(m_wasActive);
        QAccessible::installUpdateHandler(m_previous);
        s_recording = nullptr;
    }
    Q_DISABLE_COPY_MOVE(AccessibilityEvents)

    struct Recorded {
        QAccessible::Event type;
        const QObject* object;       // the widget the event is about, if it is about one
        QAccessibleInterface* about; // for the painted controls, which have no object
        QString name;                // what such a control was called when the event was sent
    };
    const std::vector<Recorded>& events() const { return m_events; }

    // Whether an event of the type was sent about the widget.
    bool sent(QAccessible::Event type, const QObject* about) const {
        return std::ranges::any_of(m_events, [&](const Recorded& event) {
            return event.type == type && event.object == about;
        });
    }

private:
    static void record(QAccessibleEvent* event) {
        // Widgets are left alone: asking for their interface here could make one for a widget
        // that is being destroyed.
        const QObject* object = event->object();
        QAccessibleInterface* about = object ? nullptr : event->accessibleInterface();
        s_recording->m_events.push_back(
            {event->type(), object, about, about ? about->text(QAccessible::Name) : QString()});
    }

    static inline AccessibilityEvents* s_recording = nullptr;
    bool m_wasActive = QAccessible::isActive();
    QAccessible::UpdateHandler m_previous = nullptr;
    std::vector<Recorded> m_events;
};

// Whether the platform's accessibility is on, as when a screen reader listens: Qt sends no event
// while it is off. On xcb the bridge to AT-SPI turns it on once it has reached the accessibility
// bus (with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 or a screen reader running); the offscreen platform
// of Qt 6.4 keeps it off, whatever QAccessible::setActive says.
inline bool accessibilityIsOn() {
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return QAccessible::isActive();
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000);
}

inline constexpr char accessibilityOff[] =
    "Qt sends no accessibility events on this platform; run on xcb "
    "with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and an AT-SPI bus";
