// A window's accessibility tree as a screen reader walks it: its children, found by role and name.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

#include <vector>

inline std::vector<QAccessibleInterface*> childrenOf(const QAccessibleInterface* parent) {
    std::vector<QAccessibleInterface*> children;
    for (int i = 0; i < parent->childCount(); ++i)
        children.push_back(parent->child(i));
    return children;
}

inline std::vector<QAccessibleInterface*>
childrenNamed(const QAccessibleInterface* parent, QAccessible::Role role, const QString& name) {
    std::vector<QAccessibleInterface*> found;
    for (QAccessibleInterface* child : childrenOf(parent)) {
        if (child && child->role() == role && child->text(QAccessible::Name) == name)
            found.push_back(child);
    }
    return found;
}

inline QAccessibleInterface* onlyChildNamed(const QAccessibleInterface* parent,
                                            QAccessible::Role role, const QString& name) {
    const auto found = childrenNamed(parent, role, name);
    return found.size() == 1 ? found.front() : nullptr;
}

// The tree can be walked both ways: each child knows its place and its parent, and there is no
// child past the last.
inline void verifyEveryChildKnowsItsIndexAndItsParent(QAccessibleInterface* tree) {
    QVERIFY(tree->childCount() > 0);
    for (int i = 0; i < tree->childCount(); ++i) {
        QAccessibleInterface* child = tree->child(i);
        QVERIFY2(child, qPrintable(QString::number(i)));
        QCOMPARE(tree->indexOfChild(child), i);
        QCOMPARE(child->parent(), tree);
    }
    QCOMPARE(tree->child(tree->childCount()), nullptr);
}

// The caption is read where it is drawn, at `pixels` of the window, and pointing at it there
// finds it, as a reader's mouse review does.
inline void verifyPointingAtTheCaptionFindsIt(QAccessibleInterface* tree, const QString& caption,
                                              const QWidget& window, const QRect& pixels) {
    QAccessibleInterface* label = onlyChildNamed(tree, QAccessible::StaticText, caption);
    QVERIFY(label);
    const QRect onScreen(window.mapToGlobal(pixels.topLeft()), pixels.size());
    QCOMPARE(label->rect(), onScreen);
    QCOMPARE(tree->childAt(onScreen.center().x(), onScreen.center().y()), label);
}
