// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/digit_settings_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Indexed by ZeroMode.
const QStringList& zeroModeTexts()
{
    // A text's position becomes its radio button's id and, through settings(), the zeroMode handed
    // back, so reordering the texts would change what a choice means.
    static const QStringList texts = {
        QStringLiteral("0 と空の値は何も表示しない"),
        QStringLiteral("0 と空の値は 0 と表示する"),
        QStringLiteral("-1 は 0 と表示し、0 は何も表示しない"),
        QStringLiteral("-1、0 と空の値は 0 と表示する"),
    };
    return texts;
}

// A negative maximum counts as 0: with a keta of 0 the shift gets keta - 1 = -1, and its box then
// allows 0 alone.
QSpinBox* boundedSpinBox(int maximum, int value)
{
    auto* spinBox = new QSpinBox;
    // The range has to be set before the value, because QSpinBox clamps a value to the range in
    // force.
    spinBox->setRange(0, std::max(maximum, 0));
    spinBox->setValue(value);
    return spinBox;
}

} // namespace

// The shift stops at keta - 1, while the zero fill may cover all keta cells. For 4 cells that
// means 0 to 3 and 0 to 4.
DigitSettingsDialog::DigitSettingsDialog(qint16 keta, const DigitSettings& settings, DigitPreview preview,
                                         QWidget* owner)
    : QDialog(owner), keta_(keta), givenZeroMode_(settings.zeroMode), preview_(std::move(preview)),
      zeroModes_(new QButtonGroup(this)), shift_(boundedSpinBox(keta - 1, settings.shift)),
      fillZero_(boundedSpinBox(keta, settings.fillZero)), sample_(new QLineEdit(QStringLiteral("0"))),
      previewLabel_(new QLabel)
{
    setWindowTitle(QStringLiteral("数字表示の設定"));
    shift_->setObjectName(QStringLiteral("shift"));
    fillZero_->setObjectName(QStringLiteral("fillZero"));
    sample_->setObjectName(QStringLiteral("sample"));

    auto* zeroBox = new QGroupBox(QStringLiteral("0 の表示"));
    auto* zeroLayout = new QVBoxLayout(zeroBox);
    for (int mode = 0; mode < zeroModeTexts().size(); ++mode) {
        auto* button = new QRadioButton(zeroModeTexts()[mode]);
        button->setObjectName(QStringLiteral("zeroMode%1").arg(mode));
        // A mode outside the four texts leaves every button unchecked; settings() relies on that
        // to notice it.
        button->setChecked(mode == settings.zeroMode);
        zeroModes_->addButton(button, mode);
        zeroLayout->addWidget(button);
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("右に空ける桁数"), shift_);
    form->addRow(QStringLiteral("0 で埋める桁数"), fillZero_);
    form->addRow(QStringLiteral("表示例の値"), sample_);
    form->addRow(QStringLiteral("表示例"), previewLabel_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The captions are set here, so they do not depend on Qt's own translation being installed.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(zeroBox);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Connected only after the widgets hold their starting values, so filling them draws nothing
    // and the call below makes the first picture. Switching from one radio button to another emits
    // idToggled for both, which redraws the preview twice.
    connect(zeroModes_, &QButtonGroup::idToggled, this, &DigitSettingsDialog::updatePreview);
    connect(shift_, &QSpinBox::valueChanged, this, &DigitSettingsDialog::updatePreview);
    connect(fillZero_, &QSpinBox::valueChanged, this, &DigitSettingsDialog::updatePreview);
    connect(sample_, &QLineEdit::textChanged, this, &DigitSettingsDialog::updatePreview);
    updatePreview();
}

// checkedId() is -1 while no button is checked, and the mode given at construction then goes back
// unchanged: a zeroMode of 7 survives a plain OK. The casts lose nothing, since both spin boxes
// are bounded by a qint16 keta.
DigitSettings DigitSettingsDialog::settings() const
{
    const int checked = zeroModes_->checkedId();
    return {checked >= 0 ? static_cast<qint16>(checked) : givenZeroMode_, static_cast<qint16>(shift_->value()),
            static_cast<qint16>(fillZero_->value())};
}

void DigitSettingsDialog::updatePreview()
{
    // Reads the same settings() the caller gets after OK, so the preview cannot differ from the
    // result.
    const DigitSettings chosen = settings();
    // Here the zero fill comes before the shift, the reverse of their order in DigitSettings.
    const DegitRules rules{keta_, chosen.zeroMode, chosen.fillZero, chosen.shift};
    previewLabel_->setPixmap(QPixmap::fromImage(preview_(sample_->text(), rules)));
}
