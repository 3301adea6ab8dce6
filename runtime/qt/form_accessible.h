// Exposes a form to assistive technology, the controls that it paints itself included.
#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace form {
class DrawnControl;
}

namespace form::qt {

class FormWindow;

// Makes Qt's accessibility ask FormAccessible for every form's window.
void installFormAccessibility();

class FormAccessible final : public QAccessibleWidget {
public:
    explicit FormAccessible(FormWindow* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    FormWindow* formWindow() const;
    // The painted controls that say something, front to back.
    std::vector<const DrawnControl*> spokenControls() const;
};

// What the form shows of itself without a widget: a leaf of the form's tree, with no object.
class FormPartAccessible : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    explicit FormPartAccessible(FormWindow* window)
        : m_window(window) {}

    FormWindow* m_window;
};

class DrawnControlAccessible final : public FormPartAccessible {
public:
    DrawnControlAccessible(FormWindow* window, const DrawnControl* control);

    bool isValid() const override { return m_control != nullptr; }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    const DrawnControl* control() const { return m_control; }
    // Called while the control is being destroyed: from then on nothing asks it anything.
    void forgetControl() { m_control = nullptr; }

private:
    const DrawnControl* m_control;
};

// A text told to a screen reader wherever the focus is. Qt 6.4's bridge sends a change of name as
// a reference to the object, which Orca does not read out; what Orca does read at once is an object
// of the role Notification that comes into view, by its name. It asks for the name a little later,
// so each text keeps its own object until the form's ring of them comes round again.
class NoticeAccessible final : public FormPartAccessible {
public:
    explicit NoticeAccessible(FormWindow* window)
        : FormPartAccessible(window) {}

    bool isValid() const override { return true; }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;

    void setNotice(const QString& text) { m_text = text; }

private:
    QString m_text;
};

} // namespace form::qt
