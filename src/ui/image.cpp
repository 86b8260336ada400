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
#include "core/options.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "ui/dialog_frame.h"

namespace plavendo {

std::unique_ptr<QImage> srcImage;
std::unique_ptr<QImage> fullImage;
PanelSet panels;
bool loadError = false;
std::function<BoardWindow()> boardWindow;
bool numberFallback = false;
LazyForm<TimageForm> imageForm;

bool NumberMode() { return setting.numPanel || numberFallback; }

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
void CheckSettingRanges(BoardSize board) {
    CheckBoardSize(board.nx, board.ny);
    if (NumberMode() && (setting.sizeIndex < 0 || setting.sizeIndex > 2)) {
        throw RangeError(Tr("plavendo::TimageForm", "数字の大きさの指定 %1 は使えません")
                             .With(setting.sizeIndex));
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

// The ratio the panels were made for, and the logical size of the loaded picture (srcImage
// holds it in device pixels).
double panelRatio = 1.0;
PixelSize srcLogical;
// The board the panels are cut for: the settings' board, or a code's game at its own size.
BoardSize panelBoard{kMinCells, kMinCells};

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
// more clear of it.
constexpr int kFrameWidth = 2;
constexpr int kFrameClearance = 1;

// On p, a painter on device pixels clipped to the panel's; cell is the panel's logical square.
// The fills land on the device pixels of their logical rectangles; the text is laid out in
// logical units and drawn through the ratio, so its glyphs are made at the device's size.
// Given an xScale below 1, the number is condensed to that share of its width about inkMiddle,
// the middle of its ink at full width (logical, from the cell's left), which then stands at the
// panel's middle.
void DrawNumberPanel(QPainter& p, const QRect& cell, double ratio, int n, const QFont& font,
                     int fontHeight, double xScale = 1, double inkMiddle = 0) {
    const auto fill = [&](const QRect& r, std::uint32_t color) {
        p.fillRect(DeviceRectOf(r.translated(cell.topLeft()), ratio), ToQColor(color));
    };
    const QRect inside(1, 1, panelSize - 2, panelSize - 2);
    fill(QRect(0, 0, panelSize, panelSize), kBlack);
    fill(inside, kWhite);
    const QString text = QString::number(n);
    const QFontMetrics m(font);
    const Point at = NumberTextOrigin(panelSize, m.horizontalAdvance(text), fontHeight);
    // The text sits on an opaque white cell of the given height, whatever the glyphs cover;
    // a condensed one's cell is condensed with it.
    const QRect textCell(at.x, at.y, m.horizontalAdvance(text), fontHeight);
    if (xScale == 1) {
        fill(textCell, kWhite);
    } else {
        const auto condensed = [&](int x) {
            return static_cast<int>(std::lround(panelSize / 2.0 + xScale * (x - inkMiddle)));
        };
        const int left = condensed(textCell.left()), right = condensed(textCell.right() + 1);
        fill(QRect(left, at.y, right - left, fontHeight) & inside, kWhite);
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
    p.setPen(ToQColor(kNumberColor));
    p.drawText(QPoint(at.x, at.y + m.ascent()), text);
    p.restore();
}

// The first and last device columns of area in pixels where anything but white was drawn,
// leaving out the columns of skip's span; (INT_MAX, INT_MIN) where there is none.
std::pair<int, int> InkColumns(const QImage& pixels, const QRect& area, const QRect& skip = {}) {
    int left = INT_MAX, right = INT_MIN;
    const QRgb white = ToQColor(kWhite).rgb();
    const auto look = [&](const QRgb* line, int from, int to) {
        for (int x = from; x <= to; ++x) {
            if ((line[x] | 0xFF000000u) == white) continue;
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
                          const QFont& font, int fontHeight) {
    DrawNumberPanel(p, cell, ratio, n, font, fontHeight);
    const int margin = kFrameWidth + kFrameClearance;
    const QRect inside = DeviceRectOf(cell.adjusted(1, 1, -1, -1), ratio);
    const QRect clear = DeviceRectOf(cell.adjusted(margin, 1, -margin, -1), ratio);
    if (clear.isEmpty()) return;
    // Only the columns beside the clear ones are looked at, until a number crosses.
    const auto crosses = [&] { return InkColumns(pixels, inside, clear).second != INT_MIN; };
    if (!crosses()) return;
    const auto [left, right] = InkColumns(pixels, inside);
    // The ink's extent drawn at full width sets the first try; antialiasing at the ink's edges
    // does not scale with it, so each further try is a little narrower.
    const double inkMiddle = ((left + right + 1) / 2.0 - ratio * cell.x()) / ratio;
    double xScale = static_cast<double>(clear.width() - 1) / (right - left + 1);
    for (int attempt = 0; attempt < 8; ++attempt) {
        DrawNumberPanel(p, cell, ratio, n, font, fontHeight, xScale, inkMiddle);
        if (!crosses()) return;
        xScale *= 0.97;
    }
}

// Straight into the completed picture, each panel clipped to its cell as if it were a bitmap
// of its own; the panels are then cut from it like picture panels.
void DrawNumberPanels(double ratio) {
    const int nx = panelBoard.nx;
    // Panel 100 is the only one with a smaller font; keep one font per height.
    const int mainHeight = NumberFontHeight(panelSize, 1);
    const QFont mainFont = NumberFont(mainHeight);
    QImage pixels = DevicePixels(*fullImage);
    QPainter full(&pixels);
    for (int row = 1; row <= panelBoard.ny; ++row) {
        for (int col = 1; col <= nx; ++col) {
            const int n = NumberOfHome({col, row}, nx);
            const int h = NumberFontHeight(panelSize, n);
            full.save();
            const QRect cell = CellSquare(col, row, panelSize);
            full.setClipRect(DeviceRectOf(cell, ratio));
            DrawNumberPanelClear(full, pixels, cell, ratio, n,
                                 h == mainHeight ? mainFont : NumberFont(h), h);
            full.restore();
        }
    }
}

// The completed picture and the panels of panelBoard, from srcImage (picture mode) or drawn
// (number mode), for a screen of the given ratio; panelSize is set.
void BuildBoard(bool numbers, double ratio) {
    const int width = panelBoard.nx * panelSize;
    const int height = panelBoard.ny * panelSize;
    const QSize device(DeviceEdge(width, ratio), DeviceEdge(height, ratio));
    if (numbers) {
        *fullImage = NewImage(device.width(), device.height());
        fullImage->setDevicePixelRatio(ratio);
        DrawNumberPanels(ratio);
    } else {
        // The centred crop of the picture, at its own scale: its pixels, not a copy of them.
        const Point at = CropOffset(srcLogical.width, srcLogical.height, width, height);
        // An edge rounded up may leave the crop a pixel short of room on the far side.
        const int x = std::min(DeviceEdge(-at.x, ratio), srcImage->width() - device.width());
        const int y = std::min(DeviceEdge(-at.y, ratio), srcImage->height() - device.height());
        *fullImage = View(*srcImage, QRect(QPoint(x, y), device));
    }
    panels.Cut(*fullImage, panelBoard.nx, panelBoard.ny, panelSize);
    panelRatio = ratio;
}

}  // namespace

QImage& PanelSet::at(int row, int col) {
    if (!InPanelRange(row) || !InPanelRange(col)) {
        throw RangeError(
            Tr("plavendo::TimageForm", "パネルの位置 (%1, %2) は盤の外です").With(col).With(row));
    }
    auto& slot = images_[static_cast<std::size_t>((row - 1) * kMaxCells + (col - 1))];
    if (!slot) slot = std::make_unique<QImage>();
    return *slot;
}

bool PanelSet::exists(int row, int col) const {
    if (!InPanelRange(row) || !InPanelRange(col)) return false;
    return images_[static_cast<std::size_t>((row - 1) * kMaxCells + (col - 1))] != nullptr;
}

void PanelSet::Cut(const QImage& picture, int nx, int ny, int size) {
    for (int row = 1; row <= kMaxCells; ++row) {
        for (int col = 1; col <= kMaxCells; ++col) {
            const auto at = static_cast<std::size_t>((row - 1) * kMaxCells + (col - 1));
            if (row <= ny && col <= nx) {
                this->at(row, col) = View(
                    picture, DeviceRectOf(CellSquare(col, row, size), picture.devicePixelRatio()));
                views_[at] = true;
            } else if (views_[at]) {
                QImage& kept = *images_[at];
                kept = kept.copy();
                views_[at] = false;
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

void MakePanels() { MakePanelsFor({setting.NX, setting.NY}); }

void MakePanelsFor(BoardSize board) {
    CheckSettingRanges(board);
    loadError = false;
    if (!fullImage) fullImage = std::make_unique<QImage>();
    for (int row = 1; row <= board.ny; ++row) {
        for (int col = 1; col <= board.nx; ++col) panels.at(row, col);
    }

    const double ratio = BoardRatio();
    const bool numbers = NumberMode();
    if (numbers) {
        panelSize = NumberPanelSize(setting.sizeIndex, board.nx, board.ny);
    } else {
        if (!srcImage) srcImage = std::make_unique<QImage>();
        const QString path = QString::fromStdString(setting.imageFile.Utf8());
        QFile file(path);
        std::optional<DevicePicture> picture;
        if (file.open(QIODevice::ReadOnly)) {
            picture = ReadPictureFor(file, board.nx, board.ny,
                                     options.fitPicture ? BoardRoom() : std::nullopt, ratio);
        }
        if (!picture) {
            ShowWarning(QCoreApplication::translate("plavendo::TimageForm",
                                                    "画像ファイルをロードできません"));
            loadError = true;
            return;
        }
        *srcImage = std::move(picture->pixels);
        srcLogical = picture->logical;
        panelSize = PicturePanelSize(srcLogical.width, srcLogical.height, board.nx, board.ny);
    }
    panelBoard = board;
    BuildBoard(numbers, ratio);
}

double BoardRatio() {
    qreal ratio = 1;
    if (boardWindow)
        ratio = boardWindow().ratio;
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        ratio = screen->devicePixelRatio();
    return SaneRatio(ratio);
}

double PanelRatio() { return panelRatio; }

bool RemakePanelsForRatio() {
    const double ratio = BoardRatio();
    if (ratio == panelRatio || !fullImage || fullImage->isNull()) return false;
    const bool numbers = NumberMode();
    if (!numbers && srcImage && !srcImage->isNull()) {
        // The picture is read again for the new screen's pixels, at the logical size it had;
        // one that is gone or no longer readable is scaled from the pixels held.
        QFile file(QString::fromStdString(setting.imageFile.Utf8()));
        std::optional<DevicePicture> picture;
        if (file.open(QIODevice::ReadOnly))
            picture =
                ReadPictureFor(file, panelBoard.nx, panelBoard.ny, std::nullopt, ratio, srcLogical);
        if (picture) {
            *srcImage = std::move(picture->pixels);
        } else {
            *srcImage = srcImage->scaled(DeviceEdge(srcLogical.width, ratio),
                                         DeviceEdge(srcLogical.height, ratio),
                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            srcImage->setDevicePixelRatio(ratio);
        }
    } else if (!numbers) {
        return false;
    }
    BuildBoard(numbers, ratio);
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

void MakePanelsOrNumbers() { MakePanelsOrNumbersFor({setting.NX, setting.NY}); }

void MakePanelsOrNumbersFor(BoardSize board) {
    MakePanelsFor(board);
    if (!loadError) return;
    // For this run only: the player's picture setting stays what any save stores.
    numberFallback = true;
    MakePanelsFor(board);
}

BoardSize PanelBoard() { return panelBoard; }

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
    const QSize size = fullImage ? LogicalSize(*fullImage) : QSize(0, 0);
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
    if (!fullImage) return;
    QPainter p(this);
    p.drawImage(0, OwnCaptionHeight(this), *fullImage);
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
