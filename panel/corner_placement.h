#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Puts a top-level window with its outer frame in the bottom-right corner of
// its screen. Until the window system has framed the window only its inside
// is known, so the window is placed by that at once and placed again, once,
// when its frame first stands there, unless it was put somewhere else.
class CornerPlacement final : public QObject {
    Q_OBJECT

public:
    // `window` must be shown and outlive the placement.
    explicit CornerPlacement(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget& window_;
    QPoint placedAt_;
};
