// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operation/console_controller.h"

#include <QFrame>

#include <array>

class QLabel;
class QListWidget;
class QPushButton;

// A frame of the route entry, reporting double-clicks on its own background
// only: a double-click on a control inside it does not count.
class EntryFrame : public QFrame {
    Q_OBJECT

public:
    explicit EntryFrame(QWidget* parent);

    // Its reset button "リセット".
    QPushButton& Command1() const { return *command1_; }

signals:
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void addResetButton(const QRect& place);

private:
    QPushButton* command1_ = nullptr;
};

// Frame1(0): the route and the stop position picked digit by digit in lists.
class ListEntryFrame : public EntryFrame {
    Q_OBJECT

public:
    static constexpr int kRouteLists = 5;
    static constexpr int kStopLists = 3;

    explicit ListEntryFrame(QWidget* parent);

    QListWidget& List2(int index) const { return *list2_.at(static_cast<size_t>(index)); }
    QListWidget& List3(int index) const { return *list3_.at(static_cast<size_t>(index)); }

    // The selected digits of the route lists and of the stop lists, in order.
    QString routeText() const;
    QString stopText() const;

private:
    std::array<QListWidget*, kRouteLists> list2_{};
    std::array<QListWidget*, kStopLists> list3_{};
};

// Frame1(1): the keypad with its small display.
class KeypadFrame : public EntryFrame {
    Q_OBJECT

public:
    static constexpr int kKeys = ConsoleController::kKeys;
    static constexpr int kRouteKey = ConsoleController::kRouteKey;
    static constexpr int kStopKey = ConsoleController::kStopKey;
    static constexpr int kRouteDisplay = 0;
    static constexpr int kStopDisplay = 2;

    explicit KeypadFrame(QWidget* parent);

    // 0 the route display, 1 the dash between, 2 the stop display.
    QLabel& Label2(int index) const { return *label2_.at(static_cast<size_t>(index)); }
    QPushButton& CommandButton1(int index) const { return *commandButton1_.at(static_cast<size_t>(index)); }

private:
    std::array<QLabel*, 3> label2_{};
    std::array<QPushButton*, kKeys> commandButton1_{};
};
