// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/midi_voice.h"

#include "core/log_categories.h"
#include "sound/midi_file_check.h"
#include "sound/midi_synth.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace {

// Far above any real song; a bigger file is not read into memory.
constexpr qint64 kMaxMidiFileBytes = 16 * 1024 * 1024;

QByteArray readMidiFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxMidiFileBytes)
        return {};
    return file.readAll();
}

// Where an installation puts the module, then beside the program, then the
// build tree it was built in.
QString modulePath()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral(FARE_MIDI_MODULE_NAME);
    for (const QString& candidate : {programFolder.filePath(QStringLiteral(FARE_MIDI_MODULE_FROM_BIN) + u'/' + name),
                                     programFolder.filePath(name), QStringLiteral(FARE_MIDI_MODULE_BUILT)}) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

} // namespace

MidiEngine::MidiEngine(QString soundFontPath) : soundFontPath_(std::move(soundFontPath)) {}

MidiEngine::~MidiEngine() = default;

std::unique_ptr<Voice> MidiEngine::open(const QString& path)
{
    MidiSynth* synth = this->synth();
    const QByteArray song = readMidiFile(path);
    if (!synth || !isWellFormedMidi(song))
        return nullptr;
    return synth->open(song.constData(), std::size_t(song.size()));
}

MidiSynth* MidiEngine::synth()
{
    if (triedLoading_)
        return synth_.get();
    triedLoading_ = true;
    // Never unloaded: voices it made may still be playing when the engine goes.
    QLibrary module(modulePath());
    const auto create = reinterpret_cast<MidiSynthCreate>(module.resolve(kMidiSynthEntry));
    if (create)
        synth_.reset(create(QFile::encodeName(soundFontPath_).constData()));
    if (!create)
        qCWarning(lcSound, "no MIDI: %s", qUtf8Printable(module.errorString()));
    else if (!synth_)
        qCWarning(lcSound, "no MIDI: the soundfont %s cannot be loaded", qUtf8Printable(soundFontPath_));
    return synth_.get();
}
