// A board-like widget for the tests of the way past the toolkit: an image drawn one device pixel
// to one below a strip of black, whose pixels can be changed a tile at a time.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

class Canvas : public QWidget {
public:
    Canvas(QPoint at, QSize logicalSize, double ratio) : origin(at) {
        image = QImage(logicalSize * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        Paint(0, image.rect());
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(at.x() + logicalSize.width() + 10, at.y() + logicalSize.height() + 10);
    }

    // Version `v` of the pixels in a device rectangle: no two versions alike at any pixel.
    void Paint(int v, const QRect& rect) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                image.setPixel(
                    x, y,
                    qRgb((x * 7 + v * 50) & 255, (y * 5 + v * 90) & 255, (x * y + v * 31) & 255));
    }

    QPoint origin;
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.drawImage(QPointF(origin), image);
    }
};

// An image as a screen shows it: 24 bits of colour, no alpha, one pixel a pixel.
inline QImage Opaque(const QImage& image) {
    QImage copy = image.convertToFormat(QImage::Format_RGB32);
    copy.setDevicePixelRatio(1);
    return copy;
}
