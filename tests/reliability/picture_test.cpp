// Pictures that cannot be used, through the real panel set builder: one warning, nothing changed,
// and no picture whose header lies can make it allocate what the header claims.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <sys/resource.h>

#include <memory>

#include "core/data.h"
#include "core/startup.h"
#include "platform/fonts.h"
#include "ui/image.h"
#include "pictures.h"
#include "qt_data_folder.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

QImage Gradient(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(x * 9 % 256, y * 7 % 256, 99));
    }
    return picture;
}

// A BMP of 2 × 2 pixels whose header claims another size and bit depth.
QByteArray LyingBmp(qint32 width, qint32 height, quint16 bitsPerPixel) {
    QByteArray bytes = Encoded(Gradient(2, 2), "BMP");
    qToLittleEndian(width, bytes.data() + 18);
    qToLittleEndian(height, bytes.data() + 22);
    qToLittleEndian(bitsPerPixel, bytes.data() + 28);
    return bytes;
}

// The checksum of a PNG chunk (type and data).
quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

class PictureTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;

    // Builds the panels for an nx × ny board from the picture file, answering every box.
    QStringList BuildFrom(const QString& path, int nx, int ny) {
        setting.NX = nx;
        setting.NY = ny;
        setting.numPanel = false;
        setting.imageFile.AssignUtf8(path.toStdString());
        Boxes boxes;
        AnswerBoxesDuring(boxes, [] { MakePanels(); });
        return boxes.texts;
    }

private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void init() {
        dir_ = FreshDataFolder();
        QVERIFY(dir_);
    }

    void unusablePictureChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        // Missing, text, truncated BMP and PNG, narrower than a 3 × 3 board and a 20000 × 20000
        // header are in tests/ui/image_test.cpp.
        QTest::newRow("empty file") << QByteArray() << 3 << 3;
        QTest::newRow("png signature, then nothing") << QByteArray("\x89PNG\r\n\x1a\n", 8) << 3 << 3;
        QTest::newRow("one row short of a 10 x 10 board") << Encoded(Gradient(10, 9), "BMP") << 10
                                                         << 10;
        QTest::newRow("bmp claiming 100000 x 100000") << LyingBmp(100000, 100000, 24) << 3 << 3;
        QTest::newRow("bmp claiming 100000 x 100000, 1 bit") << LyingBmp(100000, 100000, 1) << 3
                                                            << 3;
        QTest::newRow("png claiming 100000 x 100000") << [] {
            QByteArray png = Encoded(Gradient(4, 4), "PNG");
            qToBigEndian(quint32{100000}, png.data() + 16);
            qToBigEndian(quint32{100000}, png.data() + 20);
            qToBigEndian(Crc32(png.mid(12, 17)), png.data() + 29);  // so only the size is wrong
            return png;
        }() << 3 << 3;
        // Regressions: the row-size check multiplied past 64 bits (undefined behaviour).
        QTest::newRow("bmp claiming 2^31 x 2^31 at 65535 bits") << LyingBmp(INT_MAX, INT_MAX, 65535)
                                                               << 3 << 3;
        QTest::newRow("bmp claiming a width of -2^31") << LyingBmp(INT_MIN, INT_MAX, 65535) << 3
                                                      << 3;
    }

    void unusablePictureChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, nx);
        QFETCH(int, ny);
        const QString path = dir_->filePath(QStringLiteral("picture.bmp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        // The panels of a usable picture first, to see that the refusal keeps them.
        QVERIFY(Gradient(200, 200).save(dir_->filePath(QStringLiteral("good.png"))));
        QCOMPARE(BuildFrom(dir_->filePath(QStringLiteral("good.png")), nx, ny), QStringList{});
        QVERIFY(!loadError);
        const QImage full = fullImage->copy();
        const int size = panelSize;

        const long peakBefore = PeakKilobytes();
        QCOMPARE(BuildFrom(path, nx, ny), QStringList{"画像ファイルをロードできません"});
        QVERIFY(loadError);
        QCOMPARE(panelSize, size);
        QCOMPARE(*fullImage, full);
        // The 256 MB guard refuses before decoding: nothing near a claimed size was allocated.
        QVERIFY2(PeakKilobytes() - peakBefore < 64 * 1024,
                 qPrintable(QString::number(PeakKilobytes() - peakBefore) + " kB more at peak"));
    }

    void folderInsteadOfAPictureIsRefused() {
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder.bmp")));
        QCOMPARE(BuildFrom(dir_->filePath(QStringLiteral("folder.bmp")), 3, 3),
                 QStringList{"画像ファイルをロードできません"});
        QVERIFY(loadError);
    }

    void pictureExactlyTheBoardsSizeGivesOnePixelPanels() {
        QVERIFY(Gradient(10, 10).save(dir_->filePath(QStringLiteral("tiny.bmp"))));
        QCOMPARE(BuildFrom(dir_->filePath(QStringLiteral("tiny.bmp")), 10, 10), QStringList{});
        QVERIFY(!loadError);
        QCOMPARE(panelSize, 1);
        QCOMPARE(panels.at(10, 10).pixel(0, 0), Gradient(10, 10).pixel(9, 9));
    }
};

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
