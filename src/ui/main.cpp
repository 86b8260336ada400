// The main window: menus, step label and board area. Commands, clicks and keys become calls on the
// game object; what it reports is drawn here.
#include "ui/main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <utility>

#include "core/data.h"
#include "core/options.h"
#include "core/puzzle_code.h"
#include "core/startup.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/quit_signals.h"
#include "platform/trace.h"  // TraceSpan: benchmark timestamps, nothing unless PLAVENDO_TRACE is set
#include "ui/assistant.h"
#include "ui/board_view.h"
#include "ui/code_dialog.h"
#include "ui/complete.h"
#include "ui/game_history.h"
#include "ui/help.h"
#include "ui/hiscore.h"
#include "ui/image.h"
#include "ui/replay.h"
#include "ui/setting1.h"
#include "ui/setting2.h"
#include "ui/solve_replay.h"
#include "ui/sound.h"
#include "ui/stale_keys.h"

namespace plavendo {

TmainForm* mainForm = nullptr;

namespace {

// A new game is played on the board the settings name.
BoardSize ChosenSize() { return {setting.NX, setting.NY}; }

}  // namespace

TmainForm::TmainForm(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    sleep = [](int ms) { SleepUnlessQuitting(ms); };
    clockNow = [] {
        static const QElapsedTimer since = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return since.elapsed();
    };

    setWindowTitle(QStringLiteral("Plavendo"));
    QFont font(QString::fromUtf8(kProportionalGothic));
    font.setPixelSize(12);
    setFont(font);

    boardView_ = new BoardView(
        this, {.now = [this] { return clockNow(); },
               .sleep = [this](int ms) { sleep(ms); },
               .press = [this](int x, int y) { FormMouseDown(x, y); },
               .release = [this](int x, int y) { FormMouseUp(x, y); },
               .hover = [this](std::optional<QPoint> at) { FormMouseMove(at); },
               .painted =
                   [this] {
                       TraceFirstPaint();
                       // A moment later, not at once: the toolkit sends the paint to the display
                       // server only when the loop waits, and the server needs the processor to
                       // take it in; work started sooner would hold the pixels back.
                       if (afterFirstPaint)
                           QTimer::singleShot(100, this, std::exchange(afterFirstPaint, nullptr));
                   },
               .ratioChanged = [this] { FollowScreenRatio(); },
               .frameShown =
                   [this](const SlideFrame& frame) {
                       if (onSlideFrame) onSlideFrame(frame);
                   },
               .activate = [this](TCellHome cell) { ActivateCell(cell); }});
    setCentralWidget(boardView_);
    // Not a fixed size, which would take the maximise button away: the window fits the board
    // whenever it is drawn (FitToBoard), and a maximised window shows the board at the top left.
    boardView_->setMinimumSize(kDesignWidth, kDesignHeight);
    BuildStrip();
    boardView_->SetStrip(Panel1);

    staleKeys_ = new StaleKeyFilter([this] { return clockNow(); }, this);
    qApp->installEventFilter(staleKeys_);
    // A key pressed while a solution or the shortest way plays (during its slides) stops it,
    // dropped or not; one that names a command then does it, as it would between two slides.
    staleKeys_->dropped = [this](const QKeyEvent& key) { KeyDroppedWhileBusy(key); };
    noteTimeout_.setSingleShot(true);
    connect(&noteTimeout_, &QTimer::timeout, this, [this] { ShowNote(note_, false); });
    // One wake-up a second, at the second the label changes; nothing runs in between.
    clockTick_.setSingleShot(true);
    clockTick_.setTimerType(Qt::PreciseTimer);
    connect(&clockTick_, &QTimer::timeout, this, &TmainForm::ShowTime);

    BuildMenus();
    SetGamePattern(false);
}

// The assistant stops its workers as it goes, and says so in the strip: it goes before the
// strip's labels, which were made before it and would otherwise be deleted first. The replay
// asks the assistant to cancel its solution, so it goes before the assistant.
TmainForm::~TmainForm() {
    delete std::exchange(replay, nullptr);
    delete std::exchange(assistant, nullptr);
}

int TmainForm::StripHeight() const { return Panel1->height(); }

const QImage& TmainForm::Surface() const { return boardView_->Surface(); }

void TmainForm::DrawPanel(int row, int col) { boardView_->DrawPanel(game.board(), row, col); }

void TmainForm::DrawSpace(int row, int col) { boardView_->DrawSpace(row, col); }

void TmainForm::RepaintBoard() {
    if (game.gameState() == gsPlaying) {
        ShowPosition(game.position());
        return;
    }
    if (const Position* shown = replay ? replay->Shown() : nullptr) {
        ShowPosition(*shown);
        return;
    }
    if (const Position* shown = solveReplay ? solveReplay->Shown() : nullptr) {
        ShowPosition(*shown);
        return;
    }
    FitToBoard(LogicalSize(panelSet.fullImage));
    // Without a game the board is the completed picture.
    boardView_->ShowPicture(&panelSet.fullImage);
}

void TmainForm::ShowPosition(const Position& position) {
    FitToBoard(LogicalSize(panelSet.fullImage));
    boardView_->ShowPosition(position);
}

bool TmainForm::event(QEvent* event) {
    // A modal window (a question, a message, a dialog) is opening over this one: a solution
    // being played, or the shortest way being shown, stops before it shows, as a click would.
    if (event->type() == QEvent::WindowBlocked && assistant) assistant->StopPlaying();
    if (event->type() == QEvent::WindowBlocked && replay) replay->Stop();
    if (event->type() == QEvent::WindowBlocked && solveReplay) solveReplay->Stop();
    // Where the window system gives no way to ask, a driving script learns from this line that
    // keys now reach the game.
    if (event->type() == QEvent::WindowActivate) Trace("active");
    return QMainWindow::event(event);
}

void TmainForm::FollowScreenRatio() {
    // Not within a start or a move: the paint after it finds the ratio still to be followed.
    if (game.gameState() != gsIdle && game.gameState() != gsPlaying) return;
    if (RemakePanelsForRatio()) RepaintBoard();
}

void TmainForm::EndGame() {
    replayCount_.reset();
    clockTick_.stop();
    ShowTime();
    SetGamePattern(false);
    RepaintBoard();
}

void TmainForm::ShowPhase(TGameState phase) {
    switch (phase) {
    case gsStarting:
        ShowTime();  // 0:00, or the time a loaded game had
        SetGamePattern(true);
        break;
    case gsPlaying:
        ShowTime();  // and the clock ticks from here
        ShowCopyCode(true);
        RepaintBoard();
        break;
    case gsIdle:
        EndGame();
        break;
    case gsOver:
        break;
    }
}

void TmainForm::startMenuClick() {
    TraceSpan traced("start", "ready");
    startRunning_ = true;
    const auto ended = qScopeGuard([this] {
        startRunning_ = false;
        // A close held back meanwhile is handled as any close during play: after this
        // handler, with its question.
        if (std::exchange(closeDeferred_, false))
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });
    // After a code's game the panels are for its size; the player's own size is played again.
    if (panelSet.board != ChosenSize()) {
        MakePanelsOrNumbers();
        RepaintBoard();
    }
    game.BeginStart(ChosenSize(), setting.pickup, rnd);
    endedGameFile_.reset();
    DrawSpace(game.emptyPos().y, game.emptyPos().x);
    // The menu that started the game is still on the screen until the window system hears of
    // its closing; let it go (and repaint what it covered) before the pause blocks everything.
    // Input stays queued, so no click reaches the board before the shuffle has ended.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    boardView_->repaint();
    sleep(1000);
    {
        const TraceSpan shuffling("shuffle", nullptr);
        boardView_->BeginShuffle();
        const auto shown = qScopeGuard([this] { boardView_->EndShuffle(); });
        game.Shuffle(rnd, setting.shuffle ? this : nullptr);
    }
    // The program is ending (a signal): no music; the loop leaves once this handler returns.
    if (QuitRequested()) {
        traced.Drop();
        return;
    }
    game.BeginPlay();
    // Keys pressed during the pause and the shuffle, which blocked the window, are not moves;
    // a load or a code, which block nothing, keep what follows them.
    staleKeys_->BlockedUntilNow();
}

void TmainForm::ShowMove(const Stroke& stroke) {
    ShowUndoRedo();
    const TraceSpan traced("click", "landed");
    ShowMoveOn(stroke, game.board());
}

void TmainForm::ShowMoveOn(const Stroke& stroke, const Board& after) {
    boardView_->Slide(stroke, after);
    // Keys pressed during the slide are not moves.
    staleKeys_->BlockedUntilNow();
}

void TmainForm::undoMenuClick() { game.TakeBack(); }

void TmainForm::redoMenuClick() { game.Redo(); }

void TmainForm::restartMenuClick() {
    if (!AskOkNo(tr("最初からやり直しますか？"))) return;
    // The game may have ended while the question was open; then there is nothing to restart.
    if (!game.Restart()) return;
    ShowUndoRedo();
    ShowTime();
}

void TmainForm::copyCodeMenuClick() {
    if (!game.PlayBegan()) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(PuzzleCode(game.startOfPlay())));
    ShowCodeCopied();
}

void TmainForm::hintMenuClick() {
    if (game.gameState() == gsPlaying) assistant->Hint();
}

void TmainForm::solveMenuClick() {
    if (game.gameState() == gsPlaying) assistant->SolveToEnd();
}

void TmainForm::replayMenuClick() {
    if (!replay) return;
    const bool starts = !replay->Running() && replay->Available();
    replay->Toggle();
    if (starts) MarkEndedGameFileHelped();
}

void TmainForm::PlayForHelp(TCellHome cell) {
    if (game.gameState() != gsPlaying) return;
    // Nothing moves behind a question or a dialog: the player answers about the board they see.
    // A hint that arrives meanwhile keeps its solution for the next press of H.
    if (QApplication::activeModalWidget()) {
        assistant->StopPlaying();
        return;
    }
    const std::optional<Move> move = game.MoveAt(cell);
    if (!move) {
        // A solution for a position that is no more: solved again at the next hint.
        assistant->Forget();
        return;
    }
    game.Play(*move, MoveKind::Help);
}

void TmainForm::giveUpmenuClick() { game.GiveUp(); }

void TmainForm::saveMenuClick() {
    if (!AskOkNo(tr("ゲームを保存して終了しますか？"))) return;
    // A game that ended while the question was open (its last move was already on its way)
    // is over: there is nothing left to save, and game.dat keeps the game it held.
    if (game.gameState() != gsPlaying) return;
    // Saved first: a save that fails leaves the game running as it was.
    const SavedGame saved = game.Saved();
    SaveGame(saved);
    SaveGameExtras({game.ElapsedMs(), game.assisted(), game.fromCode(), game.daily()},
                   EncodeGame(saved));
    // Not a give-up: the game goes on when it is loaded, and its history with it.
    if (history) history->Saving();
    game.GiveUp();
    endedGameFile_ = EncodeGame(saved);
}

void TmainForm::loadMenuClick() {
    const std::optional<SavedGame> saved = LoadGame();
    if (!saved) return;
    // Resumed only for the game.dat this program saved with them; any other starts at 0:00,
    // unassisted. The bytes are the file's first 820, every field as it is stored.
    const GameExtras extras = SavedGameExtras(EncodeGame(*saved));
    // The loaded size becomes the settings' board, and the panels are made for it, before the
    // game takes the position: a size the panels cannot be made for changes no game.
    setting.NX = saved->NX;
    setting.NY = saved->NY;
    MakePanelsOrNumbers();
    game.Load(*saved, extras.elapsedMs, extras.assisted, extras.fromCode, extras.daily);
    endedGameFile_ = EncodeGame(*saved);
    game.BeginPlay();
}

void TmainForm::codeStartMenuClick() {
    const std::optional<Position> position = AskPuzzleCode(this);
    if (!position) return;
    // Played at the code's own size: the panels are made for it before the game takes the
    // position, and the settings keep the player's size for the next start.
    MakePanelsOrNumbersFor(position->size);
    game.BeginAt(*position, true);
    endedGameFile_.reset();
    game.BeginPlay();
}

void TmainForm::Exit1Click() { close(); }

void TmainForm::changeMenuClick() { Setting2Form->Execute(); }

void TmainForm::SettingMenuClick() { setting1Form->Execute(); }

void TmainForm::souneMenuClick() { soundForm->Execute(); }

void TmainForm::optionsMenuClick() {
    if (runOptionsDialog) runOptionsDialog();
}

void TmainForm::completeMenuClick() { imageForm->ShowPicture(); }

void TmainForm::N2Click() { HiScoreForm->Execute(); }

void TmainForm::howToPlayMenuClick() { ShowHowToPlay(this); }

void TmainForm::aboutMenuClick() { ShowAbout(this); }

bool TmainForm::FormCloseQuery() {
    if (game.gameState() != gsPlaying) return true;
    return AskOkNo(tr("ゲーム中です。終了していいですか？"));
}

void TmainForm::closeEvent(QCloseEvent* event) {
    if (startRunning_) {
        // A close that reaches the window inside the start (its one event pass) would be judged
        // on a game not yet in play and skip the question; it waits for the start to end.
        closeDeferred_ = true;
        event->ignore();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    if (assistant) assistant->Stop();
    // The picture window may still be open; closing the main window ends the program all the same.
    QCoreApplication::quit();
}

}  // namespace plavendo
