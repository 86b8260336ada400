// The panel set: the panel bitmaps and the completed picture, built from a picture or from
// numbers; and the window that shows the completed picture.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <memory>

namespace plavendo {

// Panel bitmaps by home row and column (1..10 each), created on first need and kept to the end.
class TPanelSet {
public:
    // The panel of home (col, row); RangeError outside 1..10. Created empty on first use.
    QImage& at(int row, int col);
    bool exists(int row, int col) const;

private:
    std::array<std::unique_ptr<QImage>, 100> images_;
};

extern std::unique_ptr<QImage> srcImage;
extern std::unique_ptr<QImage> fullImage;
extern TPanelSet panels;
extern bool loadError;

// Builds panelSize, fullImage and panels for the current settings; a picture that cannot be
// used shows the warning and sets loadError, changing nothing else.
void MakePanels();

class TimageForm : public QWidget {
    Q_OBJECT

public:
    explicit TimageForm(QWidget* parent = nullptr);
    // Sizes the window to the completed picture and shows it, not modal.
    void ShowPicture();

protected:
    void paintEvent(QPaintEvent* event) override;      // FormPaint
    void mousePressEvent(QMouseEvent* event) override;  // FormClick

private:
    bool shownBefore_ = false;
};

extern TimageForm* imageForm;

}  // namespace plavendo
