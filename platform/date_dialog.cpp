// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/date_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QVBoxLayout>

// Puts a calendar above OK and Cancel and lets the dialog result tell whether the pick counts. The
// pick itself stays in the calendar, so selectedDate() returns a day even after Cancel, and a
// caller has to check the result first.
DateDialog::DateDialog(QDate start, QWidget* owner) : QDialog(owner), calendar_(new QCalendarWidget)
{
    setWindowTitle(QStringLiteral("日付の選択"));
    if (start.isValid())
        calendar_->setSelectedDate(start);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click on a day picks it, as OK would.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    // Gives the dialog ownership of the calendar and the button box, which were made without a
    // parent.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_);
    layout->addWidget(buttons);
}

QDate DateDialog::selectedDate() const
{
    return calendar_->selectedDate();
}
