// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Qt's own buttons and dialogs speak Japanese, as the rest of the program
// does, whatever the desktop's language. Call once after the application
// object exists; false when the translation is not installed, and Qt's
// texts then stay English.
bool installJapaneseTranslations(QCoreApplication& app);
