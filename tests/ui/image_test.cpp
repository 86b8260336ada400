// The panel set builder on numbers and pictures, its refusal of unusable pictures, and the
// completed-picture window.
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/board.h"
#include "core/data.h"
#include "core/errors.h"
#include "core/formats.h"
#include "core/options.h"
#include "core/startup.h"
#include "modal.h"
#include "pictures.h"
#include "platform/fonts.h"
#include "qt_data_folder.h"
#include "ui/image.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

// A picture whose every pixel tells where it was: red and blue hold x, green holds y.
QImage CoordinatePicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, x / 256));
    }
    return picture;
}

QRgb CoordinateColor(int x, int y) { return qRgb(x % 256, y % 256, x / 256); }

// A phone-sized photo: blocks of 500 × 500 in colours that tell where they lie.
constexpr int kPhotoWidth = 4000, kPhotoHeight = 3000, kPhotoBlock = 500;

QRgb PhotoColor(int x, int y) {
    return qRgb(x / kPhotoBlock * 30 + 20, y / kPhotoBlock * 40 + 20, 200 - x / kPhotoBlock * 20);
}

QImage PhotoPicture() {
    QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    QPainter p(&photo);
    for (int y = 0; y < kPhotoHeight; y += kPhotoBlock) {
        for (int x = 0; x < kPhotoWidth; x += kPhotoBlock)
            p.fillRect(x, y, kPhotoBlock, kPhotoBlock, QColor(PhotoColor(x, y)));
    }
    return photo;
}

bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The board's pixels in the room of the screen, less the window around it.
QSize RoomForTheBoard(const FitRoom& room) {
    return {room.area.width - room.around.left - room.around.right,
            room.area.height - room.around.top - room.around.bottom};
}

const QRgb kBlackPixel = qRgb(0, 0, 0);
const QRgb kWhitePixel = qRgb(255, 255, 255);
const QRgb kGreenPixel = qRgb(0, 0x80, 0);

// Rows and columns holding the number's green, as [first, last] each.
struct Ink {
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    int count = 0;
};

Ink GreenInk(const QImage& panel) {
    Ink ink;
    for (int y = 0; y < panel.height(); ++y) {
        for (int x = 0; x < panel.width(); ++x) {
            if (panel.pixel(x, y) != kGreenPixel) continue;
            ++ink.count;
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

}  // namespace

class ImageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;

    QString Path(const QString& name) const { return dir_->filePath(name); }

    void UseNumbers(int nx, int ny, int sizeIndex) {
        setting.NX = nx;
        setting.NY = ny;
        setting.numPanel = true;
        setting.sizeIndex = sizeIndex;
    }

    void UsePicture(int nx, int ny, const QString& path) {
        setting.NX = nx;
        setting.NY = ny;
        setting.numPanel = false;
        setting.imageFile.AssignUtf8(path.toStdString());
    }

    QString SavePicture(const QImage& picture, const QString& name, const char* format = "BMP") {
        const QString path = Path(name);
        if (!picture.save(path, format))
            qFatal("cannot write the test picture %s", qPrintable(path));
        return path;
    }

    void WriteBytes(const QString& name, const QByteArray& bytes) {
        QFile f(Path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    std::unique_ptr<QTemporaryDir> photos_;  // made once: encoding a photo takes a while

    QString PhotoPath() const { return photos_->filePath("photo.jpg"); }

private slots:
    void initTestCase() {
        InstallFontSubstitutions();
        photos_ = std::make_unique<QTemporaryDir>();
        QVERIFY(photos_->isValid());
        QVERIFY(PhotoPicture().save(PhotoPath(), "JPEG", 90));
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        qInfo() << "available area of the screen:" << screen->availableGeometry();
    }

    void init() {
        dir_ = FreshDataFolder();
        QVERIFY(dir_);
        options = Options{};
    }

    void cleanupTestCase() { options = Options{}; }

    void panelSizes_data() {
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("expected");

        QTest::newRow("numbers 3x3 medium") << true << 3 << 3 << 1 << QSize() << ""
                                            << "" << 160;
        QTest::newRow("numbers 4x4 medium") << true << 4 << 4 << 1 << QSize() << ""
                                            << "" << 120;
        QTest::newRow("numbers 3x10 small") << true << 3 << 10 << 0 << QSize() << ""
                                            << "" << 40;
        QTest::newRow("numbers 10x3 small") << true << 10 << 3 << 0 << QSize() << ""
                                            << "" << 40;
        QTest::newRow("numbers 10x10 large") << true << 10 << 10 << 2 << QSize() << ""
                                             << "" << 60;
        QTest::newRow("bmp 640x480 4x3") << false << 4 << 3 << 0 << QSize(640, 480) << "p.bmp"
                                         << "BMP" << 160;
        QTest::newRow("png 640x480 5x5") << false << 5 << 5 << 0 << QSize(640, 480) << "p.png"
                                         << "PNG" << 96;
        QTest::newRow("bmp 300x200 3x3") << false << 3 << 3 << 0 << QSize(300, 200) << "p.bmp"
                                         << "BMP" << 66;
        // Read by its contents, whatever its name says.
        QTest::newRow("png named .bmp") << false << 3 << 3 << 0 << QSize(300, 200) << "png.bmp"
                                        << "PNG" << 66;
        QTest::newRow("bmp exactly one pixel per panel")
            << false << 10 << 10 << 0 << QSize(10, 10) << "tiny.bmp"
            << "BMP" << 1;
    }

    void panelSizes() {
        QFETCH(bool, numbers);
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(int, sizeIndex);
        QFETCH(QSize, picture);
        QFETCH(QString, file);
        QFETCH(QString, format);
        QFETCH(int, expected);

        if (numbers) {
            UseNumbers(nx, ny, sizeIndex);
        } else {
            const QImage image = CoordinatePicture(picture.width(), picture.height());
            UsePicture(nx, ny, SavePicture(image, file, format.toLatin1().constData()));
        }
        BoxAnswerer boxes;
        const bool made = MakePanels();

        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(made, true);
        QCOMPARE(panelSet.panelSize, expected);
        QCOMPARE(panelSet.fullImage.size(), QSize(nx * expected, ny * expected));
        QCOMPARE(panelSet.fullImage.format(), QImage::Format_RGB32);
        for (auto [row, col] : {std::pair{1, 1}, std::pair{ny, nx}}) {
            QCOMPARE(panelSet.panels.at(row, col).size(), QSize(expected, expected));
            QCOMPARE(panelSet.panels.at(row, col).format(), QImage::Format_RGB32);
        }
    }

    // 300 × 200 on 3 × 3: 51 columns off each side and one row off the top and bottom.
    void pictureIsCutFromTheMiddle() {
        UsePicture(3, 3, SavePicture(CoordinatePicture(300, 200), "p.bmp"));
        MakePanels();
        QCOMPARE(panelSet.fullImage.size(), QSize(198, 198));
        QCOMPARE(panelSet.fullImage.pixel(0, 0), CoordinateColor(51, 1));
        QCOMPARE(panelSet.fullImage.pixel(197, 197), CoordinateColor(248, 198));
        // Each panel holds its own square: panel (col 3, row 2) starts at (132, 66).
        QCOMPARE(panelSet.panels.at(2, 3).pixel(0, 0), CoordinateColor(51 + 132, 1 + 66));
        QCOMPARE(panelSet.panels.at(2, 3).pixel(65, 65), CoordinateColor(51 + 197, 1 + 131));
        QCOMPARE(panelSet.panels.at(3, 1), panelSet.fullImage.copy(0, 132, 66, 66));
    }

    // The picture is held once: the completed picture is its centred crop and each panel a
    // square of that, all in the decoded picture's own pixels. A panel kept from a larger
    // board keeps its picture in pixels of its own, so that the larger board's picture can go;
    // the sanitizer build fails here if a kept panel still read the freed one.
    void panelsAreViewsOfOnePicture() {
        UsePicture(10, 10, SavePicture(CoordinatePicture(640, 480), "ten.bmp"));
        MakePanels();
        QCOMPARE(panelSet.panelSize, 48);
        const uchar* picture = panelSet.srcImage.constBits();
        const qsizetype line = panelSet.srcImage.bytesPerLine();
        const uchar* pictureEnd = picture + line * panelSet.srcImage.height();
        QCOMPARE(panelSet.fullImage.constBits(), picture + 80 * 4);  // (640 - 480) / 2 columns off
        QCOMPARE(panelSet.panels.at(2, 3).constBits(),
                 panelSet.fullImage.constBits() + 48 * line + 2 * 48 * 4);
        QCOMPARE(panelSet.panels.at(2, 3).pixel(0, 0), CoordinateColor(80 + 96, 48));

        const QImage& kept = panelSet.panels.at(10, 10);
        const QImage corner = kept.copy();
        UsePicture(3, 3, SavePicture(CoordinatePicture(300, 200), "three.bmp"));
        MakePanels();
        UseNumbers(4, 4, 0);
        MakePanels();
        QCOMPARE(&panelSet.panels.at(10, 10), &kept);
        QCOMPARE(kept, corner);
        QVERIFY(kept.constBits() < picture || kept.constBits() >= pictureEnd);

        // Drawing on a panel gives it pixels of its own; the completed picture stays whole.
        const QImage full = panelSet.fullImage.copy();
        {
            QPainter p(&panelSet.panels.at(1, 1));
            p.fillRect(0, 0, panelSet.panelSize, panelSet.panelSize, Qt::red);
        }
        QCOMPARE(panelSet.fullImage, full);
        QCOMPARE(panelSet.panels.at(1, 1).pixel(0, 0), qRgb(255, 0, 0));
    }

    // The reader takes "@2x" … "@9x" in a name as a pixel ratio; the board ignores names.
    void pixelRatioNamesReadAsPlainPictures_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("@2x") << "photo@2x.bmp";
        QTest::newRow("@3x") << "photo@3x.bmp";
        QTest::newRow("@9x") << "photo@9x.bmp";
    }

    void pixelRatioNamesReadAsPlainPictures() {
        QFETCH(QString, name);
        const QImage picture = CoordinatePicture(300, 200);
        UsePicture(3, 3, SavePicture(picture, "photo.bmp"));
        MakePanels();
        const QImage plainFull = panelSet.fullImage.copy();
        const QImage plainPanel = panelSet.panels.at(3, 3).copy();
        // Whatever the next build leaves undrawn shows up in a colour the picture never has.
        panelSet.fullImage.fill(qRgb(255, 0, 255));
        panelSet.panels.at(3, 3).fill(qRgb(255, 0, 255));

        UsePicture(3, 3, SavePicture(picture, name));
        const bool made = MakePanels();
        QCOMPARE(made, true);
        QCOMPARE(panelSet.panelSize, 66);
        QCOMPARE(panelSet.fullImage, plainFull);
        QCOMPARE(panelSet.panels.at(3, 3), plainPanel);
        QCOMPARE(panelSet.srcImage.devicePixelRatio(), 1.0);
    }

    void numberPanelsOnTenByTenLarge() {
        UseNumbers(10, 10, 2);
        MakePanels();
        QCOMPARE(panelSet.panelSize, 60);
        for (auto [row, col] : {std::pair{1, 1}, std::pair{10, 9}, std::pair{10, 10}}) {
            const QImage& panel = panelSet.panels.at(row, col);
            for (int i = 0; i < 60; ++i) {
                QCOMPARE(panel.pixel(i, 0), kBlackPixel);
                QCOMPARE(panel.pixel(i, 59), kBlackPixel);
                QCOMPARE(panel.pixel(0, i), kBlackPixel);
                QCOMPARE(panel.pixel(59, i), kBlackPixel);
            }
            QCOMPARE(panel.pixel(1, 1), kWhitePixel);
            QCOMPARE(panel.pixel(58, 58), kWhitePixel);
            // The finished panel is what the completed picture shows in its cell.
            QCOMPARE(panelSet.fullImage.copy((col - 1) * 60, (row - 1) * 60, 60, 60), panel);
        }
        // Text cells: 48 high from row (60 - 48) / 2 + 1 = 7; panel 100's 30 high from row 16.
        // Digits stand on the baseline, one ascent below the cell's top.
        struct Text {
            int row, col, cellTop, height;
            const char* text;
        };
        for (const Text& t : {Text{10, 9, 7, 48, "99"}, Text{10, 10, 16, 30, "100"}}) {
            const Ink ink = GreenInk(panelSet.panels.at(t.row, t.col));
            const QFontMetrics m(NumberFont(t.height));
            const int width = m.horizontalAdvance(t.text);
            const int cellLeft = (60 - width) / 2 + 1;
            const int baseline = t.cellTop + m.ascent();
            const QString where = QString("%1: ink rows %2..%3 columns %4..%5, baseline %6")
                                      .arg(t.text)
                                      .arg(ink.top)
                                      .arg(ink.bottom)
                                      .arg(ink.left)
                                      .arg(ink.right)
                                      .arg(baseline);
            QVERIFY2(ink.count > 0, qPrintable(where));
            QVERIFY2(ink.top >= t.cellTop && std::abs(ink.bottom - (baseline - 1)) <= 2,
                     qPrintable(where));
            QVERIFY2(ink.left >= cellLeft && ink.right < cellLeft + width, qPrintable(where));
            QVERIFY2(ink.left > 0 && ink.right < 59, qPrintable(where));
        }
        QVERIFY(
            GreenInk(panelSet.panels.at(10, 10)).bottom - GreenInk(panelSet.panels.at(10, 10)).top <
            GreenInk(panelSet.panels.at(10, 9)).bottom - GreenInk(panelSet.panels.at(10, 9)).top);
    }

    // The frame covers a panel's outer ring of two pixels wherever it stands away from home, so
    // every number keeps its ink a pixel clear of it, at every size and ratio: a number wider
    // than the inside is drawn condensed, not over the frame.
    void numberPanelsClearTheirFrames_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<double>("ratio");
        for (double ratio : {1.0, 2.0}) {
            for (int n : {3, 4, 7, 10}) {
                for (int sizeIndex : {0, 1, 2}) {
                    QTest::addRow("%dx%d size %d ratio %g", n, n, sizeIndex, ratio)
                        << n << sizeIndex << ratio;
                }
            }
        }
    }

    void numberPanelsClearTheirFrames() {
        QFETCH(int, n);
        QFETCH(int, sizeIndex);
        QFETCH(double, ratio);
        boardWindow = [ratio] { return BoardWindow{ratio, std::nullopt, 0}; };
        const auto restore = qScopeGuard([] { boardWindow = nullptr; });
        UseNumbers(n, n, sizeIndex);
        MakePanels();
        const int r = static_cast<int>(ratio);
        const int side = panelSet.panelSize * r;
        // Inside the panel's own black edge, anything not white is the number's.
        const int clearFrom = 3 * r, clearTo = side - 3 * r;  // the inside less a pixel
        QStringList crossing;
        for (int row = 1; row <= n; ++row) {
            for (int col = 1; col <= n; ++col) {
                const QImage& panel = panelSet.panels.at(row, col);
                QCOMPARE(panel.width(), side);
                int left = side, right = -1, top = side, bottom = -1;
                for (int y = r; y < side - r; ++y) {
                    for (int x = r; x < side - r; ++x) {
                        if (panel.pixel(x, y) == kWhitePixel) continue;
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
                QVERIFY2(
                    right >= 0,
                    qPrintable(QString("panel %1 has no ink").arg(NumberOfHome({col, row}, n))));
                if (left < clearFrom || right >= clearTo || top < clearFrom || bottom >= clearTo) {
                    crossing << QString("%1 (ink %2..%3 x %4..%5)")
                                    .arg(NumberOfHome({col, row}, n))
                                    .arg(left)
                                    .arg(right)
                                    .arg(top)
                                    .arg(bottom);
                }
            }
        }
        QVERIFY2(crossing.isEmpty(), qPrintable(QString("panel %1, clear from %2 to %3: %4")
                                                    .arg(side)
                                                    .arg(clearFrom)
                                                    .arg(clearTo)
                                                    .arg(crossing.join(", "))));
    }

    // Heights count the whole cell, ascent and descent, not the em; where the installed font
    // skips a cell height, the next size down keeps the text inside its cell.
    void numberFontHasTheCellHeight() {
        for (int h : {48, 30}) {
            const QFontMetrics m(NumberFont(h));
            QCOMPARE(m.ascent() + m.descent(), h);
        }
        for (int h = 10; h <= 160; ++h) {
            const QFont font = NumberFont(h);
            const QFontMetrics m(font);
            QVERIFY2(m.ascent() + m.descent() <= h && m.ascent() + m.descent() >= h - 1,
                     qPrintable(QString("height %1 gave %2").arg(h).arg(m.ascent() + m.descent())));
            QVERIFY(font.bold());
            // The largest such size: one pixel more no longer fits.
            QFont larger = font;
            larger.setPixelSize(font.pixelSize() + 1);
            const QFontMetrics l(larger);
            QVERIFY2(l.ascent() + l.descent() > h, qPrintable(QString("height %1").arg(h)));
        }
        QCOMPARE(NumberFont(48).family(), QString("HGｺﾞｼｯｸE"));
    }

    // Numbers run along the rows: on 3 × 4 the first panel of row 2 is 4, the panel that is
    // the last of row 1 on 4 × 4 at the same panel size.
    void numbersRunAlongTheRows() {
        UseNumbers(4, 4, 1);
        MakePanels();
        const QImage four = panelSet.panels.at(1, 4).copy();
        const QImage five = panelSet.panels.at(2, 1).copy();
        UseNumbers(3, 4, 1);
        MakePanels();
        QCOMPARE(panelSet.panelSize, 120);
        QCOMPARE(panelSet.panels.at(2, 1), four);
        QVERIFY(panelSet.panels.at(2, 1) != five);
        QCOMPARE(panelSet.panels.at(2, 2), five);
    }

    void switchingSizesKeepsTheBitmaps() {
        UseNumbers(10, 10, 2);
        MakePanels();
        std::vector<const QImage*> before;
        for (int row = 1; row <= 10; ++row) {
            for (int col = 1; col <= 10; ++col) before.push_back(&panelSet.panels.at(row, col));
        }
        const QImage* full = &panelSet.fullImage;
        const QImage corner = panelSet.panels.at(10, 10).copy();

        UseNumbers(3, 3, 2);
        MakePanels();
        QCOMPARE(panelSet.panelSize, 200);
        QCOMPARE(&panelSet.fullImage, full);
        QCOMPARE(panelSet.panels.at(3, 3).size(), QSize(200, 200));
        // Unused panels keep the size and picture of the last board that used them.
        QCOMPARE(panelSet.panels.at(10, 10), corner);

        UseNumbers(10, 10, 2);
        MakePanels();
        std::size_t i = 0;
        for (int row = 1; row <= 10; ++row) {
            for (int col = 1; col <= 10; ++col)
                QCOMPARE(&panelSet.panels.at(row, col), before[i++]);
        }
        QCOMPARE(&panelSet.fullImage, full);
        QCOMPARE(panelSet.panels.at(3, 3).size(), QSize(60, 60));

        // A picture board reuses them too.
        UsePicture(4, 3, SavePicture(CoordinatePicture(640, 480), "p.bmp"));
        MakePanels();
        QCOMPARE(&panelSet.fullImage, full);
        QCOMPARE(&panelSet.panels.at(3, 4), before[2 * 10 + 3]);
        QCOMPARE(panelSet.panels.at(3, 4).size(), QSize(160, 160));
    }

    void unusablePictureIsRefused_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");  // written as the file; empty: no file at all

        const QByteArray bmp = Encoded(CoordinatePicture(64, 64), "BMP");
        const QByteArray tiny = Encoded(CoordinatePicture(2, 50), "BMP");
        // A header that declares 20000 × 20000 pixels of 32 bits, with no pixels after it.
        QByteArray huge = bmp.left(54);
        const qint32 side = 20000;
        std::memcpy(huge.data() + 18, &side, 4);
        std::memcpy(huge.data() + 22, &side, 4);

        const QByteArray png = Encoded(CoordinatePicture(64, 64), "PNG");
        QTest::newRow("missing file") << "missing.bmp" << QByteArray();
        QTest::newRow("not a picture") << "text.bmp" << QByteArray("this is no picture\n");
        QTest::newRow("truncated bmp") << "cut.bmp" << bmp.left(bmp.size() / 2);
        QTest::newRow("truncated png") << "cut.png" << png.left(png.size() / 2);
        QTest::newRow("narrower than the board") << "narrow.bmp" << tiny;
        QTest::newRow("declared too large") << "huge.bmp" << huge;
    }

    void unusablePictureIsRefused() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        if (!bytes.isEmpty()) WriteBytes(file, bytes);

        UseNumbers(4, 4, 1);
        MakePanels();
        const QImage full = panelSet.fullImage.copy();
        const QImage panel = panelSet.panels.at(4, 4).copy();

        UsePicture(3, 3, Path(file));
        BoxAnswerer boxes;
        const bool made = MakePanels();

        QCOMPARE(boxes.texts, QStringList{"画像ファイルをロードできません"});
        QCOMPARE(made, false);
        QCOMPARE(panelSet.panelSize, 120);
        QCOMPARE(panelSet.fullImage, full);
        QCOMPARE(panelSet.panels.at(4, 4), panel);
    }

    // The builder hands back the panels, or the picture it could not use, and shows nothing;
    // the board's own panels stay as they were whatever it builds.
    void buildReportsWithoutShowing_data() {
        QTest::addColumn<QString>("file");      // the picture; empty: number panels
        QTest::addColumn<QByteArray>("bytes");  // written as the file; empty: no file at all
        QTest::addColumn<bool>("fallback");     // numbers whatever the settings say
        QTest::addColumn<int>("nx");            // on a board nx × 3
        QTest::addColumn<int>("expected");      // the panels' side; 0: refused
        const QByteArray good = Encoded(CoordinatePicture(300, 200), "BMP");
        const QByteArray narrow = Encoded(CoordinatePicture(9, 200), "BMP");
        QTest::newRow("missing picture") << "missing.bmp" << QByteArray() << false << 3 << 0;
        QTest::newRow("unreadable picture")
            << "text.bmp" << QByteArray("this is no picture\n") << false << 3 << 0;
        QTest::newRow("picture too small for the board")
            << "narrow.bmp" << narrow << false << 10 << 0;
        QTest::newRow("good picture") << "good.bmp" << good << false << 3 << 66;
        QTest::newRow("numbers") << "" << QByteArray() << false << 4 << 120;
        QTest::newRow("fallback to numbers") << "missing.bmp" << QByteArray() << true << 4 << 120;
    }

    void buildReportsWithoutShowing() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fallback);
        QFETCH(int, nx);
        QFETCH(int, expected);
        if (!bytes.isEmpty()) WriteBytes(file, bytes);
        UseNumbers(5, 5, 1);
        QVERIFY(MakePanels());
        const QImage full = panelSet.fullImage.copy();
        const QImage corner = panelSet.panels.at(5, 5).copy();
        const SettingBytes settingBefore = EncodeSetting(setting);

        TGameSetting s = setting;
        s.numPanel = file.isEmpty();
        s.imageFile.AssignUtf8(Path(file).toStdString());
        BoxAnswerer boxes;
        const PanelBuild built = BuildPanelSet(s, {nx, 3}, PanelScreen{}, panelSet, fallback);

        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(built.set.has_value(), expected > 0);
        QCOMPARE(built.refusedPicture, expected > 0 ? QString() : Path(file));
        if (built.set) {
            QCOMPARE(built.set->panelSize, expected);
            QCOMPARE(built.set->board, (BoardSize{nx, 3}));
            QCOMPARE(built.set->numbers, file.isEmpty() || fallback);
            QCOMPARE(built.set->numberFallback, fallback);
            QCOMPARE(built.set->fullImage.size(), QSize(nx * expected, 3 * expected));
            QCOMPARE(built.set->panels.at(3, nx).size(), QSize(expected, expected));
        }
        QVERIFY(EncodeSetting(setting) == settingBefore);
        QCOMPARE(panelSet.panelSize, 96);
        QCOMPARE(panelSet.board, (BoardSize{5, 5}));
        QCOMPARE(panelSet.fullImage, full);
        QCOMPARE(panelSet.panels.at(5, 5), corner);
    }

    void outOfRangeSizesIndexNothing() {
        UseNumbers(4, 4, 1);
        QVERIFY(MakePanels());
        const QImage full = panelSet.fullImage.copy();
        // Refused before anything is built: the last board's panels stay as they were.
        UseNumbers(11, 3, 0);
        QVERIFY_THROWS_EXCEPTION(RangeError, MakePanels());
        UseNumbers(3, 3, 3);
        QVERIFY_THROWS_EXCEPTION(RangeError, MakePanels());
        QCOMPARE(panelSet.panelSize, 120);
        QCOMPARE(panelSet.fullImage, full);
        QVERIFY_THROWS_EXCEPTION(RangeError, panelSet.panels.at(0, 1));
        QVERIFY_THROWS_EXCEPTION(RangeError, panelSet.panels.at(1, 11));
    }

    // A panel bitmap exists from its first use on, under its own row and column only.
    void panelsAreCreatedOnFirstUse() {
        PanelImages set;
        QVERIFY(!set.exists(3, 4));
        set.at(3, 4);
        QVERIFY(set.exists(3, 4));
        QVERIFY(!set.exists(4, 3));
        QVERIFY(!set.exists(3, 5));
        set.at(10, 10);
        QVERIFY(set.exists(10, 10));
        QVERIFY(!set.exists(10, 9));
    }

    void bigPhotoFitsTheScreen_data() {
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<int>("ownScale");  // the panel size at the picture's own scale
        QTest::newRow("4x3 fit on") << 4 << 3 << true << 1000;
        QTest::newRow("10x10 fit on") << 10 << 10 << true << 300;
        QTest::newRow("4x3 fit off") << 4 << 3 << false << 1000;
        QTest::newRow("10x10 fit off") << 10 << 10 << false << 300;
    }

    void bigPhotoFitsTheScreen() {
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(bool, fit);
        QFETCH(int, ownScale);
        options.fitPicture = fit;
        UsePicture(nx, ny, PhotoPath());
        BoxAnswerer boxes;
        const bool made = MakePanels();
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(made, true);

        if (!fit) {
            QCOMPARE(panelSet.panelSize, ownScale);
            QCOMPARE(panelSet.srcImage.size(), QSize(kPhotoWidth, kPhotoHeight));
            QCOMPARE(panelSet.fullImage.size(), QSize(nx * ownScale, ny * ownScale));
            return;
        }
        const std::optional<FitRoom> room = BoardRoom();
        QVERIFY(room);
        const QSize free = RoomForTheBoard(*room);
        const QString sizes = QString("board %1 x %2 in room %3 x %4")
                                  .arg(panelSet.fullImage.width())
                                  .arg(panelSet.fullImage.height())
                                  .arg(free.width())
                                  .arg(free.height());
        // The largest board that fits: a pixel more a panel would not.
        QVERIFY2(panelSet.panelSize < ownScale, qPrintable(sizes));
        QCOMPARE(panelSet.fullImage.size(),
                 QSize(nx * panelSet.panelSize, ny * panelSet.panelSize));
        QVERIFY2(panelSet.fullImage.width() <= free.width() &&
                     panelSet.fullImage.height() <= free.height(),
                 qPrintable(sizes));
        QVERIFY2((panelSet.panelSize + 1) * nx > free.width() ||
                     (panelSet.panelSize + 1) * ny > free.height(),
                 qPrintable(sizes));
        // Only the scaled picture is kept, in the photo's proportions.
        const QSize kept = panelSet.srcImage.size();
        QVERIFY(kept.width() < kPhotoWidth);
        QVERIFY2(std::abs(kept.width() * kPhotoHeight - kept.height() * kPhotoWidth) <= kPhotoWidth,
                 qPrintable(QString("kept %1 x %2").arg(kept.width()).arg(kept.height())));

        // Every panel shows the part of the photo it shows at the photo's own scale, its
        // middle cut out as before: checked at four points of each panel, away from the edges
        // of the photo's blocks.
        const double scale = double(kPhotoWidth) / kept.width();
        const int cropX = (kept.width() - panelSet.fullImage.width()) / 2;
        const int cropY = (kept.height() - panelSet.fullImage.height()) / 2;
        const auto inBlock = [](int v) {
            return std::abs(v % kPhotoBlock - kPhotoBlock / 2) < kPhotoBlock / 2 - 40;
        };
        int checked = 0;
        for (int row = 1; row <= ny; ++row) {
            for (int col = 1; col <= nx; ++col) {
                for (const QPoint at : {QPoint(1, 1), QPoint(1, 3), QPoint(3, 1), QPoint(3, 3)}) {
                    const QPoint in = at * panelSet.panelSize / 4;
                    const int ox =
                        int(((col - 1) * panelSet.panelSize + in.x() + cropX + 0.5) * scale);
                    const int oy =
                        int(((row - 1) * panelSet.panelSize + in.y() + cropY + 0.5) * scale);
                    if (!inBlock(ox) || !inBlock(oy)) continue;
                    const QRgb got = panelSet.panels.at(row, col).pixel(in);
                    QVERIFY2(Near(got, PhotoColor(ox, oy), 10),
                             qPrintable(QString("panel (%1, %2) shows %3 where the photo has %4 "
                                                "at (%5, %6)")
                                            .arg(col)
                                            .arg(row)
                                            .arg(got, 6, 16)
                                            .arg(PhotoColor(ox, oy), 6, 16)
                                            .arg(ox)
                                            .arg(oy)));
                    ++checked;
                }
            }
        }
        QVERIFY(checked >= nx * ny);

        // The completed-picture window shows the scaled picture.
        TimageForm form;
        form.ShowPicture();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), panelSet.fullImage.size());
        QCOMPARE(form.grab().toImage().convertToFormat(QImage::Format_RGB32), panelSet.fullImage);
    }

    // The decoding limit is on the pixels the reader holds. A JPEG of 8200 × 8200 would take
    // 269 MB whole and is refused at its own scale; its reader scales while decoding, so fitted
    // it never holds more than the board's picture. A BMP is decoded whole whatever the fit,
    // and stays refused (unusablePictureIsRefused, "declared too large", runs with the fit on).
    void photoTooLargeToDecodeWholeLoadsWhenFitted() {
        QImage huge(8200, 8200, QImage::Format_Grayscale8);
        huge.fill(128);
        const QString path = Path("huge.jpg");
        QVERIFY(huge.save(path, "JPEG", 10));
        huge = QImage();
        UsePicture(4, 4, path);

        options.fitPicture = false;
        {
            BoxAnswerer boxes;
            const bool made = MakePanels();
            QCOMPARE(boxes.texts, QStringList{"画像ファイルをロードできません"});
            QCOMPARE(made, false);
        }
        options.fitPicture = true;
        BoxAnswerer boxes;
        const bool made = MakePanels();
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(made, true);
        QVERIFY(panelSet.srcImage.width() < 1000);
        QCOMPARE(panelSet.srcImage.size(), panelSet.fullImage.size());
        QVERIFY(Near(panelSet.fullImage.pixel(panelSet.fullImage.width() / 2,
                                              panelSet.fullImage.height() / 2),
                     qRgb(128, 128, 128), 4));
    }

    // A board that fits the screen is built as it always was, to the pixel, even from a
    // picture wider than the screen whose middle is cut out for it.
    void pictureWhoseBoardFitsKeepsItsPixels_data() {
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("format");
        QTest::newRow("640x480 bmp 4x3") << 4 << 3 << QSize(640, 480) << "BMP";
        QTest::newRow("640x480 png 5x5") << 5 << 5 << QSize(640, 480) << "PNG";
        QTest::newRow("2400x400 png 3x3, wider than the screen")
            << 3 << 3 << QSize(2400, 400) << "PNG";
    }

    void pictureWhoseBoardFitsKeepsItsPixels() {
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(QSize, picture);
        QFETCH(QString, format);
        const QString path = SavePicture(CoordinatePicture(picture.width(), picture.height()),
                                         "p." + format.toLower(), format.toLatin1().constData());
        UsePicture(nx, ny, path);
        options.fitPicture = false;
        MakePanels();
        const int ownSize = panelSet.panelSize;
        const QImage ownFull = panelSet.fullImage.copy();
        std::vector<QImage> ownPanels;
        for (int row = 1; row <= ny; ++row)
            for (int col = 1; col <= nx; ++col)
                ownPanels.push_back(panelSet.panels.at(row, col).copy());
        panelSet.fullImage.fill(qRgb(255, 0, 255));

        options.fitPicture = true;
        const bool made = MakePanels();
        QCOMPARE(made, true);
        QCOMPARE(panelSet.panelSize, ownSize);
        QCOMPARE(panelSet.fullImage, ownFull);
        QCOMPARE(panelSet.srcImage.size(), picture);
        std::size_t i = 0;
        for (int row = 1; row <= ny; ++row)
            for (int col = 1; col <= nx; ++col)
                QCOMPARE(panelSet.panels.at(row, col), ownPanels[i++]);
    }

    void pictureWindowShowsAndCloses() {
        UsePicture(4, 3, SavePicture(CoordinatePicture(640, 480), "p.bmp"));
        MakePanels();
        TimageForm form;
        form.ShowPicture();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), QSize(640, 480));
        QCOMPARE(form.pos(), QPoint(356, 33));
        QVERIFY(!form.isModal());
        QCOMPARE(form.grab().toImage().convertToFormat(QImage::Format_RGB32), panelSet.fullImage);

        // Shown again while visible: only the size follows the new picture.
        UsePicture(5, 5, Path("p.bmp"));
        MakePanels();
        form.ShowPicture();
        QCOMPARE(form.size(), QSize(480, 480));
        QVERIFY(form.isVisible());

        QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, QPoint(470, 10));
        QVERIFY(!form.isVisible());

        // Where the player left it, not the first place.
        form.move(400, 100);
        form.ShowPicture();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.pos(), QPoint(400, 100));
    }

    void pictureWindowClosesOnAPrimaryClick_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("release");  // where the button comes up again
        QTest::addColumn<bool>("closes");
        QTest::newRow("left click") << int(Qt::LeftButton) << QPoint(20, 20) << true;
        QTest::newRow("right click") << int(Qt::RightButton) << QPoint(20, 20) << false;
        QTest::newRow("middle click") << int(Qt::MiddleButton) << QPoint(20, 20) << false;
        QTest::newRow("left, dragged out") << int(Qt::LeftButton) << QPoint(-5, 20) << false;
    }

    void pictureWindowClosesOnAPrimaryClick() {
        QFETCH(int, button);
        QFETCH(QPoint, release);
        QFETCH(bool, closes);
        UseNumbers(3, 3, 0);
        MakePanels();
        TimageForm form;
        form.ShowPicture();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto b = Qt::MouseButton(button);
        QTest::mousePress(&form, b, Qt::NoModifier, QPoint(20, 20));
        QVERIFY2(form.isVisible(), "a press alone never closes it");
        QTest::mouseRelease(&form, b, Qt::NoModifier, release);
        QCOMPARE(!form.isVisible(), closes);
        if (closes) return;
        // Still open, and a left click then closes it: the earlier press left nothing behind.
        QTest::mouseRelease(&form, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QVERIFY(form.isVisible());
        QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QVERIFY(!form.isVisible());
    }

    // A picture for a screen of a given ratio: its logical size is what the board sees (the
    // fit works in logical pixels), its pixels that size times the ratio, decoded at that size
    // where the picture has the pixels, otherwise scaled up smoothly; the ratio is the
    // screen's, whatever the file's name says.
    void aPictureForARatioHasTheScreensPixels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("own");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("logical");
        QTest::addColumn<QSize>("pixels");
        // The room of 1000 x 800 fits a 4 x 3 board of 2400 x 1800 at 1000 x 750.
        QTest::newRow("fitted, decoded at twice")
            << "a.png" << QSize(2400, 1800) << true << 2.0 << QSize(1000, 750) << QSize(2000, 1500);
        QTest::newRow("fitted, more than it has")
            << "a.png" << QSize(2400, 1800) << true << 3.0 << QSize(1000, 750) << QSize(3000, 2250);
        QTest::newRow("own size, scaled up")
            << "a.png" << QSize(200, 150) << false << 1.5 << QSize(200, 150) << QSize(300, 225);
        QTest::newRow("own size, fractional edge")
            << "a.png" << QSize(201, 151) << false << 1.75 << QSize(201, 151) << QSize(352, 265);
        QTest::newRow("a name that says @2x")
            << "a@2x.png" << QSize(200, 150) << false << 1.0 << QSize(200, 150) << QSize(200, 150);
    }

    void aPictureForARatioHasTheScreensPixels() {
        QFETCH(QString, name);
        QFETCH(QSize, own);
        QFETCH(bool, fit);
        QFETCH(double, ratio);
        QFETCH(QSize, logical);
        QFETCH(QSize, pixels);
        // Black left half, white right half: scaled up smoothly, the edge between them has grey.
        QImage picture(own, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(0, 0, own.width() / 2, own.height(), Qt::black);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(picture.save(path, "PNG"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<FitRoom> room =
            fit ? std::optional<FitRoom>(FitRoom{{1000, 800}, {0, 0, 0, 0}}) : std::nullopt;
        const std::optional<DevicePicture> read = ReadPictureFor(file, 4, 3, room, ratio);
        QVERIFY(read);
        QCOMPARE(QSize(read->logical.width, read->logical.height), logical);
        QCOMPARE(read->pixels.size(), pixels);
        QCOMPARE(read->pixels.devicePixelRatio(), ratio);
        QCOMPARE(read->pixels.format(), QImage::Format_RGB32);
        if (pixels.width() > own.width()) {
            const int y = pixels.height() / 2;
            bool grey = false;
            for (int x = 0; x < pixels.width(); ++x) {
                const int level = qRed(read->pixels.pixel(x, y));
                grey = grey || (level > 20 && level < 235);
            }
            QVERIFY2(grey, "scaled up without smoothing");
        }
    }
};

QTEST_MAIN(ImageTest)
#include "image_test.moc"
