// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fuzz/fuzz_check.h"
#include "sound/voice.h"

#include <QFile>
#include <QString>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

// The loaders take a path, so each input goes to one file per process.
inline QString writeInputFile(const char* suffix, const std::uint8_t* data, std::size_t size)
{
    const QString path = QStringLiteral("/tmp/fare-fuzz-%1%2").arg(getpid()).arg(QString::fromLatin1(suffix));
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size));
    file.close();
    return path;
}

// A few blocks, each frame finite and no more frames than fit.
inline void renderSome(Voice& voice)
{
    std::array<float, 2 * 512> block{};
    for (int i = 0; i < 8; ++i) {
        block.fill(0.0f);
        const std::size_t frames = voice.render(block);
        FUZZ_CHECK(frames <= block.size() / 2);
        for (std::size_t s = 0; s < 2 * frames; ++s)
            FUZZ_CHECK(std::isfinite(block[s]));
        if (frames < block.size() / 2)
            break;
    }
}
