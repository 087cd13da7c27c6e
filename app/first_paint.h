// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <functional>
#include <set>

// Runs `then` once each of the watched windows has painted its first frame,
// from the event loop after that paint: the moment a start-up is over for
// the user.
class FirstPaint final : public QObject {
public:
    FirstPaint(std::initializer_list<QWidget*> windows, std::function<void()> then) : then_(std::move(then))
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
            QMetaObject::invokeMethod(this, then_, Qt::QueuedConnection);
        return false;
    }

private:
    std::set<QObject*> waiting_;
    std::function<void()> then_;
};
