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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
};
