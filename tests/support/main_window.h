// Driving the main window as a player does: clicks on cells and on a box's buttons.
#pragma once

#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include "core/data.h"
#include "core/game.h"
#include "core/geometry.h"
#include "core/startup.h"
#include "ui/app.h"
#include "ui/image.h"
#include "ui/main.h"

namespace plavendo::test_support {

// The program's windows on the data folder `folder`, with number panels, shown; no pause ever
// waits, so that starts and slides run at once.
inline void OpenWindows(const QString& folder) {
    dataDir = folder.toStdString();
    LoadSetting();
    LoadHiScore();
    CreateForms();
    mainForm->sleep = [](int) {};
    setting.numPanel = true;
    MakePanels();
    mainForm->RepaintBoard();
    mainForm->show();
}

inline void ClickButton(QWidget* box, const QString& text) {
    for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text() == text) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    QFAIL(qPrintable("no button " + text));
}

inline QPoint CellCentre(int col, int row) {
    const Point o = CellOrigin({col, row}, panelSet.panelSize, mainForm->StripHeight());
    return {o.x + panelSet.panelSize / 2, o.y + panelSet.panelSize / 2};
}

// A game in play on panels made for the position's board, taken as a game begun at it.
inline void PlayAt(const Position& p) {
    setting.NX = p.size.nx;
    setting.NY = p.size.ny;
    MakePanels();
    mainForm->RepaintBoard();
    game.BeginAt(p);
    game.BeginPlay();
    QCOMPARE(game.gameState(), gsPlaying);
}

// A press on the panel in (col, row), as the board area hands it on.
inline void Click(int col, int row) {
    const QPoint at = CellCentre(col, row);
    mainForm->FormMouseDown(at.x(), at.y());
}

}  // namespace plavendo::test_support
