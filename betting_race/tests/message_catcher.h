// Answers the run time's message boxes as a player would, and keeps what they said.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

class MessageCatcher final {
public:
    MessageCatcher() {
        // A message box waits in an event loop of its own; the timer runs inside that loop.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->buttons().isEmpty())
                return;
            m_texts.append(box->text());
            for (const QAbstractButton* button : box->buttons())
                m_buttons.append(button->text());
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        });
        m_timer.start(0);
    }
    Q_DISABLE_COPY_MOVE(MessageCatcher)

    const QStringList& texts() const { return m_texts; }
    // The captions of the buttons of every box, one box after the other.
    const QStringList& buttons() const { return m_buttons; }

private:
    QTimer m_timer;
    QStringList m_texts;
    QStringList m_buttons;
};
