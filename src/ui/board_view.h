// The board on the main window: the surface that holds its picture and every drawing on it (cells,
// frames, the empty cell, slides, the shown shuffle, positions that are not the game's), paced for
// the screen and kept at the screen's device pixel ratio. It knows no game: it draws the boards it
// is given, and keeps what each cell shows for those who cannot see it (the accessibility table,
// board_accessible.h) and for the keyboard's focus cursor.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/board.h"
#include "core/geometry.h"
#include "core/puzzle.h"

namespace plavendo {

class BoardView : public QWidget {
    Q_OBJECT

public:
    // What the view asks of the window it lies in.
    struct Hooks {
        std::function<std::int64_t()> now;          // milliseconds, monotonic
        std::function<void(int ms)> sleep;          // a slide's pause between two frames
        std::function<void(int x, int y)> press;    // a press in the client area, strip included
        std::function<void(int x, int y)> release;  // the button let go, likewise
        // The pointer moved to a point of the client area, or left it (nothing).
        std::function<void(std::optional<QPoint>)> hover;
        std::function<void()> painted;  // after every paint of the board
        // The screen's device pixel ratio may no longer be the panels': a change of screen or of
        // its scale. Told once the event that showed it is over, never inside a paint.
        std::function<void()> ratioChanged;
        std::function<void(const SlideFrame&)> frameShown;  // each slide frame, once it is out
        // A cell pressed without the mouse (Space or Return on the focus cursor, a screen
        // reader's press action): the window plays it as a click there.
        std::function<void(TCellHome cell)> activate;
    };

    BoardView(QWidget* parent, Hooks hooks);

    // The strip on top of the board, whose height is the board's offset; it spans the view.
    void SetStrip(QWidget* strip);
    int StripHeight() const;
    // The board as the player sees it, board origin at (0, 0), in device pixels with its ratio.
    const QImage& Surface() const { return surface_; }

    // The completed picture, whole; the surface shares its pixels.
    void ShowPicture(const QImage* picture);
    // Every cell of the position as a game in play draws it, at once.
    void ShowPosition(const Position& position);
    // One cell of the board: its panel (framed unless home), or the empty cell. On the screen
    // before the call returns, except during the shown shuffle.
    void DrawPanel(const Board& board, int row, int col);
    void DrawSpace(int row, int col);
    // A stroke's slide, its panels moving together as one strip, frame by frame on time; then
    // its panels in their new cells on `after` and the empty cell where it began.
    void Slide(const Stroke& stroke, const Board& after);

    // The shown shuffle: between these, every move is painted into the surface at once, and the
    // surface reaches the screen at most once per display frame (by the time since the last)
    // and once more at the end; a screen shows no more than one picture a frame.
    void BeginShuffle();
    void EndShuffle();
    static constexpr int kFrameMs = 16;

    // What the board shows, cell by cell: the panel in each cell and the empty cell, or no empty
    // cell ({0, 0}) while the completed picture is shown.
    const Position& Shown() const { return shown_; }
    bool ShowsNumbers() const;
    // A cell's square in the view's coordinates, under the strip.
    QRect CellArea(TCellHome cell) const;

    // The keyboard's focus cursor: a cell of the board, marked while the board has the focus
    // and the player has moved it there by keyboard (a click hides the mark again).
    TCellHome Cursor() const { return cursor_; }
    bool CursorMarked() const { return cursorMarked_; }
    // Plays the cell as a click there would, as the hook says, once the caller has returned.
    void Activate(TCellHome cell);

    // Seams for tests: each random move of the shown shuffle once painted, each flush to the
    // screen with the rectangle flushed.
    std::function<void()> onShuffleMove;
    std::function<void(const QRect&)> onFlush;

    // How long the cells must stay still before a screen reader is told of them: a shuffle or a
    // solution played fast is told once, when it settles.
    static constexpr int kSettleMs = 120;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // A logical rectangle of the board in the surface's device pixels.
    QRect OnSurface(const QRect& logical) const;
    // Flushes a logical rectangle of the surface to the screen now.
    void Flush(const QRect& surfaceRect);
    void PaintPanel(QImage& pixels, const Board& board, int row, int col);
    void PaintSpace(QImage& pixels, int row, int col);
    void FollowRatioLater();
    // What the shown position became: a changed cell, or a board that is new as a whole.
    void CellChanged(int row, int col);
    void BoardChanged();
    void Tell();
    QRect CursorRect() const;
    bool CursorShown() const;
    void MoveCursor(int dx, int dy);
    void MarkCursor(bool on);

    Hooks hooks_;
    QWidget* strip_ = nullptr;
    QImage surface_;
    bool ratioPending_ = false;
    // The shown shuffle's pixels not yet on the screen, and when the screen last had them.
    bool shuffling_ = false;
    QRect unflushed_;
    std::int64_t flushedAt_ = 0;
    Position shown_;
    TCellHome cursor_{1, 1};
    bool cursorMarked_ = false;
    // What has changed since a screen reader was last told: cells, or the whole board.
    std::vector<bool> changed_;
    bool boardChanged_ = false;
    QTimer settle_;
};

}  // namespace plavendo
