// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

// A calendar to pick one day from, with OK and Cancel.
class DateDialog : public QDialog {
    Q_OBJECT

public:
    // Opens on `start`, or on today when `start` is not a valid date.
    explicit DateDialog(QDate start, QWidget* owner = nullptr);

    QDate selectedDate() const;
    QCalendarWidget& calendar() const { return *calendar_; }

private:
    QCalendarWidget* calendar_;
};
