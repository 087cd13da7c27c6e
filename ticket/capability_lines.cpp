// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket/capability_lines.h"

namespace {

// The field can hold any 32-bit number, so 2 or -1 reads as not possible, just like 0.
QString verdict(qint32 field)
{
    return field == 1 ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可");
}

// Mode 1 is the serial scheme; any other value, 0 included, is listed as route number plus
// direction flag.
QStringList barcodeLines(const PlgInfo& info)
{
    return {
        QStringLiteral("バーコード本数 ---> ") + QString::number(info.lngBarcodeCount),
        QStringLiteral("バーコード系統方式 ") +
            (info.lngBarcodeMode == 1 ? QStringLiteral("---> 連番式") : QStringLiteral("---> 系統番号＋往復フラグ")),
        QStringLiteral("設定可能な系統範囲 ---> 1 ～ ") + QString::number(info.lngMaxRouteNo),
        QStringLiteral("停留所認識範囲 ---> ") + QString::number(info.lngStopFrom) + QStringLiteral(" ～ ") +
            QString::number(info.lngStopTo),
    };
}

} // namespace

QStringList capabilityLines(const PlgInfo& info)
{
    QStringList lines{
        QStringLiteral("日付の印字 ") + verdict(info.lngCanDate),
        QStringLiteral("時刻の印字 ") + verdict(info.lngCanTime),
        QStringLiteral("系統番号の印字 ") + verdict(info.lngCanRouteNo),
        QStringLiteral("停名の印字 ") + verdict(info.lngCanChimei),
        QStringLiteral("バーコード印字 ") + verdict(info.lngCanBarcode),
    };
    if (info.lngCanBarcode == 1)
        lines += barcodeLines(info);
    // This field is a count, not a flag: three companies must read as possible, which verdict()
    // would deny because it accepts only 1.
    lines << QStringLiteral("社名切り替え:") +
                 (info.lngCorpCount >= 1 ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可"));
    return lines;
}
