// The way past the toolkit under a Wayland compositor (the test runs under a weston of its own,
// inside an Xvfb, at the scale its script gives): what it puts is what the compositor then
// shows, exactly where the toolkit draws the same pixels (its decorations and all), and the
// toolkit's window is back as it was once the output has gone. What weston shows is read from
// the X server it draws into.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <optional>

#include "canvas.h"
#include "platform/direct_output.h"

using namespace plavendo;

namespace {

// The X server's whole screen, where weston's output is.
QImage Screen() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return {};
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_get_image_reply_t* reply =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                                          screen->width_in_pixels, screen->height_in_pixels, ~0u),
                            nullptr);
    QImage shot;
    if (reply) {
        shot = QImage(screen->width_in_pixels, screen->height_in_pixels, QImage::Format_RGB32);
        // 32 bits a pixel, blue first: an RGB32 image's bytes but for the unused one.
        const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(reply));
        for (int y = 0; y < shot.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(shot.scanLine(y));
            for (int x = 0; x < shot.width(); ++x)
                row[x] = data[y * shot.width() + x] | 0xff000000u;
        }
        std::free(reply);
    }
    xcb_disconnect(c);
    return shot;
}

// Where the screen shows `image` whole, one pixel to one; nothing when it does not.
std::optional<QPoint> Find(const QImage& screen, const QImage& image) {
    const QRgb anchor = image.pixel(1, 1);  // (0, 0) is black, as the strip is
    for (int y = 1; y + image.height() - 1 <= screen.height(); ++y)
        for (int x = 1; x + image.width() - 1 <= screen.width(); ++x)
            if (screen.pixel(x, y) == anchor &&
                screen.copy(QRect(QPoint(x - 1, y - 1), image.size())) == image)
                return QPoint(x - 1, y - 1);
    return std::nullopt;
}

// What the screen shows where the canvas's image was found.
QImage ShownAt(QPoint at, QSize size) { return Screen().copy(QRect(at, size)); }

double ScreenRatio() { return qGuiApp->primaryScreen()->devicePixelRatio(); }

}  // namespace

class WaylandOutputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            QSKIP("needs a Wayland compositor (the test's script starts one)");
        if (Screen().isNull()) QSKIP("needs the X server the compositor draws into");
    }

    // Every tile of a 4 x 4 grid changed and put, then the last tile again and again, far more
    // often than the output has buffers: the compositor must show the last version of every
    // tile where the toolkit showed the image, and the toolkit's repaint afterwards the same.
    void whatIsPutIsWhatTheCompositorShows() {
        Canvas canvas(QPoint(3, 25), QSize(200, 150), ScreenRatio());
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        canvas.repaint();
        std::optional<QPoint> at;
        QTRY_VERIFY((at = Find(Screen(), Opaque(canvas.image))));
        std::unique_ptr<DirectOutput> output =
            OpenDirectOutput(&canvas, canvas.origin, canvas.image);
        QVERIFY(output);

        const QSize device = canvas.image.size();
        const int tileW = device.width() / 4, tileH = device.height() / 4;
        for (int ty = 0; ty < 4; ++ty)
            for (int tx = 0; tx < 4; ++tx) {
                const QRect tile(tx * tileW, ty * tileH, tileW, tileH);
                canvas.Paint(1 + (tx + ty) % 5, tile);
                output->Put(canvas.image, tile);
            }
        const QRect last(3 * tileW, 3 * tileH, tileW, tileH);
        for (int put = 0; put < 40; ++put) {
            canvas.Paint(6 + put % 3, last);
            output->Put(canvas.image, last);
        }
        // A rectangle reaching past the image is cut to it.
        canvas.Paint(9, QRect(QPoint(device.width() - 5, 0), device) & canvas.image.rect());
        output->Put(canvas.image, QRect(device.width() - 5, -3, 40, device.height() + 9));
        // The toolkit has drawn none of it: the compositor shows the output's own buffers.
        QTRY_COMPARE(ShownAt(*at, device), Opaque(canvas.image));

        canvas.repaint();
        output.reset();
        QTest::qWait(200);
        QCOMPARE(ShownAt(*at, device), Opaque(canvas.image));
    }

    void declinesWhatTheToolkitWouldNotDrawPixelForPixel_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<double>("imageRatio");
        QTest::addColumn<bool>("opened");
        const double r = ScreenRatio();
        QTest::newRow("the board's own image") << int(QImage::Format_RGB32) << r << true;
        QTest::newRow("pixels with alpha") << int(QImage::Format_ARGB32) << r << false;
        QTest::newRow("an image for another ratio") << int(QImage::Format_RGB32) << r + 1 << false;
    }
    void declinesWhatTheToolkitWouldNotDrawPixelForPixel() {
        QFETCH(int, format);
        QFETCH(double, imageRatio);
        QFETCH(bool, opened);
        Canvas canvas(QPoint(3, 25), QSize(60, 40), ScreenRatio());
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QImage image = canvas.image.convertToFormat(static_cast<QImage::Format>(format));
        image.setDevicePixelRatio(imageRatio);
        QCOMPARE(OpenDirectOutput(&canvas, canvas.origin, image) != nullptr, opened);
    }
};

QTEST_MAIN(WaylandOutputTest)
#include "wayland_output_test.moc"
