/*
 * Keeps the drawn controls in a front-to-back list, paints them from the back, and hosts standard
 * widgets with their tab stops. Between beforeHandler and afterHandler, invalidate and
 * changeWidget queue their work until sendHeldChanges passes it to Qt; outside that bracket it
 * goes through at once. afterHandler then compares the tab stops with the state that beforeHandler
 * saved and moves the focus if needed. Widgets are to be placed before open, which sorts the tab
 * stops and chains them for Qt.
 */
#include "form.h"

#include "drawn_control.h"
#include "font.h"
#include "form_accessible.h"
#include "units.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>

#include <algorithm>

namespace form {

Form::Form(FormSpec spec)
    : m_program(Program::current())
    , m_clientArea(toPixels({spec.left, spec.top, spec.width, spec.height}))
    , m_backColor(spec.backColor) {
    setObjectName(spec.name);
    setWindowTitle(spec.caption);
    setFont(formFont());
    // The form paints its own colour: set in the palette, it would pass to the standard controls,
    // and the style would draw their edges and faces from it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Room for the old and new places of every control a handler moves between two frames.
    m_repaintsHeld.reserve(64);
    // Both reserves also act as limits: invalidate and changeWidget compare size with capacity, so
    // these lists never grow while a handler runs.
    m_widgetChangesHeld.reserve(16);
    resize(m_clientArea.size());
    for (QAccessible::Id& notice : m_notices)
        notice = QAccessible::registerAccessibleInterface(new NoticeAccessible(this));
}

Form::~Form() {
    for (const QAccessible::Id notice : m_notices)
        QAccessible::deleteAccessibleInterface(notice);
}

// The shortcut is a child of the form and goes with it, so the captured this stays valid.
void Form::onShortcut(const QKeySequence& keys, Handler handler) {
    auto* shortcut = new QShortcut(keys, this);
    QObject::connect(shortcut, &QShortcut::activated,
                     [this, handler = std::move(handler)] { m_program.raise(handler); });
}

void Form::addDrawn(DrawnControl* control) {
    m_frontToBack.push_back(control);
}

void Form::removeDrawn(DrawnControl* control) {
    std::erase(m_frontToBack, control);
    if (const auto it = m_accessibleIds.find(control); it != m_accessibleIds.end()) {
        // The control's own part is gone already; its interface must not call into it.
        static_cast<DrawnControlAccessible*>(QAccessible::accessibleInterface(it->second))
            ->forgetControl();
        QAccessible::deleteAccessibleInterface(it->second);
        m_accessibleIds.erase(it);
    }
}

QAccessibleInterface* Form::accessibleInterfaceOf(const DrawnControl* control) {
    // The interface is made on the first request and reused afterwards; 0 only holds the place
    // until its id is known.
    auto [it, inserted] = m_accessibleIds.try_emplace(control, 0);
    if (inserted)
        it->second =
            QAccessible::registerAccessibleInterface(new DrawnControlAccessible(this, control));
    return QAccessible::accessibleInterface(it->second);
}

void Form::announce(const DrawnControl* control, QAccessible::Event event) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent accessibleEvent(accessibleInterfaceOf(control), event);
    QAccessible::updateAccessibility(&accessibleEvent);
}

void Form::say(const QString& text) {
    if (!QAccessible::isActive() || text.isEmpty())
        return;
    QAccessibleInterface* notice = QAccessible::accessibleInterface(m_notices[m_nextNotice]);
    // Goes round the four notices: after index 3 comes (3 + 1) % 4 = 0.
    m_nextNotice = (m_nextNotice + 1) % m_notices.size();
    static_cast<NoticeAccessible*>(notice)->setNotice(text);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void Form::stackFrontToBack(std::initializer_list<const DrawnControl*> frontToBack) {
    Q_ASSERT(frontToBack.size() == m_frontToBack.size());
    const auto rank = [&](const DrawnControl* control) {
        return std::ranges::find(frontToBack, control) - frontToBack.begin();
    };
    std::ranges::stable_sort(m_frontToBack, {}, rank);
    update();
}

void Form::place(QWidget* widget, const QString& name, TwipsRect rect, int tabIndex) {
    widget->setObjectName(name);
    widget->setGeometry(toPixels(rect));
    widget->lower();
    if (tabIndex >= 0) {
        widget->setFocusPolicy(Qt::StrongFocus);
        m_tabStops.push_back({tabIndex, widget});
    } else {
        widget->setFocusPolicy(Qt::NoFocus);
    }
}

namespace {

// Asks isHidden rather than !isVisible, because a control that nobody hid is still not visible
// while its window is not shown, as before open calls show.
bool canTakeFocus(const QWidget* widget) {
    return widget->isEnabled() && !widget->isHidden();
}

} // namespace

void Form::invalidate(const QRect& pixels) {
    if (m_holding && m_repaintsHeld.size() < m_repaintsHeld.capacity())
        m_repaintsHeld.push_back(pixels);
    else
        update(pixels);
}

// A control already queued is not queued again, and one that finds the queue full is applied at
// once.
void Form::changeWidget(HeldChange* control) {
    if (!m_holding)
        control->applyHeldChange();
    else if (std::ranges::find(m_widgetChangesHeld, control) != m_widgetChangesHeld.end())
        return;
    else if (m_widgetChangesHeld.size() < m_widgetChangesHeld.capacity())
        m_widgetChangesHeld.push_back(control);
    else
        control->applyHeldChange();
}

void Form::sendHeldChanges() {
    for (HeldChange* control : m_widgetChangesHeld)
        control->applyHeldChange();
    m_widgetChangesHeld.clear();
    for (const QRect& pixels : m_repaintsHeld)
        update(pixels);
    // Clearing keeps the capacity, so the next handler fills the same storage again.
    m_repaintsHeld.clear();
}

void Form::beforeHandler() {
    m_holding = true;
    for (TabStop& stop : m_tabStops)
        stop.couldTakeFocus = canTakeFocus(stop.widget);
    m_focusBeforeHandler = focusWidget();
}

void Form::afterHandler() {
    // The held changes must go out before the focus is judged, because canTakeFocus reads the
    // widgets and not the data behind them.
    m_holding = false;
    sendHeldChanges();
    if (m_program.isEnding())
        return;
    // The flag outlives this handler: it stays set until some handler opens a control, even if
    // passFocusOnFrom moves the focus on meanwhile.
    if (m_focusBeforeHandler && !canTakeFocus(m_focusBeforeHandler))
        m_focusDisplaced = true;
    if (!m_focusDisplaced)
        return;
    // A stop counts as opened if it was closed at beforeHandler and is open now; the order set by
    // open makes the first match the lowest tab index.
    const auto opened = std::ranges::find_if(m_tabStops, [](const TabStop& stop) {
        return !stop.couldTakeFocus && canTakeFocus(stop.widget);
    });
    if (opened != m_tabStops.end()) {
        opened->widget->setFocus(Qt::OtherFocusReason);
        m_focusDisplaced = false;
    } else if (focusWidget() == this) {
        passFocusOnFrom(m_focusBeforeHandler);
    }
}

void Form::releaseFocus(QWidget* widget) {
    // Once the handler returns, Qt's own move to the next control is the right one.
    if (m_holding && widget->hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void Form::passFocusOnFrom(const QWidget* locked) {
    const auto from = std::ranges::find(m_tabStops, locked, &TabStop::widget);
    if (from == m_tabStops.end())
        return;
    // The tab stops after the locked one, then round from the first.
    const auto offset = from - m_tabStops.begin();
    // With three stops and the locked one at offset 1, the steps 1 and 2 try (1 + 1) % 3 = 2 and
    // (1 + 2) % 3 = 0. The locked stop itself is never tried, and if no other is open the focus
    // stays where it is.
    for (std::size_t step = 1; step < m_tabStops.size(); ++step) {
        QWidget* next =
            m_tabStops[(static_cast<std::size_t>(offset) + step) % m_tabStops.size()].widget;
        if (canTakeFocus(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void Form::raiseLoad() {
    if (m_onLoad)
        m_onLoad();
}

void Form::open() {
    // Sorting comes first because setTabOrder links neighbours in pairs; afterHandler and
    // passFocusOnFrom rely on the same order.
    std::ranges::sort(m_tabStops, {}, &TabStop::tabIndex);
    for (std::size_t i = 1; i < m_tabStops.size(); ++i)
        setTabOrder(m_tabStops[i - 1].widget, m_tabStops[i].widget);
    setGeometry(m_clientArea);
    show();
    const auto first = std::ranges::find_if(
        m_tabStops, [](const TabStop& stop) { return canTakeFocus(stop.widget); });
    if (first != m_tabStops.end())
        first->widget->setFocus(Qt::OtherFocusReason);
}

QColor Form::backColor() const {
    return m_backColor.value_or(palette().color(QPalette::Window));
}

void Form::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), backColor());
    // Runs from the back of the list to its front, so that nearer controls paint over farther
    // ones.
    for (auto it = m_frontToBack.rbegin(); it != m_frontToBack.rend(); ++it) {
        const DrawnControl& control = **it;
        if (control.Visible() && event->region().intersects(control.pixelBounds()))
            control.paint(painter);
    }
}

void Form::closeEvent(QCloseEvent* event) {
    m_program.end();
    event->accept();
}

} // namespace form
