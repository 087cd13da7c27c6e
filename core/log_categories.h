#pragma once

#include <QLoggingCategory>

// The program's log for bug reports, silent unless the user asks for it:
// QT_LOGGING_RULES="fare.*=true" turns every category on.
Q_DECLARE_LOGGING_CATEGORY(lcSettings) // fare.settings: the settings file read and written
Q_DECLARE_LOGGING_CATEGORY(lcSound)    // fare.sound: sound files and the audio device
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)   // fare.speech: the speech engines
Q_DECLARE_LOGGING_CATEGORY(lcTicket)   // fare.ticket: numbered-ticket plug-ins
Q_DECLARE_LOGGING_CATEGORY(lcRoute)    // fare.route: fare data of a route
