// The board on the main window: its surface, the drawing of cells, slides and the shown shuffle.
#include "ui/board_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <utility>

#include "core/data.h"
#include "platform/application.h"
#include "platform/colors.h"
#include "platform/quit_signals.h"
#include "platform/trace.h"
#include "ui/image.h"

namespace plavendo {

namespace {

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QRect CellQRect(int row, int col) { return ToQRect(CellRect({col, row}, panelSet.panelSize, 0)); }

// Cells are written into the surface's pixels as a painter would write them, but straight: the
// shown shuffle paints twenty thousand cells, and a painter's own work for each call costs more
// than a cell's pixels.
void FillPixels(QImage& pixels, const QRect& r, const QColor& colour) {
    const QRect at = r & pixels.rect();
    if (at.isEmpty()) return;
    uchar* const bits = pixels.bits();
    const qsizetype line = pixels.bytesPerLine();
    uchar* const first = bits + at.top() * line + at.left() * qsizetype{sizeof(QRgb)};
    std::fill_n(reinterpret_cast<QRgb*>(first), at.width(), colour.rgba());
    // The rows after the first are copies of it: the library's copy is many times faster than
    // a loop of single pixels.
    const auto bytes = static_cast<std::size_t>(at.width()) * sizeof(QRgb);
    for (int y = 1; y < at.height(); ++y) std::memcpy(first + y * line, first, bytes);
}

// A panel's pixels on a device rectangle, one to one. At a fractional ratio cells differ in
// device size by a pixel, so a panel may be a pixel larger than the cell it is drawn in (it is
// cut to the cell) or smaller (the painter then stretches it over the cell).
void DrawPanelPixels(QImage& pixels, const QRect& at, const QImage& panel) {
    const QRect source(QPoint(0, 0), at.size().boundedTo(panel.size()));
    if (source.size() != at.size() || panel.format() != pixels.format() ||
        !pixels.rect().contains(at)) {
        QPainter p(&pixels);
        p.drawImage(at, panel, source);
        return;
    }
    uchar* const bits = pixels.bits();
    const qsizetype line = pixels.bytesPerLine();
    const auto bytes = static_cast<std::size_t>(at.width()) * sizeof(QRgb);
    for (int y = 0; y < at.height(); ++y)
        std::memcpy(bits + (at.top() + y) * line + at.left() * qsizetype{sizeof(QRgb)},
                    panel.constScanLine(y), bytes);
}

}  // namespace

BoardView::BoardView(QWidget* parent, Hooks hooks) : QWidget(parent), hooks_(std::move(hooks)) {
    // Painting only copies the surface, all of it opaque: frames drawn while a handler blocks
    // stay visible.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardView::SetStrip(QWidget* strip) {
    strip_ = strip;
    strip_->resize(width(), strip_->height());
}

int BoardView::StripHeight() const { return strip_ ? strip_->height() : 0; }

QRect BoardView::OnSurface(const QRect& logical) const {
    return DeviceRectOf(logical, surface_.devicePixelRatio());
}

// Once the program is ending, nobody would see it: the shuffle and a slide then run to their end
// at once.
void BoardView::Flush(const QRect& surfaceRect) {
    if (QuitRequested()) return;
    if (onFlush) onFlush(surfaceRect);
    repaint(surfaceRect.translated(0, StripHeight()));
}

void BoardView::PaintPanel(QImage& pixels, const Board& board, int row, int col) {
    const TCellHome home = board.at(row, col);
    const QRect cell = CellQRect(row, col);
    const QRect onSurface = OnSurface(cell);
    DrawPanelPixels(pixels, onSurface, panelSet.panels.at(home.y, home.x));
    if (home == TCellHome{col, row}) return;
    // The frame is the cell's outer ring two pixels wide: what a 2-pixel pen drawn through the
    // points one pixel inside the corners covers. Filled as four bands, since the pen's join
    // leaves out the last corner; kept inside the cell, so a panel of under four pixels never
    // marks its neighbours. Two logical pixels at any ratio.
    const QColor line = ToQColor(setting.lineColor);
    const int x = cell.left(), y = cell.top(), s = panelSet.panelSize;
    for (const QRect& band : {QRect(x, y, s, 2), QRect(x, y + s - 2, s, 2), QRect(x, y, 2, s),
                              QRect(x + s - 2, y, 2, s)})
        FillPixels(pixels, OnSurface(band & cell) & onSurface, line);
}

void BoardView::PaintSpace(QImage& pixels, int row, int col) {
    FillPixels(pixels, OnSurface(CellQRect(row, col)), ToQColor(setting.BGColor));
}

void BoardView::ShowPicture(const QImage* picture) {
    surface_ = picture ? *picture : QImage();
    repaint();
}

void BoardView::ShowPosition(const Position& position) {
    {
        // The completed picture's device pixels and ratio: the panels were made for them.
        const QSize pixelSize = panelSet.fullImage.size();
        if (surface_.size() != pixelSize) surface_ = QImage(pixelSize, QImage::Format_RGB32);
        surface_.setDevicePixelRatio(panelSet.fullImage.devicePixelRatio());
        QImage pixels = DevicePixels(surface_);
        for (int row = 1; row <= position.size.ny; ++row)
            for (int col = 1; col <= position.size.nx; ++col)
                if (TCellHome{col, row} == position.empty)
                    PaintSpace(pixels, row, col);
                else
                    PaintPanel(pixels, position.board, row, col);
    }
    repaint();
}

void BoardView::DrawPanel(const Board& board, int row, int col) {
    QImage pixels = DevicePixels(surface_);
    PaintPanel(pixels, board, row, col);
    const QRect cell = CellQRect(row, col);
    // A random move of the shuffle ends with its empty cell, which flushes both.
    if (shuffling_) {
        unflushed_ |= cell;
        return;
    }
    Flush(cell);
}

void BoardView::DrawSpace(int row, int col) {
    QImage pixels = DevicePixels(surface_);
    PaintSpace(pixels, row, col);
    const QRect cell = CellQRect(row, col);
    if (!shuffling_) {
        Flush(cell);
        return;
    }
    unflushed_ |= cell;
    if (onShuffleMove) onShuffleMove();
    const std::int64_t now = hooks_.now();
    if (now - flushedAt_ < kFrameMs) return;
    Flush(std::exchange(unflushed_, QRect()));
    flushedAt_ = now;
}

void BoardView::BeginShuffle() {
    shuffling_ = true;
    unflushed_ = QRect();
    flushedAt_ = hooks_.now();
}

void BoardView::EndShuffle() {
    shuffling_ = false;
    if (!unflushed_.isEmpty()) Flush(std::exchange(unflushed_, QRect()));
}

void BoardView::Slide(const Stroke& stroke, const Board& after) {
    const int speed = setting.speed;
    const int pause = StepDelay(speed);
    const QColor background = ToQColor(setting.BGColor);
    // The frames are those of the panel farthest from the empty cell, the strip's tail: only
    // behind it is the board uncovered, and every other panel keeps its distance to it.
    const Move& tail = stroke.back();
    const int size = panelSet.panelSize;
    const Point origin = CellOrigin(tail.from, size, 0);
    // Each frame is due one pause after the one before it, counted from the first: the time
    // spent drawing and flushing comes out of the pause instead of adding to it, so a slide
    // lasts its frames times the pause, however fast the screen.
    std::int64_t due = hooks_.now();
    for (const SlideFrame& frame : SlideFrames(origin, tail.direction, size, StepPixels(speed))) {
        const QRect uncovered = ToQRect(frame.uncovered);
        const QPoint shift(frame.panelAt.x - origin.x, frame.panelAt.y - origin.y);
        QRect drawn = uncovered;
        QImage pixels = DevicePixels(surface_);
        FillPixels(pixels, OnSurface(uncovered), background);
        for (const Move& move : stroke) {
            const Point from = CellOrigin(move.from, size, 0);
            const QRect panelRect(QPoint(from.x, from.y) + shift, QSize(size, size));
            DrawPanelPixels(pixels, OnSurface(panelRect),
                            panelSet.panels.at(move.panel.y, move.panel.x));
            drawn |= panelRect;
        }
        Flush(drawn);
        const TraceSpan paused("frame", "wake");
        if (hooks_.frameShown) hooks_.frameShown(frame);
        due += pause;
        hooks_.sleep(static_cast<int>(std::max<std::int64_t>(0, due - hooks_.now())));
    }
    for (const Move& move : stroke) DrawPanel(after, move.to.y, move.to.x);
    DrawSpace(tail.from.y, tail.from.x);
}

void BoardView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const int strip = StripHeight();
    const double ratio = surface_.devicePixelRatio();
    const QRect boardArea(QPoint(0, strip), LogicalSize(surface_));
    for (const QRect& r : event->region()) {
        const QRect onBoard = r & boardArea;
        if (!onBoard.isEmpty()) {
            const QRect source = onBoard.translated(0, -strip);
            if (ratio == 1) {
                p.drawImage(onBoard.topLeft(), surface_, source);
            } else {
                // Device pixel for device pixel: the source is the logical rectangle scaled
                // exactly, never rounded to other pixels.
                p.drawImage(
                    QRectF(onBoard), surface_,
                    QRectF(QPointF(source.topLeft()) * ratio, QSizeF(source.size()) * ratio));
            }
        }
        // Outside the board (a window wider than a narrow board) shows the window colour.
        for (const QRect& rest : QRegion(r).subtracted(boardArea))
            p.fillRect(rest, palette().window());
    }
    // A change of scale on the same screen comes with no event of its own, only this paint.
    if (!surface_.isNull() && BoardRatio() != surface_.devicePixelRatio()) FollowRatioLater();
    if (hooks_.painted) hooks_.painted();
}

// The window has gone to another screen, which may have another ratio.
bool BoardView::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) FollowRatioLater();
    return QWidget::event(event);
}

// At a fractional ratio a press lies between logical pixels; it is read as the logical pixel that
// the device pixel under it shows, the one the drawing put there.
void BoardView::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (hooks_.press) hooks_.press(PressCoordinate(at.x()), PressCoordinate(at.y()));
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (hooks_.release) hooks_.release(PressCoordinate(at.x()), PressCoordinate(at.y()));
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (hooks_.hover) hooks_.hover(QPoint(PressCoordinate(at.x()), PressCoordinate(at.y())));
}

void BoardView::leaveEvent(QEvent* event) {
    if (hooks_.hover) hooks_.hover(std::nullopt);
    QWidget::leaveEvent(event);
}

// The strip is aligned to the top: it spans the client area, however wide.
void BoardView::resizeEvent(QResizeEvent*) {
    if (strip_) strip_->resize(width(), strip_->height());
}

void BoardView::FollowRatioLater() {
    if (std::exchange(ratioPending_, true)) return;
    QTimer::singleShot(0, this, [this] {
        ratioPending_ = false;
        if (hooks_.ratioChanged) hooks_.ratioChanged();
    });
}

}  // namespace plavendo
