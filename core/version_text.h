// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVersionNumber>

// Who hands the program out and who makes it, as the version box credits them.
struct VersionCredits {
    QString distributor = QStringLiteral("配布：運賃表示器シミュレータ配布係");
    // The current year follows it.
    QString developer = QStringLiteral("開発：運賃表示器シミュレータ開発班 ");
};

// The text of the version box for the executable `model`.
QString versionText(const QString& model, const QVersionNumber& version, int year, const VersionCredits& credits = {});

// The executable's name, which is the model number of the simulated device.
QString modelName();

// The program's own version number.
QVersionNumber programVersion();

// What --version prints after a program's name: the version, then the
// copyright and the licence.
QString versionNotice();
