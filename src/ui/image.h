// The panel set: the panel bitmaps and the completed picture, built from a picture or from
// numbers; and the window that shows the completed picture.
#pragma once

#include <QFont>
#include <QIODevice>
#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/board.h"
#include "core/data.h"
#include "core/fit.h"
#include "core/number_colors.h"
#include "ui/lazy_form.h"

namespace plavendo {

// Panel bitmaps by home row and column (1..10 each), created on first use. A panel of the board
// shows its square of the completed picture without a copy of it; a panel beyond the board keeps
// the size and picture of the last board that used it.
class PanelImages {
public:
    // The panel of home (col, row); RangeError outside 1..10. Created empty on first use.
    QImage& at(int row, int col);
    // The same without creating it: a panel never used is a null image.
    const QImage& at(int row, int col) const;
    bool exists(int row, int col) const;
    // Makes the panels of an nx × ny board of panels of the given size read-only views of
    // their squares of picture. The panels beyond the board take pixels of their own, so that
    // no earlier picture stays held on their account.
    void Cut(const QImage& picture, int nx, int ny, int size);

private:
    static std::size_t Slot(int row, int col);
    std::array<QImage, 100> images_;
    std::array<bool, 100> created_{};
    std::array<bool, 100> views_{};  // which panels share a picture's pixels
};

// Everything the board is drawn from, made in one build: a value, so that a build is made whole
// beside the panels on the screen and only then takes their place.
struct PanelSet {
    std::int32_t panelSize = 0;  // the side of every panel
    PanelImages panels;
    // The completed picture: in picture mode a read-only view of srcImage's centred crop, so the
    // two hold one copy of the pixels. Pixels live on while any view of them (a panel, the
    // board's surface) does, whatever becomes of the image they came from.
    QImage fullImage;
    // The loaded picture in device pixels, the size the board sees it at, and its file; kept
    // from the last picture build through number builds.
    QImage srcImage;
    PixelSize srcLogical;
    QString srcFile;
    BoardSize board{kMinCells, kMinCells};      // the board the panels are cut for
    double ratio = 1.0;                         // the device pixel ratio they are made for
    bool numbers = false;                       // drawn as numbers
    NumberColors colors = NumberColors::Plain;  // the number panels' colours; Plain for pictures
    // Number panels for the rest of the run because the picture failed at start-up or at a
    // load; setting.numPanel keeps the player's own choice, which is what is stored.
    bool numberFallback = false;
};

// The panels the board is drawn from now.
extern PanelSet panelSet;
// The board is drawn as numbers: the player's choice, or the fallback.
bool NumberMode();

// The screen a build is for: its device pixel ratio, and the room a picture's board must fit
// (nothing: the picture at its own scale).
struct PanelScreen {
    double ratio = 1.0;
    std::optional<FitRoom> room;
};
// The main window's screen, with the room when the player has large pictures fitted to it.
PanelScreen BoardScreen();

// A build's outcome: the panels, or the picture that could not be used.
struct PanelBuild {
    std::optional<PanelSet> set;
    QString refusedPicture;  // the file named by the settings, when set is empty
};

// The panels of `board` for the settings' panel kind, picture and number size (numbers whatever
// they say where numberFallback holds), number panels in the options' colours, on the screen
// given. Panels beyond the board are kept as `previous` has them. Shows nothing: the caller
// tells the player about a refused picture. Sizes out of range raise RangeError before anything
// is built.
PanelBuild BuildPanelSet(const TGameSetting& s, BoardSize board, const PanelScreen& screen,
                         const PanelSet& previous, bool numberFallback);

// Draws the number panels again in the colours the options now choose, keeping their board,
// size and ratio. Whether anything was drawn: picture panels are never coloured.
bool RecolorNumberPanels();

// What a frame of colour `line` needs along its inside to show on the panel of `home`: a line
// in the panel's ink where the frame alone stands out too little from a coloured panel.
std::optional<QColor> FrameInnerLine(const PanelSet& set, TCellHome home, const QColor& line);

// The warning for a picture that cannot be used.
void ShowPictureWarning();

// Makes the panels for the current settings the board's; a picture that cannot be used shows
// the warning and changes nothing. Whether the panels were made.
bool MakePanels();
// MakePanels for a board of another size than the settings': a code's game is played at its own
// size, and the player's choice stays what the next start plays.
bool MakePanelsFor(BoardSize board);

// MakePanels, falling back to number panels for the rest of the run when the picture cannot be
// used, so that the board always has panels: at start-up and after a load.
void MakePanelsOrNumbers();
void MakePanelsOrNumbersFor(BoardSize board);

// The picture in file (opened for reading) as RGB32, or nothing when it cannot be used for an
// nx × ny board: MakePanels' load, callable on bytes held in memory. Given a room, a picture
// whose board would not fit it comes scaled down (FitPictureSize), decoded at that size where
// its format allows.
std::optional<QImage> ReadPicture(QIODevice& file, int nx, int ny,
                                  const std::optional<FitRoom>& room = std::nullopt);

// A picture for a screen of the given device pixel ratio: `logical` is the size the board sees
// (one logical pixel a picture pixel at ratio 1), `pixels` that size in device pixels
// (DeviceEdge), with the ratio set. Decoded at the device size where the picture has that many
// pixels, and otherwise scaled up to it once, smoothly.
struct DevicePicture {
    QImage pixels;
    PixelSize logical;
};
// ReadPicture for a ratio. Given `logical`, the picture takes that logical size instead of the
// one the room gives: a board made again for another screen keeps its panels' size.
std::optional<DevicePicture> ReadPictureFor(QIODevice& file, int nx, int ny,
                                            const std::optional<FitRoom>& room, double ratio,
                                            const std::optional<PixelSize>& logical = std::nullopt);

// What the panels are made for, as the window that shows the board tells it: its screen's device
// pixel ratio, the frame the window manager has drawn round it (known once it is shown) and the
// height it takes above the board. Before there is such a window, the primary screen's ratio and
// a common desktop's frame are taken.
struct BoardWindow {
    double ratio = 1;
    std::optional<Surround> frame;
    int above = 0;
};
extern std::function<BoardWindow()> boardWindow;

// The device pixel ratio the board is drawn at.
double BoardRatio();
// Makes the panels again for the board's ratio where it is no longer theirs (the main window
// moved to another screen, or its screen's scale changed), keeping the board and panel sizes.
// Whether anything was made again.
bool RemakePanelsForRatio();

// The pixels of image, drawn on one to one: a painter on an image with a ratio other than 1
// works in its logical units, which cannot reach every device pixel at a fractional ratio.
// Shares image's pixels (detaching them first), so it must not outlive them.
QImage DevicePixels(QImage& image);
// A logical board rectangle's device pixels in an image of the board.
QRect DeviceRectOf(const QRect& logical, double ratio);
// The logical size of an image of the board (its pixels at its ratio).
QSize LogicalSize(const QImage& image);

// Where a board must fit: the primary screen's available area, and around the board the main
// window's frame, menu bar and strip; nothing without a screen.
std::optional<FitRoom> BoardRoom();

// The bold face of the panel numbers with a cell height (ascent + descent) of cellHeight pixels,
// or the nearest below it when no size of the installed font has that cell height.
QFont NumberFont(int cellHeight);

class TimageForm : public QWidget {
    Q_OBJECT

public:
    explicit TimageForm(QWidget* parent = nullptr);
    // Sizes the window to the completed picture and shows it, not modal.
    void ShowPicture();

protected:
    void paintEvent(QPaintEvent* event) override;  // FormPaint
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;  // FormClick
    void changeEvent(QEvent* event) override;

private:
    bool shownBefore_ = false;
    bool pressedInside_ = false;
};

// Made at its first use (CreateForms gives the factory).
extern LazyForm<TimageForm> imageForm;

}  // namespace plavendo
