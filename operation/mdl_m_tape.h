// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/stepping.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ConsoleSound;
class Speech;
class SpeechFactory;
struct OptionRecord;
struct TapeStore;

// The announcement tape: the broadcast data of the route, its chimes and
// the speech component that reads it out. Whether its buttons may be
// pressed is told by `availabilityChanged`; the console shows it.
class mdlM_Tape : public QObject {
    Q_OBJECT

public:
    mdlM_Tape(TapeStore& store, const OptionRecord& options, ConsoleSound& sound, SpeechFactory& speech,
              QObject* parent = nullptr);
    ~mdlM_Tape() override;

    // Starts the speech component; once it has started, or failed to, the
    // group tells which and `ready` runs.
    void InitSpeech(std::function<void()> ready);
    // Loads `<folder>/<routeText>tp.csv`; a failure disables the group and
    // says nothing. The reading table is `readings.csv` of the same folder.
    void LoadTape(const QString& folder, const QString& routeText);
    // A step of the tape with its chime, then its record spoken; `then` runs
    // after that, once a chime played with waiting has ended, and also when
    // the tape is at its end.
    void TapeNext(std::function<void()> then);
    void TapeBack(std::function<void()> then);
    void SpeakTape(qint32 index);
    void StopSpeech();
    void ReleaseSpeech();
    // Whether an announcement is being spoken.
    bool speaking() const;
    // The speech component, null until it has started or when it cannot.
    Speech* speech() const { return speech_.get(); }

    // The group "音合使用可" once speech has started, else "音合使用不可".
    bool speechReady() const { return speechReady_; }
    // The group as a whole, and its buttons, which a first tape enables.
    bool groupEnabled() const { return groupEnabled_; }
    bool buttonsEnabled() const { return buttonsEnabled_; }
    // The group taken out of use, or given back as far as speech allows.
    void setGroupEnabled(bool enabled);

    // The records of the route's broadcast data; the tests see a route's load through it.
    qint32 GetTapeCount() const;
    qint32 GetTapePos() const;
    qint16 GetSoundFlag(qint32 index) const;
    qint16 GetLinkFlag(qint32 index) const;

signals:
    void availabilityChanged();
    // The record the tape stands on: after a step, and 0 after a load.
    void positionChanged(qint32 position);

private:
    bool chimesWait() const;
    void showSpeechReady();
    void setAvailability(bool group, bool buttons);
    bool step(StepDirection direction);
    void tellIfMoved(qint32 before);
    void announce(const std::optional<QString>& chime, const QString& channel, std::function<void()> then);

    TapeStore& store_;
    const OptionRecord& options_;
    ConsoleSound& sound_;
    SpeechFactory& factory_;
    std::unique_ptr<Speech> speech_;
    bool speechReady_ = false;
    bool groupEnabled_ = false;
    bool buttonsEnabled_ = false;
    // An announcement was spoken since the last ■.
    bool spoken_ = false;
};
