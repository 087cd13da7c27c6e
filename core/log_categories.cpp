#include "core/log_categories.h"

// Fatal is the threshold that leaves every kind of message off by default.
Q_LOGGING_CATEGORY(lcSettings, "fare.settings", QtFatalMsg)
Q_LOGGING_CATEGORY(lcSound, "fare.sound", QtFatalMsg)
Q_LOGGING_CATEGORY(lcSpeech, "fare.speech", QtFatalMsg)
Q_LOGGING_CATEGORY(lcTicket, "fare.ticket", QtFatalMsg)
Q_LOGGING_CATEGORY(lcRoute, "fare.route", QtFatalMsg)
