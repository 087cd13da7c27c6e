// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/version_text.h"

#include <QCoreApplication>
#include <QFileInfo>

// Builds the texts that name the program and its version. versionText works from its arguments
// alone, so the caller supplies model, number and year, while the other functions draw on build
// constants or the running executable's path.
QString versionText(const QString& model, const QVersionNumber& version, int year, const VersionCredits& credits)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString number =
        QStringLiteral("%1.%2.%3").arg(version.majorVersion()).arg(version.minorVersion()).arg(version.microVersion());
    // The developer credit ends in a space, which separates it from the year.
    return u"機種：" % model % crlf % u"バージョン：" % number % u"  ServiceRelease 1" % crlf % crlf %
           credits.distributor % crlf % credits.developer % QString::number(year) % crlf;
}

QVersionNumber programVersion()
{
    return {FARE_VERSION_MAJOR, FARE_VERSION_MINOR, FARE_VERSION_PATCH};
}

QString versionNotice()
{
    return programVersion().toString() +
           QStringLiteral("\nCopyright (C) 2026 The 517 developers\n"
                          "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.");
}

QString modelName()
{
    // Needs the QCoreApplication to exist already; renaming the executable changes the result.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}
