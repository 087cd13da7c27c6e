// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/fare_board.h"

#include <QDialog>

class QSpinBox;

// The large panel's own preferences: places in a row, rows, and the seconds
// a page shows when a stop's tickets do not fit.
class LargePanelDialog final : public QDialog {
    Q_OBJECT

public:
    LargePanelDialog(const FareBoardShape& shape, QWidget* parent = nullptr);

    FareBoardShape shape() const;
    QSpinBox& columns() const { return *columns_; }
    QSpinBox& rows() const { return *rows_; }
    QSpinBox& pageSeconds() const { return *pageSeconds_; }

private:
    QSpinBox* columns_;
    QSpinBox* rows_;
    QSpinBox* pageSeconds_;
};
