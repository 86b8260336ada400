// The way past the toolkit's backing store, on a real X server (the test runs under an Xvfb of
// its own, at the ratio its QT_SCALE_FACTOR gives): what it puts is what the window then shows,
// exactly where the toolkit draws the same pixels, and it declines where it could not match them.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "canvas.h"
#include "platform/direct_output.h"

using namespace plavendo;

namespace {

xcb_connection_t* Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// What the X server shows of the window where the canvas draws its image, as device pixels.
QImage Shown(const Canvas& canvas) {
    xcb_connection_t* c = Connection();
    const QPoint at = (QPointF(canvas.origin) * canvas.image.devicePixelRatio()).toPoint();
    const QSize size = canvas.image.size();
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(canvas.winId()),
                      static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()),
                      static_cast<uint16_t>(size.width()), static_cast<uint16_t>(size.height()),
                      ~0u),
        nullptr);
    if (!reply) return {};
    QImage shown(size, QImage::Format_RGB32);
    const uint8_t* data = xcb_get_image_data(reply);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const uint8_t* px = data + (y * size.width() + x) * 4;
            shown.setPixel(x, y, qRgb(px[2], px[1], px[0]));
        }
    std::free(reply);
    return shown;
}

double ScreenRatio() { return qGuiApp->primaryScreen()->devicePixelRatio(); }

// An origin that falls on a device pixel at this ratio.
QPoint WholeOrigin() { return ScreenRatio() == 1.5 ? QPoint(2, 24) : QPoint(3, 25); }

// Every tile of a 4 x 4 grid changed and put once, then the last tile changed and put again and
// again until more than the output's memory (two images' worth) has gone out: the memory of the
// first tiles is then written again with the last tile's pixels, which no later image of the
// first tiles would hide. Few requests, so that none waits for room in the socket.
void PutTilesUntilTheMemoryWraps(Canvas& canvas, DirectOutput& output) {
    const QSize device = canvas.image.size();
    const int tileW = device.width() / 4, tileH = device.height() / 4;
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 4; ++tx) {
            const QRect tile(tx * tileW, ty * tileH, tileW, tileH);
            canvas.Paint(1 + (tx + ty) % 5, tile);
            output.Put(canvas.image, tile);
        }
    const QRect last(3 * tileW, 3 * tileH, tileW, tileH);
    const qsizetype tileBytes = qsizetype(tileW) * tileH * 4;
    for (qsizetype put = 0; put <= 2 * canvas.image.sizeInBytes(); put += tileBytes) {
        canvas.Paint(6 + int(put / tileBytes) % 3, last);
        output.Put(canvas.image, last);
    }
}

void ShowAndSettle(Canvas& canvas) {
    canvas.move(40, 40);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    canvas.repaint();
    QTRY_COMPARE(Shown(canvas), Opaque(canvas.image));
}

}  // namespace

class DirectOutputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (the test's script starts one)");
    }

    // More images than the output's memory holds, each put at once: the window must show the
    // last version of every tile, and the toolkit's repaint afterwards the same pixels.
    void whatIsPutIsWhatTheWindowShows() {
        Canvas canvas(WholeOrigin(), QSize(200, 150), ScreenRatio());
        ShowAndSettle(canvas);
        std::unique_ptr<DirectOutput> output =
            OpenDirectOutput(&canvas, canvas.origin, canvas.image, QSize());
        QVERIFY(output);
        PutTilesUntilTheMemoryWraps(canvas, *output);
        // A rectangle reaching past the image is cut to it.
        const QSize device = canvas.image.size();
        canvas.Paint(9, QRect(QPoint(device.width() - 5, 0), device));
        output->Put(canvas.image, QRect(device.width() - 5, -3, 40, device.height() + 9));
        QCOMPARE(Shown(canvas), Opaque(canvas.image));

        canvas.repaint();
        output.reset();
        QCOMPARE(Shown(canvas), Opaque(canvas.image));
    }

    // The same while another client holds the server for a moment, so that every image waits
    // in the queue: memory written again before the server has read it would show the last
    // tile's pixels in the first.
    void memoryIsNeverWrittenAgainBeforeTheServerHasReadIt() {
        Canvas canvas(WholeOrigin(), QSize(200, 150), ScreenRatio());
        ShowAndSettle(canvas);
        std::unique_ptr<DirectOutput> output =
            OpenDirectOutput(&canvas, canvas.origin, canvas.image, QSize());
        QVERIFY(output);
        xcb_connection_t* other = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(other));
        xcb_grab_server(other);
        std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
        std::thread release([other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            xcb_ungrab_server(other);
            xcb_flush(other);
        });
        PutTilesUntilTheMemoryWraps(canvas, *output);
        release.join();
        QCOMPARE(Shown(canvas), Opaque(canvas.image));
        xcb_disconnect(other);
    }

    void declinesWhatTheToolkitWouldNotDrawPixelForPixel_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<double>("imageRatio");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<bool>("opened");
        const double r = ScreenRatio();
        QTest::newRow("the board's own image")
            << int(QImage::Format_RGB32) << r << WholeOrigin() << true;
        QTest::newRow("pixels with alpha")
            << int(QImage::Format_ARGB32) << r << WholeOrigin() << false;
        QTest::newRow("16-bit pixels") << int(QImage::Format_RGB16) << r << WholeOrigin() << false;
        QTest::newRow("an image for another ratio")
            << int(QImage::Format_RGB32) << r + 1 << WholeOrigin() << false;
        if (r == 1.5)
            QTest::newRow("an origin between device pixels")
                << int(QImage::Format_RGB32) << r << QPoint(3, 25) << false;
    }
    void declinesWhatTheToolkitWouldNotDrawPixelForPixel() {
        QFETCH(int, format);
        QFETCH(double, imageRatio);
        QFETCH(QPoint, origin);
        QFETCH(bool, opened);
        Canvas canvas(origin, QSize(60, 40), ScreenRatio());
        ShowAndSettle(canvas);
        QImage image = canvas.image.convertToFormat(static_cast<QImage::Format>(format));
        image.setDevicePixelRatio(imageRatio);
        QCOMPARE(OpenDirectOutput(&canvas, origin, image, QSize()) != nullptr, opened);
    }

    void declinesWhenTurnedOff() {
        Canvas canvas(WholeOrigin(), QSize(60, 40), ScreenRatio());
        ShowAndSettle(canvas);
        qputenv("PLAVENDO_DIRECT_OUTPUT", "0");
        const bool opened =
            OpenDirectOutput(&canvas, canvas.origin, canvas.image, QSize()) != nullptr;
        qunsetenv("PLAVENDO_DIRECT_OUTPUT");
        QVERIFY(!opened);
        QVERIFY(OpenDirectOutput(&canvas, canvas.origin, canvas.image, QSize()));
    }
};

QTEST_MAIN(DirectOutputTest)
#include "direct_output_test.moc"
