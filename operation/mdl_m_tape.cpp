// SPDX-License-Identifier: GPL-3.0-or-later
#include "operation/mdl_m_tape.h"

#include "core/console_sound.h"
#include "core/data_path.h"
#include "core/log_categories.h"
#include "core/option_record.h"
#include "core/runtime_error.h"
#include "core/tape_store.h"
#include "sound/speech.h"

// Moves the announcement tape of a route and has its records spoken. The position, the records and
// the speech flag live in the shared TapeStore, while the speech component and the enabling are
// held here. A press goes through step(), which moves the store and reports a changed position,
// then announce(), which plays a chime where there is one and speaks the record, and ends in the
// caller's callback. Loading and stepping work without a speech component; speaking needs
// InitSpeech to have delivered one.
mdlM_Tape::mdlM_Tape(TapeStore& store, const OptionRecord& options, ConsoleSound& sound, SpeechFactory& speech,
                     QObject* parent)
    : QObject(parent), store_(store), options_(options), sound_(sound), factory_(speech)
{}

mdlM_Tape::~mdlM_Tape() = default;

// The platform on which the design keeps speech off is not one this program runs on.
void mdlM_Tape::InitSpeech(std::function<void()> ready)
{
    factory_.start(this, [this, ready = std::move(ready)](std::unique_ptr<Speech> speech) {
        // The component goes in first, since showSpeechReady derives the flags from it, and
        // `ready` runs last, so that it reads the settled result. A null component takes the same
        // path.
        speech_ = std::move(speech);
        showSpeechReady();
        ready();
    });
}

void mdlM_Tape::showSpeechReady()
{
    const bool available = speech_ != nullptr;
    store_.SpeechOK = available ? kChosen : qint16(0);
    speechReady_ = available;
    // Speech opens the group only; the buttons keep their state, which is false until a first tape
    // has loaded.
    setAvailability(available, buttonsEnabled_);
}

void mdlM_Tape::setAvailability(bool group, bool buttons)
{
    groupEnabled_ = group;
    buttonsEnabled_ = buttons;
    emit availabilityChanged();
}

void mdlM_Tape::setGroupEnabled(bool enabled)
{
    setAvailability(enabled && store_.SpeechOK == kChosen, buttonsEnabled_);
}

void mdlM_Tape::LoadTape(const QString& folder, const QString& routeText)
{
    // The reading table is handed over before the tape is read, so it follows the folder even when
    // the tape then fails to load.
    if (speech_)
        speech_->UseReadings(resolveDataFile(withTrailingSlash(folder), QStringLiteral("readings.csv")));
    const QString path = tapeFilePath(folder, routeText);
    const qint32 before = store_.TapePos;
    try {
        loadTapeFile(store_, path);
    } catch (const RuntimeError& error) {
        qCInfo(lcRoute, "broadcast data %s cannot be read: error %d, %s", qUtf8Printable(path), error.number(),
               qUtf8Printable(error.description()));
        // The position is compared after a failure as well, so that a move made before the error
        // is still told.
        tellIfMoved(before);
        setAvailability(false, buttonsEnabled_);
        return;
    }
    tellIfMoved(before);
    qCInfo(lcRoute, "broadcast data %s: %d records", qUtf8Printable(path), store_.TapeCount);
    // Without speech the records stay loaded, but the enabling is left as it was.
    if (store_.SpeechOK != kChosen)
        return;
    setAvailability(true, true);
}

bool mdlM_Tape::chimesWait() const
{
    return isChosen(options_.soundInfo.bTapeSoundSync);
}

void mdlM_Tape::TapeNext(std::function<void()> then)
{
    if (!step(StepDirection::Forward))
        return then();
    // The step has already moved TapePos, so the sound flag is that of the record arrived at, not
    // of the one left.
    announce(tapeNextChime(options_.soundInfo, store_.GetSoundFlag(store_.TapePos)), QStringLiteral("S3"),
             std::move(then));
}

void mdlM_Tape::TapeBack(std::function<void()> then)
{
    if (!step(StepDirection::Back))
        return then();
    announce(tapeBackChime(options_.soundInfo, store_.GetSoundFlag(store_.TapePos)), QStringLiteral("S2"),
             std::move(then));
}

bool mdlM_Tape::step(StepDirection direction)
{
    const qint32 before = store_.TapePos;
    const bool reached = store_.step(direction);
    tellIfMoved(before);
    return reached;
}

void mdlM_Tape::tellIfMoved(qint32 before)
{
    if (store_.TapePos != before)
        emit positionChanged(store_.TapePos);
}

void mdlM_Tape::announce(const std::optional<QString>& chime, const QString& channel, std::function<void()> then)
{
    // TapePos is read when this runs, not when the chime starts. `then` follows even if SpeakTape
    // found nothing to speak.
    const auto speak = [this, then = std::move(then)] {
        SpeakTape(store_.TapePos);
        then();
    };
    if (chime)
        sound_.PlaySnd(*chime, channel, chimesWait(), 0, this, speak);
    else
        speak();
}

void mdlM_Tape::SpeakTape(qint32 index)
{
    const TapeRecord* record = store_.record(index);
    // Returning before StopSpeaking leaves speech under way untouched when the index has no
    // record.
    if (!speech_ || !record)
        return;
    speech_->StopSpeaking();
    speech_->Speak(record->TapeText);
    spoken_ = true;
    if (speech_->State() == Speech::Failed)
        speech_->StopSpeaking();
}

void mdlM_Tape::StopSpeech()
{
    spoken_ = false;
    if (speech_)
        speech_->StopSpeaking();
}

bool mdlM_Tape::speaking() const
{
    // The state alone would also count text spoken through the pointer that speech() hands out,
    // before any announcement or after StopSpeech.
    return spoken_ && speech_ && speech_->State() == Speech::Speaking;
}

void mdlM_Tape::ReleaseSpeech()
{
    // From here on SpeakTape does nothing and speaking() is false, as both test the pointer.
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
