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
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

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

    // A board of 4 x 4 cells, the last column and row narrower: each cell changed and put, then
    // a thousand moves (two cells trading their pixels, now and then with new pixels for one of
    // them, as a panel gains or loses its frame), cells of two sizes changed together, a put of
    // more cells than are traded, and one reaching past the image. The compositor must show the
    // image as it is then, where the toolkit showed it, and the toolkit's repaint afterwards the
    // same.
    void whatIsPutIsWhatTheCompositorShows() {
        const double ratio = ScreenRatio();
        Canvas canvas(QPoint(3, 25), QSize(200, 150), ratio);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        canvas.repaint();
        std::optional<QPoint> at;
        QTRY_VERIFY((at = Find(Screen(), Opaque(canvas.image))));
        const QSize cellSize(60, 40);
        std::unique_ptr<DirectOutput> output =
            OpenDirectOutput(&canvas, canvas.origin, canvas.image, cellSize);
        QVERIFY(output);

        const QSize device = canvas.image.size();
        const auto cell = [&](int col, int row) {
            return QRect(QPoint(col * cellSize.width(), row * cellSize.height()) * ratio,
                         cellSize * ratio) &
                   canvas.image.rect();
        };
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                canvas.Paint(1 + (col + row) % 5, cell(col, row));
                output->Put(canvas.image, cell(col, row));
            }
        // Moves between the nine whole cells, as a shuffle makes them.
        std::mt19937 random(7);
        int col = 1, row = 1;
        for (int move = 0; move < 1000; ++move) {
            const int next = static_cast<int>(random() % 4);
            const int toCol = std::clamp(col + (next == 0) - (next == 1), 0, 2);
            const int toRow = std::clamp(row + (next == 2) - (next == 3), 0, 2);
            if (toCol == col && toRow == row) continue;
            const QRect from = cell(col, row), to = cell(toCol, toRow);
            const QImage moved = canvas.image.copy(to);
            QPainter p(&canvas.image);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(to.topLeft() / ratio, canvas.image.copy(from));
            p.drawImage(from.topLeft() / ratio, moved);
            p.end();
            if (move % 7 == 0) canvas.Paint(6 + move % 3, from);
            output->Put(canvas.image, from | to);
            col = toCol;
            row = toRow;
        }
        canvas.Paint(9, cell(3, 2) | cell(2, 2));
        output->Put(canvas.image, cell(3, 2) | cell(2, 2));
        canvas.Paint(10, cell(0, 3) | cell(2, 1));
        output->Put(canvas.image, cell(0, 3) | cell(2, 1));
        canvas.Paint(11, QRect(QPoint(device.width() - 5, 0), device) & canvas.image.rect());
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
        QCOMPARE(OpenDirectOutput(&canvas, canvas.origin, image, QSize(20, 20)) != nullptr, opened);
    }
};

QTEST_MAIN(WaylandOutputTest)
#include "wayland_output_test.moc"
