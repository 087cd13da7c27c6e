#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <set>

// Ends the application once each of the watched windows has painted its
// first frame: the moment a start-up is over for the user.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(std::initializer_list<QWidget*> windows)
    {
        for (QWidget* window : windows) {
            waiting_.insert(window);
            window->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && waiting_.erase(watched) == 1 && waiting_.empty())
            // exit(), not quit(): quit() first asks every window to close.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        return false;
    }

private:
    std::set<QObject*> waiting_;
};
