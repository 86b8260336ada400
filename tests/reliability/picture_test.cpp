// Pictures that cannot be used, through the real panel set builder: one warning, nothing changed,
// and a picture too large for memory is refused before it is decoded.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

#include "core/data.h"
#include "core/startup.h"
#include "modal.h"
#include "pictures.h"
#include "platform/fonts.h"
#include "qt_data_folder.h"
#include "ui/image.h"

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

// The peak of this process's resident memory since the last ResetPeakMemory, in kB; -1 when the
// system does not say.
long PeakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Brings the peak down to what is resident now, so that the next peak is what came after.
bool ResetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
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
        BoxAnswerer boxes;
        made_ = MakePanels();
        return boxes.texts;
    }
    bool made_ = false;  // whether the last BuildFrom made the panels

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
        QTest::newRow("png signature, then nothing")
            << QByteArray("\x89PNG\r\n\x1a\n", 8) << 3 << 3;
        QTest::newRow("one row short of a 10 x 10 board")
            << Encoded(Gradient(10, 9), "BMP") << 10 << 10;
        QTest::newRow("bmp claiming 100000 x 100000") << LyingBmp(100000, 100000, 24) << 3 << 3;
        QTest::newRow("bmp claiming 100000 x 100000, 1 bit")
            << LyingBmp(100000, 100000, 1) << 3 << 3;
        QTest::newRow("png claiming 100000 x 100000") << [] {
            QByteArray png = Encoded(Gradient(4, 4), "PNG");
            qToBigEndian(quint32{100000}, png.data() + 16);
            qToBigEndian(quint32{100000}, png.data() + 20);
            qToBigEndian(Crc32(png.mid(12, 17)), png.data() + 29);  // so only the size is wrong
            return png;
        }() << 3 << 3;
        // Regressions: the row-size check multiplied past 64 bits (undefined behaviour).
        QTest::newRow("bmp claiming 2^31 x 2^31 at 65535 bits")
            << LyingBmp(INT_MAX, INT_MAX, 65535) << 3 << 3;
        QTest::newRow("bmp claiming a width of -2^31")
            << LyingBmp(INT_MIN, INT_MAX, 65535) << 3 << 3;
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
        QVERIFY(made_);
        const QImage full = panelSet.fullImage.copy();
        const int size = panelSet.panelSize;

        QCOMPARE(BuildFrom(path, nx, ny), QStringList{"画像ファイルをロードできません"});
        QVERIFY(!made_);
        QCOMPARE(panelSet.panelSize, size);
        QCOMPARE(panelSet.fullImage, full);
    }

    // A real, whole picture of 9000 x 8000 (a 25 kB PNG at one bit per pixel) that needs 288 MB
    // as the RGB32 the panels are cut from: over the 256 MB limit, so it is refused from its
    // header. Were it decoded and converted, the peak would grow by several hundred MB.
    void pictureOverTheMemoryLimitIsRefusedBeforeItIsDecoded() {
        {
            QImage mono(9000, 8000, QImage::Format_Mono);
            mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
            mono.fill(1);
            QFile file(dir_->filePath(QStringLiteral("huge.png")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(Encoded(mono, "PNG"));
        }
        QVERIFY(Gradient(200, 200).save(dir_->filePath(QStringLiteral("good.png"))));
        QCOMPARE(BuildFrom(dir_->filePath(QStringLiteral("good.png")), 3, 3), QStringList{});
        const QImage full = panelSet.fullImage.copy();

        QVERIFY2(ResetPeakMemory(), "the peak of resident memory cannot be reset here");
        const long before = PeakKilobytes();
        const QStringList warnings = BuildFrom(dir_->filePath(QStringLiteral("huge.png")), 3, 3);
        const long grown = PeakKilobytes() - before;
        QVERIFY2(before > 0 && grown < 64 * 1024,
                 qPrintable(QString::number(grown) + " kB more at peak"));
        QCOMPARE(warnings, QStringList{"画像ファイルをロードできません"});
        QVERIFY(!made_);
        QCOMPARE(panelSet.fullImage, full);
    }

    void folderInsteadOfAPictureIsRefused() {
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder.bmp")));
        QCOMPARE(BuildFrom(dir_->filePath(QStringLiteral("folder.bmp")), 3, 3),
                 QStringList{"画像ファイルをロードできません"});
        QVERIFY(!made_);
    }

    void pictureExactlyTheBoardsSizeGivesOnePixelPanels() {
        QVERIFY(Gradient(10, 10).save(dir_->filePath(QStringLiteral("tiny.bmp"))));
        QCOMPARE(BuildFrom(dir_->filePath(QStringLiteral("tiny.bmp")), 10, 10), QStringList{});
        QVERIFY(made_);
        QCOMPARE(panelSet.panelSize, 1);
        QCOMPARE(panelSet.panels.at(10, 10).pixel(0, 0), Gradient(10, 10).pixel(9, 9));
    }
};

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
