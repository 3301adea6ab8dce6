// Exposes a form to assistive technology, the controls that it paints itself included.
#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace form {

class DrawnControl;
class Form;

// Makes Qt's accessibility ask FormAccessible for every form.
void installFormAccessibility();

class FormAccessible final : public QAccessibleWidget {
public:
    explicit FormAccessible(Form* form);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    Form* form() const;
    // The painted controls that say something, front to back.
    std::vector<const DrawnControl*> spokenControls() const;
};

class DrawnControlAccessible final : public QAccessibleInterface {
public:
    DrawnControlAccessible(Form* form, const DrawnControl* control);

    bool isValid() const override { return m_control != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    const DrawnControl* control() const { return m_control; }
    // Called while the control is being destroyed: from then on nothing asks it anything.
    void forgetControl() { m_control = nullptr; }

private:
    Form* m_form;
    const DrawnControl* m_control;
};

} // namespace form
