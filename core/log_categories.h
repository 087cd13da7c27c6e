// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// The program's log for bug reports, silent unless the user asks for it:
// QT_LOGGING_RULES="fare.*=true" turns every category on.
Q_DECLARE_LOGGING_CATEGORY(lcSettings) // fare.settings: the settings file read and written
Q_DECLARE_LOGGING_CATEGORY(lcSound)    // fare.sound: sound files and the audio device
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)   // fare.speech: the speech engines
Q_DECLARE_LOGGING_CATEGORY(lcTicket)   // fare.ticket: numbered-ticket plug-ins
Q_DECLARE_LOGGING_CATEGORY(lcRoute)    // fare.route: fare data of a route
Q_DECLARE_LOGGING_CATEGORY(lcRemote)   // fare.remote: the remote control's socket and its requests
Q_DECLARE_LOGGING_CATEGORY(lcStartup)  // fare.startup: the phases of the start-up

// Logs that a phase of the start-up has ended, with the milliseconds since
// the first mark (main() makes it on entry) and since the mark before.
void markStartupPhase(const char* phase);

// A mark made where a member is constructed, between the members it follows
// and the ones after it.
struct StartupPhase {
    explicit StartupPhase(const char* phase) { markStartupPhase(phase); }
};
