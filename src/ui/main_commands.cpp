// The main window's commands: its menus and their two patterns, the keys that slide panels, and
// the commands a key names while a solution or the shortest way plays.
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "core/game.h"
#include "core/options.h"
#include "ui/assistant.h"
#include "ui/board_view.h"
#include "ui/image.h"
#include "ui/main.h"
#include "ui/replay.h"
#include "ui/solve_replay.h"
#include "ui/translated.h"

namespace plavendo {

namespace {

// Pressed first of a combination (Ctrl of Ctrl+R): alone it names nothing, and stops nothing.
bool IsModifier(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

}  // namespace

// A key pressed while a solution or the shortest way plays (during its slides) stops it, dropped
// or not; one that names a command then does it, as it would between two slides.
void TmainForm::KeyDroppedWhileBusy(const QKeyEvent& key) {
    if (IsModifier(key.key())) return;  // the key it goes with says what is meant
    // An arrow pressed again during a stepped stroke's slide is only dropped.
    if (solveReplay && solveReplay->Stepping() &&
        (key.key() == Qt::Key_Left || key.key() == Qt::Key_Right))
        return;
    const bool playing = (assistant && assistant->Playing()) || (replay && replay->Running()) ||
                         (solveReplay && solveReplay->Running());
    StopPlayback();
    if (!playing) return;
    if (QAction* command = EnabledCommandFor(key))
        QMetaObject::invokeMethod(command, &QAction::trigger, Qt::QueuedConnection);
}

void TmainForm::BuildMenus() {
    // A command given while a solution or the shortest way plays stops it first, then is done;
    // the commands of what plays (hint, solve, the replay) stop it themselves.
    auto item = [this](QMenu* menu, const char* caption, void (TmainForm::*handler)(),
                       bool stopsPlayback = true) {
        QAction* a = menu ? menu->addAction(QString()) : menuBar()->addAction(QString());
        SetTranslatedText(a, this, caption);
        connect(a, &QAction::triggered, this, [this, handler, stopsPlayback] {
            if (stopsPlayback) StopPlayback();
            (this->*handler)();
        });
        return a;
    };
    auto menu = [this](const char* title) {
        QMenu* m = menuBar()->addMenu(QString());
        SetTranslatedText(m->menuAction(), this, title);
        return m;
    };
    File1 = menu(QT_TR_NOOP("ファイル"));
    startMenu = item(File1, QT_TR_NOOP("ゲーム開始"), &TmainForm::startMenuClick);
    giveUpmenu = item(File1, QT_TR_NOOP("あきらめる"), &TmainForm::giveUpmenuClick);
    saveMenu = item(File1, QT_TR_NOOP("保存"), &TmainForm::saveMenuClick);
    loadMenu = item(File1, QT_TR_NOOP("読込み"), &TmainForm::loadMenuClick);
    codeStartMenu = item(File1, QT_TR_NOOP("問題コードで開始…"), &TmainForm::codeStartMenuClick);
    dailyMenu = item(File1, QT_TR_NOOP("今日の問題"), &TmainForm::dailyMenuClick);
    exportMenu = item(File1, QT_TR_NOOP("成績を書き出す…"), &TmainForm::exportMenuClick);
    Exit1 = item(File1, QT_TR_NOOP("終了"), &TmainForm::Exit1Click);
    // A shortcut follows its item's enabled state, so each works exactly when its item does.
    startMenu->setShortcut(Qt::Key_F2);
    saveMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    loadMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    codeStartMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    N1 = menu(QT_TR_NOOP("設定"));
    changeMenu = item(N1, QT_TR_NOOP("ゲーム選択"), &TmainForm::changeMenuClick);
    SettingMenu = item(N1, QT_TR_NOOP("その他設定"), &TmainForm::SettingMenuClick);
    souneMenu = item(N1, QT_TR_NOOP("サウンドファイル"), &TmainForm::souneMenuClick);
    optionsMenu = item(N1, QT_TR_NOOP("追加設定…"), &TmainForm::optionsMenuClick);
    completeMenu = item(nullptr, QT_TR_NOOP("完成図"), &TmainForm::completeMenuClick);
    N2 = item(nullptr, QT_TR_NOOP("ハイスコア"), &TmainForm::N2Click);
    statsMenu = item(nullptr, QT_TR_NOOP("成績"), &TmainForm::statsMenuClick);
    playMenu = menu(QT_TR_NOOP("操作"));
    undoMenu = item(playMenu, QT_TR_NOOP("元に戻す"), &TmainForm::undoMenuClick);
    undoMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoMenu = item(playMenu, QT_TR_NOOP("やり直し"), &TmainForm::redoMenuClick);
    redoMenu->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    restartMenu = item(playMenu, QT_TR_NOOP("最初からやり直す"), &TmainForm::restartMenuClick);
    restartMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    copyCodeMenu = item(playMenu, QT_TR_NOOP("問題コードをコピー"), &TmainForm::copyCodeMenuClick);
    copyCodeMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    hintMenu = item(playMenu, QT_TR_NOOP("ヒント"), &TmainForm::hintMenuClick, false);
    hintMenu->setShortcut(Qt::Key_H);
    solveMenu = item(playMenu, QT_TR_NOOP("最後まで解く"), &TmainForm::solveMenuClick, false);
    replayMenu = item(playMenu, QT_TR_NOOP("最短手順を見る"), &TmainForm::replayMenuClick, false);
    // Last, so it stands at the right end, where desktops keep their help; open in every state.
    helpMenu = menu(QT_TR_NOOP("ヘルプ"));
    howToPlayMenu = item(helpMenu, QT_TR_NOOP("遊び方"), &TmainForm::howToPlayMenuClick);
    aboutMenu = item(helpMenu, QT_TR_NOOP("バージョン情報"), &TmainForm::aboutMenuClick);
}

void TmainForm::SetGamePattern(bool playing) {
    // The commands that change the game are reachable only in their pattern; the game itself
    // refuses what its phase does not allow, for a shortcut or a queued event that comes late.
    completeMenu->setEnabled(playing);
    giveUpmenu->setEnabled(playing);
    saveMenu->setEnabled(playing);
    loadMenu->setEnabled(!playing);
    codeStartMenu->setEnabled(!playing);
    dailyMenu->setEnabled(!playing);
    startMenu->setEnabled(!playing);
    changeMenu->setEnabled(!playing);
    stepLabel->setVisible(playing);
    timeLabel->setVisible(playing && options.showClock);
    hintMenu->setEnabled(playing);
    solveMenu->setEnabled(playing);
    restartMenu->setEnabled(playing);
    ShowCopyCode(playing);
    ShowUndoRedo();
}

// The code of where play began can be copied in play and after a game, for the game just played;
// the 操作 menu opens whenever one of its items can.
void TmainForm::ShowCopyCode(bool playing) {
    copyCodeMenu->setEnabled(game.PlayBegan());
    playMenu->menuAction()->setEnabled(SetReplayPattern(playing) || playing || game.PlayBegan());
}

void TmainForm::StopPlayback() {
    if (assistant) assistant->StopPlaying();
    if (replay) replay->Stop();
    if (solveReplay) solveReplay->Stop();
}

QAction* TmainForm::EnabledCommandFor(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    for (QAction* action : findChildren<QAction*>())
        if (action->isEnabled() && action->shortcuts().contains(pressed)) return action;
    return nullptr;
}

void TmainForm::ShowUndoRedo() {
    undoMenu->setEnabled(game.CanTakeBack());
    redoMenu->setEnabled(game.CanRedo());
}

bool TmainForm::SetReplayPattern(bool playing) {
    const bool on = !playing && replay && replay->Available();
    replayMenu->setEnabled(on);
    return on;
}

// Every text the window writes itself, again from the game's state: the marked menus first,
// then the strip. Its labels keep their places (each only sized to its text); the board stays.
void TmainForm::ShowTexts() {
    Retranslate(this);
    // The menus and the notes take another width in another language.
    FitToBoard(LogicalSize(boardView_->Surface()));
    if (replayCount_)
        ShowReplayCount(replayCount_->first, replayCount_->second);
    else
        ShowSteps();
    ShowTime();
    ShowNote(note_, thinkLabel->isVisible());
}

void TmainForm::keyPressEvent(QKeyEvent* event) {
    if (IsModifier(event->key())) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    if (replay && replay->Running() && !event->isAutoRepeat()) {  // any key stops it too
        event->accept();
        replay->Stop();
        return;
    }
    if (solveReplay && solveReplay->Running() && !event->isAutoRepeat()) {
        event->accept();
        if (!solveReplay->StepKey(event->key())) solveReplay->Stop();
        return;
    }
    if (assistant && assistant->Playing() &&
        !event->isAutoRepeat()) {  // any key stops a solution playing
        event->accept();
        assistant->StopPlaying();
        return;
    }
    Slide arrow = Slide::None;
    switch (event->key()) {
    case Qt::Key_Left:
        arrow = Slide::Left;
        break;
    case Qt::Key_Right:
        arrow = Slide::Right;
        break;
    case Qt::Key_Up:
        arrow = Slide::Up;
        break;
    case Qt::Key_Down:
        arrow = Slide::Down;
        break;
    default:
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held key would otherwise pile up moves behind the slide that is being drawn.
    if (event->isAutoRepeat()) return;
    if (const std::optional<Move> move = game.MoveForArrow(arrow, options.arrowsMoveGap))
        game.Play(*move);
}

}  // namespace plavendo
