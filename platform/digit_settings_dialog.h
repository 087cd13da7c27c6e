// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/degit_text.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QSpinBox;

// Draws a digit showing `value` under `rules`, for the dialog's preview.
using DigitPreview = std::function<QImage(const QVariant& value, const DegitRules& rules)>;

struct DigitSettings {
    qint16 zeroMode;
    qint16 shift;
    qint16 fillZero;
};

// Lets the user choose the zero rule, the shift and the zero fill of a
// digit control of `keta` cells, with a live preview of a sample value.
class DigitSettingsDialog : public QDialog {
    Q_OBJECT

public:
    DigitSettingsDialog(qint16 keta, const DigitSettings& settings, DigitPreview preview, QWidget* owner = nullptr);

    // The values shown now; a zero rule outside the four choices stays as it
    // came until the user picks one.
    DigitSettings settings() const;

private:
    void updatePreview();

    qint16 keta_;
    qint16 givenZeroMode_;
    DigitPreview preview_;
    QButtonGroup* zeroModes_;
    QSpinBox* shift_;
    QSpinBox* fillZero_;
    QLineEdit* sample_;
    QLabel* previewLabel_;
};
