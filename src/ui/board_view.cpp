// The board on the main window: its surface, the drawing of cells, slides and the shown shuffle.
#include "ui/board_view.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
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
#include "ui/board_accessible.h"
#include "ui/image.h"
#include "ui/translated.h"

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
    // Reached by Tab, not by a click: a click plays, it does not move the focus cursor.
    setFocusPolicy(Qt::TabFocus);
    SetTranslatedName(this, this, QT_TR_NOOP("盤面"));
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &BoardView::Tell);
}

bool BoardView::ShowsNumbers() const { return panelSet.numbers; }

QRect BoardView::CellArea(TCellHome cell) const {
    return CellQRect(cell.y, cell.x).translated(0, StripHeight());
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
    // On a coloured number panel close to the frame's colour, a line of the panel's ink along
    // the frame's inside keeps it in sight.
    if (const std::optional<QColor> inner = FrameInnerLine(panelSet, home, line))
        for (const QRect& band : {QRect(x + 2, y + 2, s - 4, 1), QRect(x + 2, y + s - 3, s - 4, 1),
                                  QRect(x + 2, y + 2, 1, s - 4), QRect(x + s - 3, y + 2, 1, s - 4)})
            FillPixels(pixels, OnSurface(band & cell) & onSurface, *inner);
}

void BoardView::PaintSpace(QImage& pixels, int row, int col) {
    FillPixels(pixels, OnSurface(CellQRect(row, col)), ToQColor(setting.BGColor));
}

void BoardView::ShowPicture(const QImage* picture) {
    surface_ = picture ? *picture : QImage();
    // Every panel home and none taken: the completed picture, whole.
    shown_.size = panelSet.board;
    ResetBoard(shown_.board, shown_.size.nx, shown_.size.ny);
    shown_.empty = {0, 0};
    BoardChanged();
    update(CursorRect());
    repaint();
}

void BoardView::ShowPosition(const Position& position) {
    if (position.size != shown_.size || shown_.empty == TCellHome{0, 0}) {
        BoardChanged();
    } else {
        for (int row = 1; row <= position.size.ny; ++row)
            for (int col = 1; col <= position.size.nx; ++col)
                if (position.board.at(row, col) != shown_.board.at(row, col) ||
                    (position.empty == TCellHome{col, row}) !=
                        (shown_.empty == TCellHome{col, row}))
                    CellChanged(row, col);
    }
    shown_ = position;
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
    shown_.board.at(row, col) = board.at(row, col);
    if (shown_.empty == TCellHome{col, row}) shown_.empty = {0, 0};
    CellChanged(row, col);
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
    shown_.empty = {col, row};
    CellChanged(row, col);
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
    BoardChanged();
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
    // Over the surface, never in it: the board's own pixels stay the game's.
    if (CursorShown() && event->region().intersects(CursorRect())) {
        const QColor frame = ToQColor(setting.lineColor);
        // Two rings inside the frame's band: one that stands out from the frame colour, and one
        // of the frame colour, so that the mark shows on any panel.
        const QColor contrast = frame.lightnessF() < 0.5 ? Qt::white : Qt::black;
        const QRect r = CursorRect();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(contrast, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(r).adjusted(3, 3, -3, -3));
        p.setPen(QPen(frame, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(r).adjusted(5.5, 5.5, -5.5, -5.5));
    }
    // A change of scale on the same screen comes with no event of its own, only this paint.
    if (!surface_.isNull() && BoardRatio() != surface_.devicePixelRatio()) FollowRatioLater();
    if (hooks_.painted) hooks_.painted();
}

// The window has gone to another screen, which may have another ratio.
bool BoardView::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) FollowRatioLater();
    const bool tab = event->type() == QEvent::KeyPress &&
                     (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab ||
                      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab);
    const bool handled = QWidget::event(event);
    // The board is the main window's one stop for Tab: a Tab that finds it focused already (the
    // window gives it the focus as it becomes active) shows the cursor all the same.
    if (tab && hasFocus() && !cursorMarked_) {
        MarkCursor(true);
        TellCursor(*this);
    }
    return handled;
}

// At a fractional ratio a press lies between logical pixels; it is read as the logical pixel that
// the device pixel under it shows, the one the drawing put there.
void BoardView::mousePressEvent(QMouseEvent* event) {
    MarkCursor(false);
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

void BoardView::keyPressEvent(QKeyEvent* event) {
    // The menu bar walks from a menu on to an item that has none (ハイスコア) still taking keys,
    // yet the toolkit hands them back to the focus the menu found: they are the bar's.
    if (auto* main = qobject_cast<QMainWindow*>(window())) {
        if (QAction* item = main->menuBar()->activeAction(); item && !item->menu()) {
            main->menuBar()->setFocus(Qt::MenuBarFocusReason);
            QCoreApplication::sendEvent(main->menuBar(), event);
            return;
        }
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == Qt::ShiftModifier) {
        const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
        const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
        if (dx != 0 || dy != 0) {
            event->accept();
            MoveCursor(dx, dy);
            return;
        }
    }
    if (mods == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        MarkCursor(true);
        // Like an arrow held down: one slide a press.
        if (!event->isAutoRepeat()) Activate(cursor_);
        return;
    }
    // The plain arrows and every other key are the window's.
    event->ignore();
}

// A focus that came by keyboard shows the cursor; one the window gives the board as it becomes
// active shows it only when the player had it shown before.
void BoardView::focusInEvent(QFocusEvent* event) {
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        MarkCursor(true);
    update(CursorRect());
    TellCursor(*this);
    QWidget::focusInEvent(event);
}

void BoardView::focusOutEvent(QFocusEvent* event) {
    update(CursorRect());
    QWidget::focusOutEvent(event);
}

void BoardView::Activate(TCellHome cell) {
    if (hooks_.activate) hooks_.activate(cell);
}

QRect BoardView::CursorRect() const { return CellArea(cursor_); }

// On a board in play (or a replay's), not on the completed picture, where nothing can move.
bool BoardView::CursorShown() const {
    return cursorMarked_ && hasFocus() && shown_.empty != TCellHome{0, 0};
}

void BoardView::MoveCursor(int dx, int dy) {
    const TCellHome to{std::clamp(cursor_.x + dx, 1, std::max(1, shown_.size.nx)),
                       std::clamp(cursor_.y + dy, 1, std::max(1, shown_.size.ny))};
    update(CursorRect());
    cursor_ = to;
    MarkCursor(true);
    update(CursorRect());
    TellCursor(*this);
}

void BoardView::MarkCursor(bool on) {
    if (std::exchange(cursorMarked_, on) != on) update(CursorRect());
}

void BoardView::CellChanged(int row, int col) {
    // The shown shuffle is told once, as a new board, when it ends.
    if (shuffling_) return;
    if (changed_.empty()) changed_.assign(kMaxCells * kMaxCells, false);
    changed_[static_cast<std::size_t>((row - 1) * kMaxCells + col - 1)] = true;
    settle_.start();
}

void BoardView::BoardChanged() {
    boardChanged_ = true;
    if (cursor_.x > shown_.size.nx || cursor_.y > shown_.size.ny) cursor_ = {1, 1};
    settle_.start();
}

void BoardView::Tell() {
    std::vector<TCellHome> cells;
    for (std::size_t i = 0; i < changed_.size(); ++i)
        if (changed_[i])
            cells.push_back(
                {static_cast<int>(i) % kMaxCells + 1, static_cast<int>(i) / kMaxCells + 1});
    changed_.clear();
    if (std::exchange(boardChanged_, false)) {
        // On a new board the cursor starts at the empty cell, the one a player needs first.
        if (shown_.empty != TCellHome{0, 0}) {
            update(CursorRect());
            cursor_ = shown_.empty;
            update(CursorRect());
        }
        TellBoardChanged(*this);
    } else {
        TellCellsChanged(*this, cells);
    }
}

void BoardView::FollowRatioLater() {
    if (std::exchange(ratioPending_, true)) return;
    QTimer::singleShot(0, this, [this] {
        ratioPending_ = false;
        if (hooks_.ratioChanged) hooks_.ratioChanged();
    });
}

}  // namespace plavendo
