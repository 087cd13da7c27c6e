// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/voice_settings.h"

class AdjustableVoice;

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QSlider;

// The adjustment of the speech's speed, pitch and volume, with a sample to
// hear them by.
class VoiceDialog final : public QDialog {
    Q_OBJECT

public:
    explicit VoiceDialog(const VoiceSettings& settings, QWidget* parent = nullptr);

    static QString sampleText() { return QStringLiteral("次は、市役所前です。"); }

    VoiceSettings settings() const;
    QSlider& speedSlider() const { return *sliders_[0]; }
    QSlider& pitchSlider() const { return *sliders_[1]; }
    QSlider& volumeSlider() const { return *sliders_[2]; }
    QPushButton& sampleButton() const { return *sample_; }

signals:
    void sampleRequested();

private:
    std::array<QSlider*, 3> sliders_{};
    QPushButton* sample_ = nullptr;
};

// The dialog titled `title` over `owner`, trying out what its sample button
// asks; what OK confirms is kept by `voice`.
void adjustVoice(AdjustableVoice& voice, QWidget* owner, const QString& title);
