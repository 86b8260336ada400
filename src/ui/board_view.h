// The board on the main window: the surface that holds its picture and every drawing on it (cells,
// frames, the empty cell, slides, the shown shuffle, positions that are not the game's), paced for
// the screen and kept at the screen's device pixel ratio. It knows no game: it draws the boards it
// is given.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/board.h"
#include "core/geometry.h"
#include "core/puzzle.h"

namespace plavendo {

class BoardView : public QWidget {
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

    // Seams for tests: each random move of the shown shuffle once painted, each flush to the
    // screen with the rectangle flushed.
    std::function<void()> onShuffleMove;
    std::function<void(const QRect&)> onFlush;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A logical rectangle of the board in the surface's device pixels.
    QRect OnSurface(const QRect& logical) const;
    // Flushes a logical rectangle of the surface to the screen now.
    void Flush(const QRect& surfaceRect);
    void PaintPanel(QImage& pixels, const Board& board, int row, int col);
    void PaintSpace(QImage& pixels, int row, int col);
    void FollowRatioLater();

    Hooks hooks_;
    QWidget* strip_ = nullptr;
    QImage surface_;
    bool ratioPending_ = false;
    // The shown shuffle's pixels not yet on the screen, and when the screen last had them.
    bool shuffling_ = false;
    QRect unflushed_;
    std::int64_t flushedAt_ = 0;
};

}  // namespace plavendo
