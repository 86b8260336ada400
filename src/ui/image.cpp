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
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/data.h"
#include "core/errors.h"
#include "core/geometry.h"
#include "core/options.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "ui/main.h"

namespace plavendo {

std::unique_ptr<QImage> srcImage;
std::unique_ptr<QImage> fullImage;
TPanelSet panels;
bool loadError = false;
bool numberFallback = false;
TimageForm* imageForm = nullptr;

namespace {

constexpr std::uint32_t kNumberColor = 0x008000;  // green, 0x00BBGGRR
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// A picture whose decoded pixels would need more than this is refused before it is decoded.
constexpr int kMaxPictureMegabytes = 256;
constexpr QImage::Format kFormat = QImage::Format_RGB32;

bool InPanelRange(int v) { return v >= 1 && v <= kMaxCells; }

bool NumberMode() { return setting.numPanel || numberFallback; }

// Any of these outside its range would index SizeBase or the panels out of bounds.
void CheckSettingRanges() {
    CheckBoardSize(setting.NX, setting.NY);
    if (NumberMode() && (setting.sizeIndex < 0 || setting.sizeIndex > 2)) {
        throw RangeError("数字の大きさの指定 " + std::to_string(setting.sizeIndex) +
                         " は使えません");
    }
}

// Resizes in place: callers hold references to these QImage objects, so they are never replaced.
void Resize(QImage& image, int width, int height) {
    if (image.width() == width && image.height() == height && image.format() == kFormat) return;
    image = QImage(width, height, kFormat);
    if (width > 0 && height > 0 && image.isNull()) {
        throw PlavendoError("画像 (" + std::to_string(width) + " x " + std::to_string(height) +
                            ") を作れません: メモリが足りません");
    }
}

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
    if (TruncatedBmp(file)) return std::nullopt;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);  // a misnamed file still loads by its contents
    reader.setAllocationLimit(kMaxPictureMegabytes);
    const QSize declared = reader.size();
    // The limit is on what the reader holds: a reader that scales while decoding (JPEG, PNG)
    // never holds more than the scaled picture, the others hold the whole one first.
    QSize decoded = declared;
    if (room && declared.isValid()) {
        const PixelSize fitted =
            FitPictureSize({declared.width(), declared.height()}, {nx, ny}, *room);
        if (fitted != PixelSize{declared.width(), declared.height()}) {
            reader.setScaledSize(QSize(fitted.width, fitted.height));
            if (reader.supportsOption(QImageIOHandler::ScaledSize)) decoded = reader.scaledSize();
        }
    }
    if (decoded.isValid() && static_cast<std::int64_t>(decoded.width()) * decoded.height() * 4 >
                                 static_cast<std::int64_t>(kMaxPictureMegabytes) * 1024 * 1024) {
        return std::nullopt;
    }
    QImage picture;
    if (!reader.read(&picture) || picture.isNull()) return std::nullopt;
    if (room) {
        // A format that declares no size before decoding is scaled once it is decoded.
        const PixelSize fitted =
            FitPictureSize({picture.width(), picture.height()}, {nx, ny}, *room);
        if (fitted != PixelSize{picture.width(), picture.height()}) {
            picture = picture.scaled(fitted.width, fitted.height, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
        }
    }
    // Too small to give every panel at least one pixel.
    if (picture.width() < nx || picture.height() < ny) return std::nullopt;
    // The reader gives a file named like "photo@2x.bmp" a pixel ratio of 2, and drawing would
    // then halve it; a picture here is always cut at one image pixel per screen pixel.
    picture.setDevicePixelRatio(1);
    return picture.convertToFormat(kFormat);
}

std::optional<FitRoom> BoardRoom() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const QRect area = screen->availableGeometry();
    // The window manager's frame is known only once the window is shown and framed; before
    // that, about what common desktops draw: a title bar and thin borders.
    Surround frame{4, 32, 4, 4};
    int above = 25 + 20;  // the strip and a menu bar, before the main window exists
    if (mainForm) {
        if (mainForm->isVisible()) {
            const QRect outer = mainForm->frameGeometry();
            const QRect inner = mainForm->geometry();
            frame = {inner.left() - outer.left(), inner.top() - outer.top(),
                     outer.right() - inner.right(), outer.bottom() - inner.bottom()};
        }
        above = mainForm->menuBar()->sizeHint().height() + mainForm->StripHeight();
    }
    return FitRoom{{area.width(), area.height()},
                   {frame.left, frame.top + above, frame.right, frame.bottom}};
}

namespace {

void DrawNumberPanel(QImage& panel, int n, const QFont& font, int fontHeight) {
    QPainter p(&panel);
    p.fillRect(0, 0, panelSize, panelSize, ToQColor(kBlack));
    p.fillRect(1, 1, panelSize - 2, panelSize - 2, ToQColor(kWhite));
    const QString text = QString::number(n);
    p.setFont(font);
    const QFontMetrics m(font);
    const Point at = NumberTextOrigin(panelSize, m.horizontalAdvance(text), fontHeight);
    // The text sits on an opaque white cell of the given height, whatever the glyphs cover.
    p.fillRect(at.x, at.y, m.horizontalAdvance(text), fontHeight, ToQColor(kWhite));
    p.setPen(ToQColor(kNumberColor));
    p.drawText(QPoint(at.x, at.y + m.ascent()), text);
}

void DrawNumberPanels() {
    const int nx = setting.NX;
    // Panel 100 is the only one with a smaller font; keep one font per height.
    const int mainHeight = NumberFontHeight(panelSize, 1);
    const QFont mainFont = NumberFont(mainHeight);
    QPainter full(fullImage.get());
    for (int row = 1; row <= setting.NY; ++row) {
        for (int col = 1; col <= nx; ++col) {
            const int n = col + (row - 1) * nx;
            const int h = NumberFontHeight(panelSize, n);
            QImage& panel = panels.at(row, col);
            DrawNumberPanel(panel, n, h == mainHeight ? mainFont : NumberFont(h), h);
            full.drawImage((col - 1) * panelSize, (row - 1) * panelSize, panel);
        }
    }
}

void CutPicturePanels() {
    for (int row = 1; row <= setting.NY; ++row) {
        for (int col = 1; col <= setting.NX; ++col) {
            QPainter p(&panels.at(row, col));
            p.drawImage(-(col - 1) * panelSize, -(row - 1) * panelSize, *fullImage);
        }
    }
}

}  // namespace

QImage& TPanelSet::at(int row, int col) {
    if (!InPanelRange(row) || !InPanelRange(col)) {
        throw RangeError("パネルの位置 (" + std::to_string(col) + ", " + std::to_string(row) +
                         ") は盤の外です");
    }
    auto& slot = images_[static_cast<std::size_t>((row - 1) * kMaxCells + (col - 1))];
    if (!slot) slot = std::make_unique<QImage>();
    return *slot;
}

bool TPanelSet::exists(int row, int col) const {
    if (!InPanelRange(row) || !InPanelRange(col)) return false;
    return images_[static_cast<std::size_t>((row - 1) * kMaxCells + (col - 1))] != nullptr;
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
    int fits = 1;
    int tooBig = std::max(2, cellHeight * 2);
    while (tooBig - fits > 1) {
        const int px = (fits + tooBig) / 2;
        (cellOf(px) <= cellHeight ? fits : tooBig) = px;
    }
    font.setPixelSize(fits);
    return font;
}

void MakePanels() {
    CheckSettingRanges();
    loadError = false;
    if (!fullImage) fullImage = std::make_unique<QImage>();
    for (int row = 1; row <= setting.NY; ++row) {
        for (int col = 1; col <= setting.NX; ++col) panels.at(row, col);
    }

    const bool numbers = NumberMode();
    if (numbers) {
        panelSize = NumberPanelSize(setting.sizeIndex, setting.NX, setting.NY);
        Resize(*fullImage, setting.NX * panelSize, setting.NY * panelSize);
    } else {
        if (!srcImage) srcImage = std::make_unique<QImage>();
        const QString path = QString::fromStdString(setting.imageFile.Utf8());
        QFile file(path);
        std::optional<QImage> picture;
        if (file.open(QIODevice::ReadOnly)) {
            picture = ReadPicture(file, setting.NX, setting.NY,
                                  options.fitPicture ? BoardRoom() : std::nullopt);
        }
        if (!picture) {
            ShowWarning(QStringLiteral("画像ファイルをロードできません"));
            loadError = true;
            return;
        }
        *srcImage = std::move(*picture);
        panelSize = PicturePanelSize(srcImage->width(), srcImage->height(), setting.NX, setting.NY);
        Resize(*fullImage, setting.NX * panelSize, setting.NY * panelSize);
        const Point at = CropOffset(srcImage->width(), srcImage->height(), fullImage->width(),
                                    fullImage->height());
        QPainter p(fullImage.get());
        p.drawImage(at.x, at.y, *srcImage);
    }

    for (int row = 1; row <= setting.NY; ++row) {
        for (int col = 1; col <= setting.NX; ++col) {
            Resize(panels.at(row, col), panelSize, panelSize);
        }
    }
    if (numbers) {
        DrawNumberPanels();
    } else {
        CutPicturePanels();
    }
}

void MakePanelsOrNumbers() {
    MakePanels();
    if (!loadError) return;
    // For this run only: the player's picture setting stays what any save stores.
    numberFallback = true;
    MakePanels();
}

TimageForm::TimageForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("imageForm"));
    setWindowTitle(QStringLiteral("完成図"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
}

void TimageForm::ShowPicture() {
    const QSize size = fullImage ? fullImage->size() : QSize(0, 0);
    setFixedSize(size);
    if (isVisible()) {
        update();
        return;
    }
    if (!shownBefore_) {
        move(356, 33);
        shownBefore_ = true;
    }
    show();
}

void TimageForm::paintEvent(QPaintEvent*) {
    if (!fullImage) return;
    QPainter p(this);
    p.drawImage(0, 0, *fullImage);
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
