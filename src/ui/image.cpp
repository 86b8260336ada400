// The panel set builder (number and picture panels, the completed picture) and its window.
#include "ui/image.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "core/data.h"
#include "core/errors.h"
#include "core/geometry.h"
#include "core/number_colors.h"
#include "core/options.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "ui/dialog_frame.h"

namespace plavendo {

PanelSet panelSet;
std::function<BoardWindow()> boardWindow;
LazyForm<TimageForm> imageForm;

bool NumberMode() { return setting.numPanel || panelSet.numberFallback; }

namespace {

constexpr std::uint32_t kNumberColor = 0x008000;  // green, 0x00BBGGRR
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// A picture whose decoded pixels would need more than this is refused before it is decoded.
constexpr int kMaxPictureMegabytes = 256;
constexpr QImage::Format kFormat = QImage::Format_RGB32;

bool InPanelRange(int v) { return v >= 1 && v <= kMaxCells; }

// The square of cell (col, row) on a board of panels of the given size, board origin at (0, 0).
QRect CellSquare(int col, int row, int size) {
    return QRect((col - 1) * size, (row - 1) * size, size, size);
}

// Any of these outside its range would index SizeBase or the panels out of bounds.
void CheckSettingRanges(BoardSize board, bool numbers, int sizeIndex) {
    CheckBoardSize(board.nx, board.ny);
    if (numbers && (sizeIndex < 0 || sizeIndex > 2)) {
        throw RangeError(
            Tr("plavendo::TimageForm", "数字の大きさの指定 %1 は使えません").With(sizeIndex));
    }
}

QImage NewImage(int width, int height) {
    if (width <= 0 || height <= 0) return QImage();
    QImage image(width, height, kFormat);
    if (image.isNull()) {
        throw PlavendoError(
            Tr("plavendo::TimageForm", "画像 (%1 x %2) を作れません: メモリが足りません")
                .With(width)
                .With(height));
    }
    return image;
}

// The pixels of rect in image, not copied. The view holds a reference to the image's pixels,
// so they live as long as the view does, whatever later becomes of image; and the view is
// read-only, so drawing on it gives it pixels of its own instead of changing the shared ones.
QImage View(const QImage& image, const QRect& rect) {
    if (rect.isEmpty()) return QImage();
    auto* owner = new QImage(image);  // shares the pixels: one more reference
    const uchar* first =
        owner->constBits() + rect.y() * owner->bytesPerLine() + rect.x() * (owner->depth() / 8);
    QImage view(
        first, rect.width(), rect.height(), owner->bytesPerLine(), owner->format(),
        [](void* held) { delete static_cast<QImage*>(held); }, owner);
    view.setDevicePixelRatio(owner->devicePixelRatio());
    return view;
}

double SaneRatio(double ratio) { return std::isfinite(ratio) && ratio > 1 ? ratio : 1.0; }

// Qt's BMP reader stops at the end of a short file and returns the rows it never read as if
// they were pixels, so an uncompressed BMP must hold every row its header declares. Looks at
// the bytes from the device's current position, before any reader has moved it.
bool TruncatedBmp(QIODevice& file) {
    const QByteArray head = file.peek(34);
    if (head.size() < 34 || !head.startsWith("BM")) return false;
    const auto u16 = [&head](int at) { return qFromLittleEndian<quint16>(head.constData() + at); };
    const auto u32 = [&head](int at) { return qFromLittleEndian<quint32>(head.constData() + at); };
    const auto s32 = [&head](int at) { return qFromLittleEndian<qint32>(head.constData() + at); };
    if (u32(14) < 40) return false;  // an old OS/2 header: left to Qt
    const quint32 compression = u32(30);
    if (compression != 0 && compression != 3) return false;  // run-length rows vary in size
    const std::int64_t width = s32(18);
    const std::int64_t height = std::abs(static_cast<std::int64_t>(s32(22)));
    const std::int64_t stride = (width * u16(28) + 31) / 32 * 4;
    const std::int64_t held = file.size() - file.pos();
    // A header may declare far more than any file holds, or a width below zero, and the
    // product would overflow.
    if (height > 0 && std::abs(stride) > (std::int64_t{1} << 62) / height) return stride > 0;
    return held < static_cast<std::int64_t>(u32(10)) + stride * height;
}

}  // namespace

std::optional<QImage> ReadPicture(QIODevice& file, int nx, int ny,
                                  const std::optional<FitRoom>& room) {
    std::optional<DevicePicture> picture = ReadPictureFor(file, nx, ny, room, 1.0);
    if (!picture) return std::nullopt;
    return std::move(picture->pixels);
}

std::optional<DevicePicture> ReadPictureFor(QIODevice& file, int nx, int ny,
                                            const std::optional<FitRoom>& room, double ratio,
                                            const std::optional<PixelSize>& logical) {
    ratio = SaneRatio(ratio);
    if (TruncatedBmp(file)) return std::nullopt;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);  // a misnamed file still loads by its contents
    reader.setAllocationLimit(kMaxPictureMegabytes);
    const auto logicalOf = [&](const QSize& own) {
        if (logical) return *logical;
        const PixelSize size{own.width(), own.height()};
        return room ? FitPictureSize(size, {nx, ny}, *room) : size;
    };
    const auto deviceOf = [ratio](const PixelSize& size) {
        return QSize(DeviceEdge(size.width, ratio), DeviceEdge(size.height, ratio));
    };
    const auto tooLarge = [](const QSize& size) {
        return size.isValid() && static_cast<std::int64_t>(size.width()) * size.height() * 4 >
                                     static_cast<std::int64_t>(kMaxPictureMegabytes) * 1024 * 1024;
    };
    const QSize declared = reader.size();
    // The limit is on what the reader holds: a reader that scales while decoding (JPEG, PNG)
    // never holds more than the scaled picture, the others hold the whole one first.
    QSize decoded = declared;
    if (declared.isValid()) {
        const QSize wanted = deviceOf(logicalOf(declared));
        if (tooLarge(wanted)) return std::nullopt;
        // Straight at the device size where the picture has those pixels; a smaller one is
        // decoded whole and scaled up once it is.
        if (wanted != declared && wanted.width() <= declared.width() &&
            wanted.height() <= declared.height()) {
            reader.setScaledSize(wanted);
            if (reader.supportsOption(QImageIOHandler::ScaledSize)) decoded = reader.scaledSize();
        }
    }
    if (tooLarge(decoded)) return std::nullopt;
    QImage picture;
    if (!reader.read(&picture) || picture.isNull()) return std::nullopt;
    // A format that declares no size before decoding is sized once it is decoded.
    const PixelSize size = logicalOf(declared.isValid() ? declared : picture.size());
    // Too small to give every panel at least one pixel.
    if (size.width < nx || size.height < ny) return std::nullopt;
    const QSize device = deviceOf(size);
    if (tooLarge(device)) return std::nullopt;
    if (picture.size() != device)
        picture = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture = picture.convertToFormat(kFormat);
    // The reader gives a file named like "photo@2x.bmp" a pixel ratio of 2; here the ratio is
    // the screen's, whatever the name says.
    picture.setDevicePixelRatio(ratio);
    return DevicePicture{std::move(picture), size};
}

std::optional<FitRoom> BoardRoom() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const QRect area = screen->availableGeometry();
    // The window manager's frame is known only once the window is shown and framed; before
    // that, about what common desktops draw: a title bar and thin borders.
    Surround frame{4, 32, 4, 4};
    int above = 25 + 20;  // the strip and a menu bar, before the main window exists
    if (boardWindow) {
        const BoardWindow window = boardWindow();
        if (window.frame) frame = *window.frame;
        above = window.above;
    }
    return FitRoom{{area.width(), area.height()},
                   {frame.left, frame.top + above, frame.right, frame.bottom}};
}

namespace {

// The frame a panel away from home wears over its outer ring; a number's ink keeps this much
// more clear of it. On a coloured panel the frame may need its inner line as well.
constexpr int kFrameWidth = 2;
constexpr int kFrameInnerLine = 1;
constexpr int kFrameClearance = 1;

QColor QColorOf(RgbColor c) { return QColor(c.r, c.g, c.b); }

// A number panel's background and ink: white and green, or its stage's colour and the ink
// that reads on it.
struct NumberLook {
    QColor face = ToQColor(kWhite);
    QColor ink = ToQColor(kNumberColor);
    bool coloured = false;
};

NumberLook LookOf(NumberColors colors, TCellHome home, BoardSize board) {
    const std::optional<int> stage = ColorStage(colors, home.x, home.y, board.nx, board.ny);
    if (!stage) return {};
    const RgbColor face = StageColor(*stage);
    return {QColorOf(face), QColorOf(InkOn(face)), true};
}

// On p, a painter on device pixels clipped to the panel's; cell is the panel's logical square.
// The fills land on the device pixels of their logical rectangles; the text is laid out in
// logical units and drawn through the ratio, so its glyphs are made at the device's size.
// Given an xScale below 1, the number is condensed to that share of its width about inkMiddle,
// the middle of its ink at full width (logical, from the cell's left), which then stands at the
// panel's middle.
void DrawNumberPanel(QPainter& p, const QRect& cell, double ratio, int n, const NumberLook& look,
                     const QFont& font, int fontHeight, double xScale = 1, double inkMiddle = 0) {
    const int panelSize = cell.width();
    const auto fill = [&](const QRect& r, const QColor& color) {
        p.fillRect(DeviceRectOf(r.translated(cell.topLeft()), ratio), color);
    };
    const QRect inside(1, 1, panelSize - 2, panelSize - 2);
    fill(QRect(0, 0, panelSize, panelSize), ToQColor(kBlack));
    fill(inside, look.face);
    const QString text = QString::number(n);
    const QFontMetrics m(font);
    const Point at = NumberTextOrigin(panelSize, m.horizontalAdvance(text), fontHeight);
    // The text sits on an opaque cell of the face's colour and the given height, whatever the
    // glyphs cover; a condensed one's cell is condensed with it.
    const QRect textCell(at.x, at.y, m.horizontalAdvance(text), fontHeight);
    if (xScale == 1) {
        fill(textCell, look.face);
    } else {
        const auto condensed = [&](int x) {
            return static_cast<int>(std::lround(panelSize / 2.0 + xScale * (x - inkMiddle)));
        };
        const int left = condensed(textCell.left()), right = condensed(textCell.right() + 1);
        fill(QRect(left, at.y, right - left, fontHeight) & inside, look.face);
    }
    p.save();
    if (ratio != 1) p.scale(ratio, ratio);
    p.translate(cell.topLeft());
    if (xScale != 1) {
        p.translate(panelSize / 2.0, 0);
        p.scale(xScale, 1);
        p.translate(-inkMiddle, 0);
    }
    p.setFont(font);
    p.setPen(look.ink);
    p.drawText(QPoint(at.x, at.y + m.ascent()), text);
    p.restore();
}

// The first and last device columns of area in pixels where anything but the face was drawn,
// leaving out the columns of skip's span; (INT_MAX, INT_MIN) where there is none.
std::pair<int, int> InkColumns(const QImage& pixels, const QRect& area, const QColor& face,
                               const QRect& skip = {}) {
    int left = INT_MAX, right = INT_MIN;
    const QRgb background = face.rgb();
    const auto look = [&](const QRgb* line, int from, int to) {
        for (int x = from; x <= to; ++x) {
            if ((line[x] | 0xFF000000u) == background) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        if (skip.isEmpty()) {
            look(line, area.left(), area.right());
        } else {
            look(line, area.left(), std::min(area.right(), skip.left() - 1));
            look(line, std::max(area.left(), skip.right() + 1), area.right());
        }
    }
    return {left, right};
}

// A number panel on pixels, p's device, drawn as DrawNumberPanel does; a number whose ink
// comes nearer than kFrameClearance to the frame, which would then touch or cross it, is
// drawn again condensed until it keeps clear, in the same face and height.
void DrawNumberPanelClear(QPainter& p, const QImage& pixels, const QRect& cell, double ratio, int n,
                          const NumberLook& look, const QFont& font, int fontHeight) {
    DrawNumberPanel(p, cell, ratio, n, look, font, fontHeight);
    const int margin = kFrameWidth + (look.coloured ? kFrameInnerLine : 0) + kFrameClearance;
    const QRect inside = DeviceRectOf(cell.adjusted(1, 1, -1, -1), ratio);
    const QRect clear = DeviceRectOf(cell.adjusted(margin, 1, -margin, -1), ratio);
    if (clear.isEmpty()) return;
    // Only the columns beside the clear ones are looked at, until a number crosses.
    const auto crosses = [&] {
        return InkColumns(pixels, inside, look.face, clear).second != INT_MIN;
    };
    if (!crosses()) return;
    const auto [left, right] = InkColumns(pixels, inside, look.face);
    // The ink's extent drawn at full width sets the first try; antialiasing at the ink's edges
    // does not scale with it, so each further try is a little narrower.
    const double inkMiddle = ((left + right + 1) / 2.0 - ratio * cell.x()) / ratio;
    double xScale = static_cast<double>(clear.width() - 1) / (right - left + 1);
    for (int attempt = 0; attempt < 8; ++attempt) {
        DrawNumberPanel(p, cell, ratio, n, look, font, fontHeight, xScale, inkMiddle);
        if (!crosses()) return;
        xScale *= 0.97;
    }
}

// Straight into the completed picture, each panel clipped to its cell as if it were a bitmap
// of its own; the panels are then cut from it like picture panels.
void DrawNumberPanels(PanelSet& set, double ratio) {
    const int nx = set.board.nx;
    const int size = set.panelSize;
    // Panel 100 is the only one with a smaller font; keep one font per height.
    const int mainHeight = NumberFontHeight(size, 1);
    const QFont mainFont = NumberFont(mainHeight);
    QImage pixels = DevicePixels(set.fullImage);
    QPainter full(&pixels);
    for (int row = 1; row <= set.board.ny; ++row) {
        for (int col = 1; col <= nx; ++col) {
            const int n = NumberOfHome({col, row}, nx);
            const int h = NumberFontHeight(size, n);
            full.save();
            const QRect cell = CellSquare(col, row, size);
            full.setClipRect(DeviceRectOf(cell, ratio));
            DrawNumberPanelClear(full, pixels, cell, ratio, n,
                                 LookOf(set.colors, {col, row}, set.board),
                                 h == mainHeight ? mainFont : NumberFont(h), h);
            full.restore();
        }
    }
}

// The completed picture and the panels of set.board, from set.srcImage (picture mode) or drawn
// (number mode), for a screen of the given ratio; set.panelSize is already the panels' side.
void BuildBoard(PanelSet& set, double ratio) {
    const int width = set.board.nx * set.panelSize;
    const int height = set.board.ny * set.panelSize;
    const QSize device(DeviceEdge(width, ratio), DeviceEdge(height, ratio));
    if (set.numbers) {
        set.fullImage = NewImage(device.width(), device.height());
        set.fullImage.setDevicePixelRatio(ratio);
        DrawNumberPanels(set, ratio);
    } else {
        // The centred crop of the picture, at its own scale: its pixels, not a copy of them.
        const QImage& source = set.srcImage;
        const Point at = CropOffset(set.srcLogical.width, set.srcLogical.height, width, height);
        // An edge rounded up may leave the crop a pixel short of room on the far side.
        const int x = std::min(DeviceEdge(-at.x, ratio), source.width() - device.width());
        const int y = std::min(DeviceEdge(-at.y, ratio), source.height() - device.height());
        set.fullImage = View(source, QRect(QPoint(x, y), device));
    }
    set.panels.Cut(set.fullImage, set.board.nx, set.board.ny, set.panelSize);
    set.ratio = ratio;
}

}  // namespace

std::size_t PanelImages::Slot(int row, int col) {
    if (!InPanelRange(row) || !InPanelRange(col)) {
        throw RangeError(
            Tr("plavendo::TimageForm", "パネルの位置 (%1, %2) は盤の外です").With(col).With(row));
    }
    return static_cast<std::size_t>((row - 1) * kMaxCells + (col - 1));
}

QImage& PanelImages::at(int row, int col) {
    const std::size_t slot = Slot(row, col);
    created_[slot] = true;
    return images_[slot];
}

const QImage& PanelImages::at(int row, int col) const { return images_[Slot(row, col)]; }

bool PanelImages::exists(int row, int col) const {
    if (!InPanelRange(row) || !InPanelRange(col)) return false;
    return created_[Slot(row, col)];
}

void PanelImages::Cut(const QImage& picture, int nx, int ny, int size) {
    for (int row = 1; row <= kMaxCells; ++row) {
        for (int col = 1; col <= kMaxCells; ++col) {
            const std::size_t slot = Slot(row, col);
            if (row <= ny && col <= nx) {
                at(row, col) = View(
                    picture, DeviceRectOf(CellSquare(col, row, size), picture.devicePixelRatio()));
                views_[slot] = true;
            } else if (views_[slot]) {
                images_[slot] = images_[slot].copy();
                views_[slot] = false;
            }
        }
    }
}

// Cell heights grow by two at some sizes, so not every height has a size of its own.
QFont NumberFont(int cellHeight) {
    QFont font(QString::fromUtf8(kNumberFace));
    font.setBold(true);
    const auto cellOf = [&font](int px) {
        font.setPixelSize(px);
        const QFontMetrics m(font);
        return m.ascent() + m.descent();
    };
    // The largest pixel size whose cell still fits; the cell never shrinks as the size grows.
    // Every size measured costs a font engine of its own, so the search starts where one
    // measurement puts it and steps from there: two or three sizes instead of a bisection.
    const int tooBig = std::max(2, cellHeight * 2);
    int px = std::clamp(cellHeight, 1, tooBig - 1);
    int cell = cellOf(px);
    if (cell > 0 && cell != cellHeight) {
        px = std::clamp(static_cast<int>(std::int64_t{px} * cellHeight / cell), 1, tooBig - 1);
        cell = cellOf(px);
    }
    while (px > 1 && cell > cellHeight) cell = cellOf(--px);
    while (px + 1 < tooBig && cellOf(px + 1) <= cellHeight) ++px;
    font.setPixelSize(px);
    return font;
}

PanelScreen BoardScreen() {
    return PanelScreen{BoardRatio(), options.fitPicture ? BoardRoom() : std::nullopt};
}

PanelBuild BuildPanelSet(const TGameSetting& s, BoardSize board, const PanelScreen& screen,
                         const PanelSet& previous, bool numberFallback) {
    const bool numbers = s.numPanel || numberFallback;
    CheckSettingRanges(board, numbers, s.sizeIndex);
    const double ratio = SaneRatio(screen.ratio);
    PanelSet set = previous;  // shares every bitmap's pixels until it is drawn anew
    set.numbers = numbers;
    set.numberFallback = numberFallback;
    set.colors = numbers ? options.numberColors : NumberColors::Plain;
    if (numbers) {
        set.panelSize = NumberPanelSize(s.sizeIndex, board.nx, board.ny);
    } else {
        const QString path = QString::fromStdString(s.imageFile.Utf8());
        QFile file(path);
        std::optional<DevicePicture> picture;
        if (file.open(QIODevice::ReadOnly))
            picture = ReadPictureFor(file, board.nx, board.ny, screen.room, ratio);
        if (!picture) return PanelBuild{std::nullopt, path};
        set.srcImage = std::move(picture->pixels);
        set.srcLogical = picture->logical;
        set.srcFile = path;
        set.panelSize =
            PicturePanelSize(set.srcLogical.width, set.srcLogical.height, board.nx, board.ny);
    }
    set.board = board;
    BuildBoard(set, ratio);
    return PanelBuild{std::move(set), QString()};
}

bool RecolorNumberPanels() {
    if (!panelSet.numbers || panelSet.fullImage.isNull()) return false;
    panelSet.colors = options.numberColors;
    BuildBoard(panelSet, panelSet.ratio);
    return true;
}

std::optional<QColor> FrameInnerLine(const PanelSet& set, TCellHome home, const QColor& line) {
    if (!set.numbers) return std::nullopt;
    const NumberLook look = LookOf(set.colors, home, set.board);
    if (!look.coloured) return std::nullopt;
    const auto rgb = [](const QColor& c) {
        return RgbColor{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                        static_cast<std::uint8_t>(c.blue())};
    };
    if (ContrastRatio(rgb(line), rgb(look.face)) >= kLeastFrameContrast) return std::nullopt;
    return look.ink;
}

void ShowPictureWarning() {
    ShowWarning(
        QCoreApplication::translate("plavendo::TimageForm", "画像ファイルをロードできません"));
}

bool MakePanels() { return MakePanelsFor({setting.NX, setting.NY}); }

bool MakePanelsFor(BoardSize board) {
    PanelBuild built =
        BuildPanelSet(setting, board, BoardScreen(), panelSet, panelSet.numberFallback);
    if (!built.set) {
        ShowPictureWarning();
        return false;
    }
    panelSet = std::move(*built.set);
    return true;
}

void MakePanelsOrNumbers() { MakePanelsOrNumbersFor({setting.NX, setting.NY}); }

void MakePanelsOrNumbersFor(BoardSize board) {
    if (MakePanelsFor(board)) return;
    // For this run only: the player's picture setting stays what any save stores. Numbers are
    // never refused.
    panelSet = BuildPanelSet(setting, board, BoardScreen(), panelSet, true).set.value();
}

double BoardRatio() {
    qreal ratio = 1;
    if (boardWindow)
        ratio = boardWindow().ratio;
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        ratio = screen->devicePixelRatio();
    return SaneRatio(ratio);
}

bool RemakePanelsForRatio() {
    PanelSet& set = panelSet;
    const double ratio = BoardRatio();
    if (ratio == set.ratio || set.fullImage.isNull()) return false;
    if (!set.numbers) {
        if (set.srcImage.isNull()) return false;
        // The picture is read again for the new screen's pixels, at the logical size it had;
        // one that is gone or no longer readable is scaled from the pixels held.
        QFile file(set.srcFile);
        std::optional<DevicePicture> picture;
        if (file.open(QIODevice::ReadOnly))
            picture = ReadPictureFor(file, set.board.nx, set.board.ny, std::nullopt, ratio,
                                     set.srcLogical);
        if (picture) {
            set.srcImage = std::move(picture->pixels);
        } else {
            set.srcImage = set.srcImage.scaled(DeviceEdge(set.srcLogical.width, ratio),
                                               DeviceEdge(set.srcLogical.height, ratio),
                                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            set.srcImage.setDevicePixelRatio(ratio);
        }
    }
    BuildBoard(set, ratio);
    return true;
}

QImage DevicePixels(QImage& image) {
    // Detached first: a view of a wider picture gets pixels of its own, with a shorter line.
    uchar* const pixels = image.bits();
    return QImage(pixels, image.width(), image.height(), image.bytesPerLine(), image.format());
}

QRect DeviceRectOf(const QRect& logical, double ratio) {
    const Rect r = DeviceRect({logical.left(), logical.top(), logical.left() + logical.width(),
                               logical.top() + logical.height()},
                              ratio);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

QSize LogicalSize(const QImage& image) {
    const double ratio = image.devicePixelRatio();
    return QSize(LogicalLength(image.width(), ratio), LogicalLength(image.height(), ratio));
}

TimageForm::TimageForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("imageForm"));
    SetTranslatedText(this, this, QT_TR_NOOP("完成図"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
    FrameWithoutButtons(this);
}

void TimageForm::ShowPicture() {
    const QSize size = LogicalSize(panelSet.fullImage);
    setFixedSize(size + QSize(0, OwnCaptionHeight(this)));
    if (isVisible()) {
        update();
        return;
    }
    if (!shownBefore_) {
        PlaceOnScreen(this, {356, 33});
        shownBefore_ = true;
    }
    show();
}

void TimageForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate(this);
    QWidget::changeEvent(event);
}

void TimageForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, OwnCaptionHeight(this), panelSet.fullImage);
}

// A click closes the window: the primary button pressed and released inside it. Other buttons,
// and a press dragged out before its release, leave it open.
void TimageForm::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) pressedInside_ = true;
}

void TimageForm::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const bool clicked = pressedInside_ && rect().contains(event->position().toPoint());
    pressedInside_ = false;
    if (clicked) close();
}

}  // namespace plavendo
