// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/large_panel_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace {

// Builds a small form of three number fields from a board shape and reads the edited numbers back
// as a new shape. The shape passed in is never changed, so the caller takes the result from
// shape() once the dialog is accepted. A field's range is set before its value, because a spin box
// clamps the value to the range it has at that moment.
QSpinBox* addSpinBox(QFormLayout& form, const QString& label, int least, int most, int value, const QString& suffix)
{
    auto* box = new QSpinBox;
    box->setRange(least, most);
    box->setValue(value);
    box->setSuffix(suffix);
    form.addRow(label, box);
    return box;
}

} // namespace

LargePanelDialog::LargePanelDialog(const FareBoardShape& shape, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("大型運賃表示器の設定"));
    auto* form = new QFormLayout(this);
    columns_ = addSpinBox(*form, QStringLiteral("1段の枠数"), FareBoardShape::kMinColumns, FareBoardShape::kMaxColumns,
                          shape.columns, QString());
    rows_ = addSpinBox(*form, QStringLiteral("段数"), FareBoardShape::kMinRows, FareBoardShape::kMaxRows, shape.rows,
                       QString());
    pageSeconds_ = addSpinBox(*form, QStringLiteral("ページの切り替え"), FareBoardShape::kMinPageSeconds,
                              FareBoardShape::kMaxPageSeconds, shape.pageSeconds, QStringLiteral(" 秒"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

FareBoardShape LargePanelDialog::shape() const
{
    // The order follows the members of FareBoardShape, rows before columns, although the form asks
    // for columns first.
    return {rows_->value(), columns_->value(), pageSeconds_->value()};
}
