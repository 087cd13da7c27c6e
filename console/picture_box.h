// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

// A picture box whose drawing stays until it is cleared.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent);

    QImage& image() { return image_; }
    void Cls();

signals:
    // `button` as the form runtime numbers them: 1 left, 2 right, 4 middle.
    void MouseDown(int button, int shift, int x, int y);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fitImage();

    QImage image_;
};
