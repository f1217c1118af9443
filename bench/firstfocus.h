// Ends a start-up benchmark's program at its first focus: the event loop quits right after the
// first WindowActivate has been handled.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

class QuitAtFirstFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};
