#pragma once

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ConsoleSound;
class QGroupBox;
class QPushButton;
class QWidget;
class Speech;
class SpeechFactory;
struct OptionRecord;
struct TapeStore;

// The console's tape group and its four buttons: back, forward, stop, adjust.
struct TapeControls {
    QGroupBox* group = nullptr;
    std::array<QPushButton*, 4> buttons{};
};

// The announcement tape: the broadcast data of the route, its chimes and
// the speech component that reads it out.
class mdlM_Tape {
public:
    mdlM_Tape(TapeStore& store, const OptionRecord& options, ConsoleSound& sound, SpeechFactory& speech,
              TapeControls controls);
    ~mdlM_Tape();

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
    void ShowVoiceDlg(QWidget* owner);
    void ReleaseSpeech();

    // The records of the route's broadcast data; the tests see a route's load through it.
    qint32 GetTapeCount() const;
    qint32 GetTapePos() const;
    qint16 GetSoundFlag(qint32 index) const;
    qint16 GetLinkFlag(qint32 index) const;

private:
    bool chimesWait() const;
    void showSpeechReady();
    void announce(const std::optional<QString>& chime, const QString& channel, std::function<void()> then);

    TapeStore& store_;
    const OptionRecord& options_;
    ConsoleSound& sound_;
    SpeechFactory& factory_;
    TapeControls controls_;
    std::unique_ptr<Speech> speech_;
};
