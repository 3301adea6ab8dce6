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
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        });
        m_timer.start(0);
    }
    Q_DISABLE_COPY_MOVE(MessageCatcher)

    const QStringList& texts() const { return m_texts; }

private:
    QTimer m_timer;
    QStringList m_texts;
};
