// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

// The progress of a render on one line of standard error, redrawn a few
// times a second: frames and stops done, the speed against real time and
// the time left. Shown only when asked and standard error is a terminal,
// where a person watches it; a log or a pipe gets nothing.
class RenderProgress {
public:
    RenderProgress(int fps, bool wanted);

    void setStop(int done, int count);
    void show(int frames);
    // Ends the line.
    void done(int frames);

private:
    void draw(int frames);

    int fps_;
    bool shown_;
    int stopsDone_ = 0;
    int stops_ = 0;
    qint64 drawnAtMs_ = -1;
    QElapsedTimer clock_;
};
