/*
 * Presents a form's real widgets and its painted controls to Qt's accessibility as one list of
 * children, widgets first. The factory gives each form window a FormAccessible, which asks the
 * form for its spoken controls anew at every call and gets their interfaces from the window. Those
 * interfaces read the control live until the window makes them forget it; from then on they answer
 * with empty values.
 */
#include "form_accessible.h"

#include "conversions.h"
#include "drawn_control.h"
#include "form.h"
#include "form_window.h"

#include <algorithm>

namespace form::qt {

namespace {

QAccessibleInterface* formAccessibleFactory(const QString&, QObject* object) {
    if (auto* window = qobject_cast<FormWindow*>(object))
        return new FormAccessible(window);
    // Null tells Qt that this factory does not serve the object, so that it tries others.
    return nullptr;
}

} // namespace

void installFormAccessibility() {
    // Taken out first, the factory is registered only once however often this runs.
    QAccessible::removeFactory(formAccessibleFactory);
    QAccessible::installFactory(formAccessibleFactory);
}

FormAccessible::FormAccessible(FormWindow* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

FormWindow* FormAccessible::formWindow() const {
    // The cast holds because the constructor accepts nothing but a FormWindow.
    return static_cast<FormWindow*>(widget());
}

std::vector<const DrawnControl*> FormAccessible::spokenControls() const {
    return formWindow()->form().spokenFrontToBack();
}

int FormAccessible::childCount() const {
    return QAccessibleWidget::childCount() + static_cast<int>(spokenControls().size());
}

QAccessibleInterface* FormAccessible::child(int index) const {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    const auto spoken = spokenControls();
    // Painted controls are numbered after the widgets: with 3 widgets and 2 spoken controls, index
    // 4 is spoken[1], and index 5 is past the end and gives null.
    const auto drawnIndex = static_cast<std::size_t>(index - widgets);
    return drawnIndex < spoken.size() ? formWindow()->accessibleInterfaceOf(spoken[drawnIndex])
                                      : nullptr;
}

// The inverse of child(), so both must count widgets first: with 3 widgets, spoken[1] is child 4.
// A control that is no longer spoken, or was forgotten, gives -1.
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
    // The point comes in screen coordinates, while the controls' bounds are relative to the
    // window. The list runs front to back, so the first hit is the control on top.
    const QPoint local = formWindow()->mapFromGlobal(QPoint(x, y));
    for (const DrawnControl* control : spokenControls()) {
        if (control->Visible() && toQRect(control->pixelBounds()).contains(local))
            return formWindow()->accessibleInterfaceOf(control);
    }
    return nullptr;
}

QWindow* FormPartAccessible::window() const {
    // The handle belongs to the top-level widget and is null until that has a native window.
    return m_window->window()->windowHandle();
}

QAccessibleInterface* FormPartAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(m_window);
}

DrawnControlAccessible::DrawnControlAccessible(FormWindow* window, const DrawnControl* control)
    : FormPartAccessible(window)
    , m_control(control) {}

QString DrawnControlAccessible::text(QAccessible::Text t) const {
    return m_control && t == QAccessible::Name ? toQString(m_control->accessibleName()) : QString();
}

QRect DrawnControlAccessible::rect() const {
    // Like a hidden widget, a hidden control takes no room, so pointing at its place finds it not.
    if (!m_control || !m_control->Visible() || !m_window->isVisible())
        return {};
    const QRect bounds = toQRect(m_control->pixelBounds());
    // Qt expects screen coordinates here; only the corner needs mapping, as the size stays the
    // same.
    return {m_window->mapToGlobal(bounds.topLeft()), bounds.size()};
}

QAccessible::Role DrawnControlAccessible::role() const {
    // A forgotten control counts as None and so ends as NoRole.
    switch (m_control ? m_control->accessibleRole() : AccessibleRole::None) {
    case AccessibleRole::StaticText:
        return QAccessible::StaticText;
    case AccessibleRole::Graphic:
        return QAccessible::Graphic;
    case AccessibleRole::None:
        break;
    }
    return QAccessible::NoRole;
}

QAccessible::State DrawnControlAccessible::state() const {
    QAccessible::State state;
    state.invisible = !m_control || !m_control->Visible() || !m_window->isVisible();
    state.readOnly = true;
    return state;
}

QString NoticeAccessible::text(QAccessible::Text t) const {
    // The notice travels as the object's name; other kinds of text stay empty.
    return t == QAccessible::Name ? m_text : QString();
}

QAccessible::State NoticeAccessible::state() const {
    QAccessible::State state;
    state.readOnly = true;
    return state;
}

} // namespace form::qt
