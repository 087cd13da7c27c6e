/*
 * Steps through the broadcast records of a route, plays the chime that belongs to each step and
 * has the record spoken. InitSpeech comes first, because LoadTape hands the reading table to the
 * speech component and enables the buttons by the SpeechOK mark it leaves in the store. A press
 * then runs from TapeNext or TapeBack through announce to SpeakTape, and ends with the caller's
 * continuation. Position, count and SpeechOK live in the shared TapeStore. Without a speech
 * component the steps and chimes still work and the speech calls do nothing.
 */
#include "console/mdl_m_tape.h"

#include "core/console_sound.h"
#include "core/data_path.h"
#include "core/log_categories.h"
#include "core/option_record.h"
#include "core/runtime_error.h"
#include "core/tape_store.h"
#include "platform/resource_library.h"
#include "sound/speech.h"

#include <QGroupBox>
#include <QPushButton>

namespace {

// The one platform on which speech stays off.
bool speechBarred()
{
    return GetOsInfo() == u"Windows Vista";
}

} // namespace

mdlM_Tape::mdlM_Tape(TapeStore& store, const OptionRecord& options, ConsoleSound& sound, SpeechFactory& speech,
                     TapeControls controls)
    : store_(store), options_(options), sound_(sound), factory_(speech), controls_(controls)
{}

// Defined here because Speech is only declared in the header, and unique_ptr needs the full type
// to delete it.
mdlM_Tape::~mdlM_Tape() = default;

void mdlM_Tape::InitSpeech(std::function<void()> ready)
{
    // On the barred platform speech_ stays null, so the group shows speech as unavailable and
    // `ready` runs before this call returns.
    if (speechBarred()) {
        showSpeechReady();
        return ready();
    }
    // A null `speech` means the start failed; `ready` runs in both cases, so the start-up goes on.
    factory_.start(controls_.group, [this, ready = std::move(ready)](std::unique_ptr<Speech> speech) {
        speech_ = std::move(speech);
        showSpeechReady();
        ready();
    });
}

void mdlM_Tape::showSpeechReady()
{
    const bool available = speech_ != nullptr;
    store_.SpeechOK = available ? kChosen : qint16(0);
    controls_.group->setTitle(available ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
    controls_.group->setEnabled(available);
}

void mdlM_Tape::LoadTape(const QString& folder, const QString& routeText)
{
    // The broadcast file is not read either, so the store keeps what it had.
    if (speechBarred())
        return;
    if (speech_)
        speech_->UseReadings(resolveDataFile(withTrailingSlash(folder), QStringLiteral("readings.csv")));
    const QString path = tapeFilePath(folder, routeText);
    try {
        loadTapeFile(store_, path);
    } catch (const RuntimeError& error) {
        qCInfo(lcRoute, "broadcast data %s cannot be read: error %d, %s", qUtf8Printable(path), error.number(),
               qUtf8Printable(error.description()));
        controls_.group->setEnabled(false);
        return;
    }
    qCInfo(lcRoute, "broadcast data %s: %d records", qUtf8Printable(path), store_.TapeCount);
    // The records stay loaded even without speech; just the group and its buttons are left as they
    // are.
    if (store_.SpeechOK != kChosen)
        return;
    controls_.group->setEnabled(true);
    for (QPushButton* button : controls_.buttons)
        button->setEnabled(true);
}

bool mdlM_Tape::chimesWait() const
{
    // Read afresh at each press, so a changed option counts from the next chime.
    return isChosen(options_.soundInfo.bTapeSoundSync);
}

void mdlM_Tape::TapeNext(std::function<void()> then)
{
    // At the end of the tape nothing is played or spoken, yet `then` must still run, as the
    // console's link test and its turn depend on it.
    if (!store_.step(StepDirection::Forward))
        return then();
    // The sound flag is read after the step, so the chime is chosen by the record just reached.
    announce(tapeNextChime(options_.soundInfo, store_.GetSoundFlag(store_.TapePos)), QStringLiteral("S3"),
             std::move(then));
}

void mdlM_Tape::TapeBack(std::function<void()> then)
{
    if (!store_.step(StepDirection::Back))
        return then();
    announce(tapeBackChime(options_.soundInfo, store_.GetSoundFlag(store_.TapePos)), QStringLiteral("S2"),
             std::move(then));
}

void mdlM_Tape::announce(const std::optional<QString>& chime, const QString& channel, std::function<void()> then)
{
    const auto speak = [this, then = std::move(then)] {
        // The position is looked up when the chime's callback runs, not when the chime starts.
        SpeakTape(store_.TapePos);
        then();
    };
    if (chime)
        sound_.PlaySnd(*chime, channel, chimesWait(), 0, controls_.group, speak);
    else
        speak();
}

void mdlM_Tape::SpeakTape(qint32 index)
{
    const TapeRecord* record = store_.record(index);
    if (!speech_ || !record)
        return;
    // Ends the announcement still being read, so the new record replaces it.
    speech_->StopSpeaking();
    speech_->Speak(record->TapeText);
    // A failure is cleared with a stop and not reported; the caller's continuation runs all the
    // same.
    if (speech_->State() == Speech::Failed)
        speech_->StopSpeaking();
}

void mdlM_Tape::StopSpeech()
{
    if (speech_)
        speech_->StopSpeaking();
}

void mdlM_Tape::ShowVoiceDlg(QWidget* owner)
{
    if (speech_)
        speech_->ShowAdjustDialog(owner, QStringLiteral("音声の調節"));
}

void mdlM_Tape::ReleaseSpeech()
{
    // From here on speaking, stopping and the voice dialog do nothing, as each tests speech_
    // first.
    speech_.reset();
}

qint32 mdlM_Tape::GetTapeCount() const
{
    return store_.TapeCount;
}

qint32 mdlM_Tape::GetTapePos() const
{
    return store_.TapePos;
}

qint16 mdlM_Tape::GetSoundFlag(qint32 index) const
{
    return store_.GetSoundFlag(index);
}

qint16 mdlM_Tape::GetLinkFlag(qint32 index) const
{
    return store_.GetLinkFlag(index);
}
