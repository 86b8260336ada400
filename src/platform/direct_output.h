// A way past the toolkit's backing store for a burst of small drawings. The toolkit sends every
// flush as a whole: on X11 without shared memory the pixels go through the socket, with it every
// flush waits for the server to have read them; on Wayland each flush copies the whole window
// into a fresh buffer while the compositor still holds the last one. For ten thousand moves of a
// shown shuffle that is most of its time. A DirectOutput hands the moved cells to the display
// server itself, in shared memory it manages, and waits only when it must reuse memory the
// server may still be reading.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <memory>

class QWidget;

namespace plavendo {

class DirectOutput {
public:
    // Ends the burst. Call it once the toolkit has drawn the same pixels in its own way (a
    // repaint of the widget), so that the window never shows anything older in between.
    virtual ~DirectOutput() = default;

    // Hands `deviceRect` of `pixels` to the display server at once, where the widget shows that
    // part of the image. `pixels` is the image the widget paints, in its device pixels.
    virtual void Put(const QImage& pixels, const QRect& deviceRect) = 0;

    DirectOutput() = default;
    DirectOutput(const DirectOutput&) = delete;
    DirectOutput& operator=(const DirectOutput&) = delete;
};

// An output for a widget that paints `pixels` (RGB32, with its device pixel ratio) one device
// pixel to one with its top left at `logicalOrigin` of the widget. Nothing where the platform
// offers no such way, or where it would not show exactly what the toolkit would (another pixel
// format, an origin between device pixels, no shared memory): the caller then flushes through
// the toolkit as before. The image is made of cells of `logicalCell` from its top left, the last
// of a row or column cut to the image, and most puts are a few whole cells (a move is two): an
// output may keep it in pieces of that size. An empty size makes the whole image one cell.
std::unique_ptr<DirectOutput> OpenDirectOutput(QWidget* widget, QPoint logicalOrigin,
                                               const QImage& pixels, QSize logicalCell);

}  // namespace plavendo
