// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// What --version prints after the program's name and version, as GNU
// programs print it.
inline const QStringList kLicenceLines = {
    QStringLiteral("Copyright (C) 2026 The 517 developers"),
    QStringLiteral("License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>."),
    QStringLiteral("This is free software: you are free to change and redistribute it."),
    QStringLiteral("There is NO WARRANTY, to the extent permitted by law."),
};
