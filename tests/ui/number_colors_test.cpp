// Number panels in the colours of a solve's stages: the panels each scheme draws, plain panels
// as they always were, frames that show on every colour, the choice in 追加設定 and Plavendo.ini.
#include <QFile>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/game.h"
#include "core/number_colors.h"
#include "core/options.h"
#include "core/puzzle.h"
#include "core/startup.h"
#include "main_window.h"
#include "modal.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "qt_data_folder.h"
#include "ui/image.h"
#include "ui/main.h"
#include "ui/options.h"

using namespace plavendo;
using namespace plavendo::test_support;

Q_DECLARE_METATYPE(plavendo::NumberColors)

namespace {

QRgb Opaque(QRgb c) { return c | 0xFF000000u; }
QRgb PixelOf(RgbColor c) { return qRgb(c.r, c.g, c.b); }
RgbColor ColorOf(QRgb c) {
    return {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
            static_cast<std::uint8_t>(qBlue(c))};
}

const QRgb kWhitePixel = qRgb(255, 255, 255);
const QRgb kGreenPixel = qRgb(0, 0x80, 0);

// How many pixels of panel are exactly colour.
int Count(const QImage& panel, QRgb colour) {
    int n = 0;
    for (int y = 0; y < panel.height(); ++y)
        for (int x = 0; x < panel.width(); ++x) n += Opaque(panel.pixel(x, y)) == colour;
    return n;
}

// The pixels of a ring `inset` pixels inside a square of side s at (x, y) of image.
std::vector<QRgb> Ring(const QImage& image, int x, int y, int s, int inset) {
    std::vector<QRgb> ring;
    for (int i = inset; i < s - inset; ++i) {
        ring.push_back(Opaque(image.pixel(x + i, y + inset)));
        ring.push_back(Opaque(image.pixel(x + i, y + s - 1 - inset)));
        ring.push_back(Opaque(image.pixel(x + inset, y + i)));
        ring.push_back(Opaque(image.pixel(x + s - 1 - inset, y + i)));
    }
    return ring;
}

bool All(const std::vector<QRgb>& pixels, QRgb colour) {
    return std::all_of(pixels.begin(), pixels.end(), [colour](QRgb p) { return p == colour; });
}

QString IniPath() { return QString::fromStdString(DataFile(kIniFileName).string()); }

}  // namespace

class NumberColorsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    void UseNumbers(int nx, int ny, int sizeIndex = 1) {
        setting.NX = nx;
        setting.NY = ny;
        setting.numPanel = true;
        setting.sizeIndex = sizeIndex;
        setting.BGMOn = setting.soundOn = false;
    }

private slots:
    void initTestCase() {
        InstallFontSubstitutions();
        dir_ = FreshDataFolder();
        QVERIFY(dir_);
        OpenWindows(dir_->path());
    }

    void init() {
        options = Options{};
        SetDefaults();
        setting.BGMOn = setting.soundOn = false;
        QFile::remove(IniPath());
    }

    void cleanup() {
        if (game.gameState() == gsPlaying) mainForm->giveUpmenuClick();
        options = Options{};
    }

    // Every panel's face, read off the digits (just inside its black border at the top), is its
    // stage's colour, and its number is drawn in the ink that reads on it.
    void eachSchemeColoursThePanelsByStage_data() {
        QTest::addColumn<NumberColors>("colors");
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<QStringList>("stages");
        QTest::newRow("fringe 4x4")
            << NumberColors::Fringe << 4 << 4 << QStringList{"1111", "1222", "1233", "1233"};
        QTest::newRow("rows 4x4") << NumberColors::Rows << 4 << 4
                                  << QStringList{"1111", "2222", "3333", "4444"};
        QTest::newRow("columns 4x4")
            << NumberColors::Columns << 4 << 4 << QStringList{"1234", "1234", "1234", "1234"};
        QTest::newRow("fringe 5x3")
            << NumberColors::Fringe << 5 << 3 << QStringList{"11111", "12222", "12222"};
        QTest::newRow("rows 5x3") << NumberColors::Rows << 5 << 3
                                  << QStringList{"11111", "22222", "33333"};
        QTest::newRow("columns 5x3")
            << NumberColors::Columns << 5 << 3 << QStringList{"12345", "12345", "12345"};
    }

    void eachSchemeColoursThePanelsByStage() {
        QFETCH(NumberColors, colors);
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(QStringList, stages);
        UseNumbers(nx, ny);
        options.numberColors = colors;
        QVERIFY(MakePanels());
        const int s = panelSet.panelSize;
        for (int row = 1; row <= ny; ++row) {
            for (int col = 1; col <= nx; ++col) {
                const QImage& panel = panelSet.panels.at(row, col);
                const RgbColor face = StageColor(stages[row - 1][col - 1].digitValue());
                const QString where = QString("panel (%1, %2)").arg(col).arg(row);
                QVERIFY2(Opaque(panel.pixel(0, 0)) == qRgb(0, 0, 0), qPrintable(where));
                QVERIFY2(Opaque(panel.pixel(s / 2, 2)) == PixelOf(face), qPrintable(where));
                QVERIFY2(Opaque(panel.pixel(s - 2, s - 2)) == PixelOf(face), qPrintable(where));
                // The digits' cores are solid ink; no green is left of the plain panels.
                QVERIFY2(Count(panel, PixelOf(InkOn(face))) > s, qPrintable(where));
                QVERIFY2(Count(panel, kGreenPixel) == 0, qPrintable(where));
            }
        }
    }

    // Plain panels are pixel for pixel those of a run that never chose colours, also after a
    // round through another scheme; and a picture takes no colours whatever the scheme.
    void plainPanelsAndPicturesStayAsTheyWere() {
        UseNumbers(4, 4);
        QVERIFY(MakePanels());
        const QImage plain = panelSet.fullImage.copy();
        QCOMPARE(Opaque(plain.pixel(panelSet.panelSize / 2, 2)), kWhitePixel);

        options.numberColors = NumberColors::Rows;
        QVERIFY(RecolorNumberPanels());
        QVERIFY(panelSet.fullImage != plain);
        QCOMPARE(panelSet.panels.at(1, 1).pixel(2, 2), PixelOf(StageColor(1)));
        options.numberColors = NumberColors::Plain;
        QVERIFY(RecolorNumberPanels());
        QCOMPARE(panelSet.fullImage, plain);
        QCOMPARE(panelSet.panels.at(4, 4), plain.copy(3 * 120, 3 * 120, 120, 120));

        QImage picture(300, 300, QImage::Format_RGB32);
        picture.fill(qRgb(10, 200, 30));
        const QString path = dir_->filePath("p.png");
        QVERIFY(picture.save(path));
        setting.numPanel = false;
        setting.imageFile.AssignUtf8(path.toStdString());
        options.numberColors = NumberColors::Fringe;
        QVERIFY(MakePanels());
        QVERIFY(!RecolorNumberPanels());
        QCOMPARE(panelSet.colors, NumberColors::Plain);
        QCOMPARE(Count(panelSet.fullImage, qRgb(10, 200, 30)), 300 * 300);
        QCOMPARE(FrameInnerLine(panelSet, {1, 1}, QColor(10, 200, 30)), std::nullopt);
    }

    // Every panel of rows 1..8 away from home on a 3 × 9 board, so that a frame lies on each of
    // the eight colours: the frame is the player's colour two pixels wide as ever; where it
    // stands out less than 3 : 1 from the panel, the ring inside it is the panel's ink, and
    // otherwise the panel's own. Either way something in the frame stands out 3 : 1.
    void framesShowOnEveryColour_data() {
        QTest::addColumn<NumberColors>("colors");
        QTest::addColumn<quint32>("lineColor");  // 0x00BBGGRR
        QTest::newRow("black") << NumberColors::Rows << quint32(0x000000);
        QTest::newRow("white") << NumberColors::Rows << quint32(0xFFFFFF);
        QTest::newRow("red") << NumberColors::Rows << quint32(0x0000FF);
        for (int stage = 1; stage <= 8; ++stage) {
            const RgbColor c = StageColor(stage);
            QTest::addRow("stage colour %d", stage)
                << NumberColors::Rows << quint32(c.r | (c.g << 8) | (c.b << 16));
        }
        // Plain panels keep today's frame alone, even where it does not show.
        QTest::newRow("plain, white") << NumberColors::Plain << quint32(0xFFFFFF);
    }

    void framesShowOnEveryColour() {
        QFETCH(NumberColors, colors);
        QFETCH(quint32, lineColor);
        UseNumbers(3, 9, 0);
        options.numberColors = colors;
        setting.lineColor = lineColor;
        Position p;
        p.size = {3, 9};
        ResetBoard(p.board, 3, 9);
        p.empty = {3, 9};
        for (int row = 1; row <= 8; ++row)
            for (int col = 1; col <= 3; ++col) p.board(row, col) = {col % 3 + 1, row};
        PlayAt(p);

        const QImage& surface = mainForm->Surface();
        const int s = panelSet.panelSize;
        const QRgb line = Opaque(ToQColor(setting.lineColor).rgb());
        for (int row = 1; row <= 8; ++row) {
            for (int col = 1; col <= 3; ++col) {
                const TCellHome home = p.board(row, col);
                const QImage& panel = panelSet.panels.at(home.y, home.x);
                const QRgb face = Opaque(panel.pixel(s / 2, 2));
                const int x = (col - 1) * s, y = (row - 1) * s;
                const QString where = QString("cell (%1, %2)").arg(col).arg(row);
                QVERIFY2(All(Ring(surface, x, y, s, 0), line), qPrintable(where));
                QVERIFY2(All(Ring(surface, x, y, s, 1), line), qPrintable(where));
                const bool faint = ContrastRatio(ColorOf(line), ColorOf(face)) < 3;
                const std::vector<QRgb> inner = Ring(surface, x, y, s, 2);
                if (colors == NumberColors::Plain) {
                    QVERIFY2(inner == Ring(panel, 0, 0, s, 2), qPrintable(where));
                    continue;
                }
                const QRgb ink = PixelOf(InkOn(ColorOf(face)));
                QVERIFY2(faint ? All(inner, ink) : inner == Ring(panel, 0, 0, s, 2),
                         qPrintable(where));
                QVERIFY2(ContrastRatio(ColorOf(faint ? ink : line), ColorOf(face)) >= 3,
                         qPrintable(where));
                // The digits keep clear of the inner line.
                QVERIFY2(All(Ring(panel, 0, 0, s, 3), face), qPrintable(where));
            }
        }
        // A panel at home wears no frame and no inner line.
        QCOMPARE(surface.copy(0, 8 * s, s, s), panelSet.panels.at(9, 1));
    }

    // The player's way: 設定 → 追加設定…, a scheme, OK, in the middle of a game. The board
    // shows the new colours at once, the choice is stored, and plain brings back every pixel.
    void theDialogRecoloursTheBoardInPlay() {
        UseNumbers(4, 4);
        QVERIFY(MakePanels());
        mainForm->startMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
        const QImage before = mainForm->Surface().copy();
        const Position position = game.position();

        const auto choose = [](NumberColors colors) {
            const auto dialog = OnNextModal<TOptionsForm>([colors](TOptionsForm* form) {
                QCOMPARE(form->numberColorsRadios[0]->text(), QStringLiteral("単色"));
                QCOMPARE(form->numberColorsRadios[1]->text(), QStringLiteral("外周"));
                QCOMPARE(form->numberColorsRadios[2]->text(), QStringLiteral("行"));
                QCOMPARE(form->numberColorsRadios[3]->text(), QStringLiteral("列"));
                form->numberColorsRadios[static_cast<std::size_t>(colors)]->click();
                form->okButton->click();
            });
            mainForm->optionsMenu->trigger();
            QVERIFY(dialog->seen);
        };
        choose(NumberColors::Columns);
        QCOMPARE(options.numberColors, NumberColors::Columns);
        QCOMPARE(
            QSettings(IniPath(), QSettings::IniFormat).value("Options/numberColors").toString(),
            QStringLiteral("columns"));
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(game.position().board == position.board);
        const int s = panelSet.panelSize;
        for (int row = 1; row <= 4; ++row) {
            for (int col = 1; col <= 4; ++col) {
                if (TCellHome{col, row} == position.empty) continue;
                const TCellHome home = position.board(row, col);
                QCOMPARE(
                    Opaque(mainForm->Surface().pixel((col - 1) * s + s / 2, (row - 1) * s + 3)),
                    PixelOf(StageColor(home.x)));
            }
        }

        choose(NumberColors::Plain);
        QCOMPARE(mainForm->Surface(), before);
        QCOMPARE(
            QSettings(IniPath(), QSettings::IniFormat).value("Options/numberColors").toString(),
            QStringLiteral("plain"));
    }

    // The stored word names the scheme; anything else, or nothing, is plain.
    void storedSchemeReadsBack_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<NumberColors>("colors");
        QTest::newRow("fringe") << QByteArray("[Options]\nnumberColors=fringe\n")
                                << NumberColors::Fringe;
        QTest::newRow("rows") << QByteArray("[Options]\nnumberColors=rows\n") << NumberColors::Rows;
        QTest::newRow("columns") << QByteArray("[Options]\nnumberColors=columns\n")
                                 << NumberColors::Columns;
        QTest::newRow("unknown") << QByteArray("[Options]\nnumberColors=Rows and more\n")
                                 << NumberColors::Plain;
        QTest::newRow("a number") << QByteArray("[Options]\nnumberColors=2\n")
                                  << NumberColors::Plain;
        QTest::newRow("missing") << QByteArray("[Options]\nshowClock=false\n")
                                 << NumberColors::Plain;
    }

    // Rows of the same length within a second would read back from the toolkit's cache of the
    // file, so no two rows are as long.
    void storedSchemeReadsBack() {
        QFETCH(QByteArray, text);
        QFETCH(NumberColors, colors);
        {
            QFile f(IniPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        options.numberColors = NumberColors::Columns;
        LoadIni();
        QCOMPARE(options.numberColors, colors);
    }
};

QTEST_MAIN(NumberColorsTest)
#include "number_colors_test.moc"
