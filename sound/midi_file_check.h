// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

// Whether `song` is a standard MIDI file whose structure holds together:
// a header, as many tracks as it announces, each chunk within the file and
// each track a run of whole events ending with its end-of-track event.
// FluidSynth's own reader trusts these and can stall on a file that breaks
// them, so no other file is handed to it.
bool isWellFormedMidi(QByteArrayView song);
