#include "form_accessible.h"

#include "drawn_control.h"
#include "form.h"

#include <algorithm>

namespace form {

namespace {

QAccessibleInterface* formAccessibleFactory(const QString&, QObject* object) {
    if (auto* form = qobject_cast<Form*>(object))
        return new FormAccessible(form);
    return nullptr;
}

} // namespace

void installFormAccessibility() {
    QAccessible::removeFactory(formAccessibleFactory);
    QAccessible::installFactory(formAccessibleFactory);
}

FormAccessible::FormAccessible(Form* form)
    : QAccessibleWidget(form, QAccessible::Window) {}

Form* FormAccessible::form() const {
    return static_cast<Form*>(widget());
}

std::vector<const DrawnControl*> FormAccessible::spokenControls() const {
    std::vector<const DrawnControl*> spoken;
    for (const DrawnControl* control : form()->drawnFrontToBack()) {
        if (control->accessibleRole() != QAccessible::NoRole)
            spoken.push_back(control);
    }
    return spoken;
}

int FormAccessible::childCount() const {
    return QAccessibleWidget::childCount() + static_cast<int>(spokenControls().size());
}

QAccessibleInterface* FormAccessible::child(int index) const {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    const auto spoken = spokenControls();
    const auto drawnIndex = static_cast<std::size_t>(index - widgets);
    return drawnIndex < spoken.size() ? form()->accessibleInterfaceOf(spoken[drawnIndex]) : nullptr;
}

int FormAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* drawn = dynamic_cast<const DrawnControlAccessible*>(child);
    if (!drawn)
        return QAccessibleWidget::indexOfChild(child);
    const auto spoken = spokenControls();
    const auto it = std::ranges::find(spoken, drawn->control());
    return it == spoken.end()
               ? -1
               : QAccessibleWidget::childCount() + static_cast<int>(it - spoken.begin());
}

QAccessibleInterface* FormAccessible::childAt(int x, int y) const {
    if (QAccessibleInterface* widgetChild = QAccessibleWidget::childAt(x, y))
        return widgetChild;
    const QPoint local = form()->mapFromGlobal(QPoint(x, y));
    for (const DrawnControl* control : spokenControls()) {
        if (control->Visible() && control->pixelBounds().contains(local))
            return form()->accessibleInterfaceOf(control);
    }
    return nullptr;
}

QWindow* FormPartAccessible::window() const {
    return m_form->window()->windowHandle();
}

QAccessibleInterface* FormPartAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(m_form);
}

DrawnControlAccessible::DrawnControlAccessible(Form* form, const DrawnControl* control)
    : FormPartAccessible(form)
    , m_control(control) {}

QString DrawnControlAccessible::text(QAccessible::Text t) const {
    return m_control && t == QAccessible::Name ? m_control->accessibleName() : QString();
}

QRect DrawnControlAccessible::rect() const {
    // Like a hidden widget, a hidden control takes no room, so pointing at its place finds it not.
    if (!m_control || !m_control->Visible() || !m_form->isVisible())
        return {};
    const QRect bounds = m_control->pixelBounds();
    return {m_form->mapToGlobal(bounds.topLeft()), bounds.size()};
}

QAccessible::Role DrawnControlAccessible::role() const {
    return m_control ? m_control->accessibleRole() : QAccessible::NoRole;
}

QAccessible::State DrawnControlAccessible::state() const {
    QAccessible::State state;
    state.invisible = !m_control || !m_control->Visible() || !m_form->isVisible();
    state.readOnly = true;
    return state;
}

QString NoticeAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? m_text : QString();
}

QAccessible::State NoticeAccessible::state() const {
    QAccessible::State state;
    state.readOnly = true;
    return state;
}

} // namespace form
