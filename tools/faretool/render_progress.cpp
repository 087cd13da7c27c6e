// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/render_progress.h"

#include <QString>
#include <QTextStream>

#include <algorithm>

#include <unistd.h>

namespace {

// Keeps one line on standard error up to date while a render runs. setStop only stores counts,
// show redraws when the last drawing is old enough, and done draws a final line with all stops
// counted. Speed and time left both come from the clock started in the constructor.
QString minutesOf(double seconds)
{
    const int whole = qRound(seconds);
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QChar(u'0'));
}

} // namespace

RenderProgress::RenderProgress(int fps, bool wanted) : fps_(fps), shown_(wanted && isatty(STDERR_FILENO) == 1)
{
    clock_.start();
}

void RenderProgress::setStop(int done, int count)
{
    stopsDone_ = done;
    stops_ = count;
}

void RenderProgress::show(int frames)
{
    constexpr qint64 kRedrawMs = 250;
    // drawnAtMs_ is negative until the first drawing, so the first call draws at once.
    if (shown_ && (drawnAtMs_ < 0 || clock_.elapsed() - drawnAtMs_ >= kRedrawMs))
        draw(frames);
}

void RenderProgress::done(int frames)
{
    if (!shown_)
        return;
    stopsDone_ = stops_;
    draw(frames);
    QTextStream(stderr) << '\n';
}

void RenderProgress::draw(int frames)
{
    drawnAtMs_ = clock_.elapsed();
    // Counted as at least 1 ms, so the speed never divides by zero.
    const double seconds = std::max<qint64>(drawnAtMs_, 1) / 1000.0;
    const double speed = frames / double(fps_) / seconds;
    QString line = QStringLiteral("%1 frames, %2 of %3 stops, %4× real time")
                       .arg(frames)
                       .arg(stopsDone_)
                       .arg(stops_)
                       .arg(speed, 0, 'f', 1);
    // An estimate needs a finished stop: 3 of 10 done in 60 seconds leaves 60 * 7 / 3 = 140
    // seconds, shown as 2:20.
    if (stopsDone_ > 0 && stopsDone_ < stops_)
        line += QStringLiteral(", about %1 left").arg(minutesOf(seconds * (stops_ - stopsDone_) / stopsDone_));
    // Back to the start of the line, the rest of the old one cleared.
    QTextStream(stderr) << '\r' << line << "\x1b[K";
}
