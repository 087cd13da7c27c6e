// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/voice_dialog.h"

#include "sound/speech.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Lays out three sliders with live numbers and runs the dialog that adjusts a voice. One table row
// per slider drives the constructor, and its order of speed, pitch and volume is shared by the
// starting values, sliders_ and settings(). adjustVoice opens the dialog on the voice's current
// settings, speaks samples with what the sliders show at that moment, and hands the settings over
// only on OK.
struct SliderSpec {
    const char16_t* caption;
    int minimum;
    int maximum;
};

constexpr std::array<SliderSpec, 3> kSliders = {{
    {u"速さ", VoiceSettings::kMinSpeed, VoiceSettings::kMaxSpeed},
    {u"高さ", 0, VoiceSettings::kMaxPitch},
    {u"音量", 0, VoiceSettings::kMaxVolume},
}};

} // namespace

VoiceDialog::VoiceDialog(const VoiceSettings& settings, QWidget* parent) : QDialog(parent)
{
    auto* form = new QFormLayout;
    const std::array<int, 3> values = {settings.speed, settings.pitch, settings.volume};
    for (size_t i = 0; i < kSliders.size(); ++i) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        // The range goes in before the value, since a new slider runs from 0 to 99 and would clamp
        // a larger value.
        slider->setRange(kSliders[i].minimum, kSliders[i].maximum);
        slider->setValue(values[i]);
        auto* value = new QLabel(QString::number(values[i]), this);
        // Room for four digits keeps the slider from changing width as its number grows from 9 to
        // 10.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        connect(slider, &QSlider::valueChanged, value, qOverload<int>(&QLabel::setNum));
        auto* row = new QHBoxLayout;
        row->addWidget(slider);
        row->addWidget(value);
        form->addRow(QString::fromUtf16(kSliders[i].caption), row);
        sliders_[i] = slider;
    }
    sample_ = new QPushButton(QStringLiteral("試聴"), this);
    connect(sample_, &QPushButton::clicked, this, &VoiceDialog::sampleRequested);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sample_, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
}

VoiceSettings VoiceDialog::settings() const
{
    return {sliders_[0]->value(), sliders_[1]->value(), sliders_[2]->value()};
}

void adjustVoice(AdjustableVoice& voice, QWidget* owner, const QString& title)
{
    VoiceDialog dialog(voice.voice(), owner);
    dialog.setWindowTitle(title);
    // The lambda can hold references: the dialog is both sender and context, so the connection
    // ends with it, inside this function.
    QObject::connect(&dialog, &VoiceDialog::sampleRequested, &dialog,
                     [&voice, &dialog] { voice.speakWith(VoiceDialog::sampleText(), dialog.settings()); });
    if (dialog.exec() == QDialog::Accepted)
        voice.setVoice(dialog.settings());
}
