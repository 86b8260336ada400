// The main window: menus, step label and board area. Commands, clicks and keys become calls on the
// game object; what it reports is drawn here.
#include "ui/main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <utility>

#include "core/data.h"
#include "core/errors.h"
#include "core/fit.h"
#include "core/formats.h"
#include "core/options.h"
#include "core/puzzle_code.h"
#include "core/startup.h"
#include "core/texts.h"
#include "platform/application.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/quit_signals.h"
#include "platform/trace.h"  // TraceSpan: benchmark timestamps, nothing unless PLAVENDO_TRACE is set
#include "ui/assistant.h"
#include "ui/board_view.h"
#include "ui/code_dialog.h"
#include "ui/complete.h"
#include "ui/help.h"
#include "ui/hiscore.h"
#include "ui/image.h"
#include "ui/replay.h"
#include "ui/setting1.h"
#include "ui/setting2.h"
#include "ui/sound.h"
#include "ui/stale_keys.h"
#include "ui/translated.h"

namespace plavendo {

TmainForm* mainForm = nullptr;

namespace {

constexpr int kStripHeight = 25;
constexpr int kDesignWidth = 341;
constexpr int kDesignHeight = 333;

// The strip's notes right of the clock; the strip is made wide enough for the widest. Each is
// short enough for the strip of the window's design width.
constexpr const char* kCopiedNote = QT_TRANSLATE_NOOP("plavendo::TmainForm", "コピー済み");
constexpr int kCopiedNoteMs = 3000;
constexpr const char* kNotes[] = {QT_TRANSLATE_NOOP("plavendo::TmainForm", "考え中…"),
                                  QT_TRANSLATE_NOOP("plavendo::TmainForm", "近道のヒント"),
                                  kCopiedNote};

// A new game is played on the board the settings name.
BoardSize ChosenSize() { return {setting.NX, setting.NY}; }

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

Rect FromQRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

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
                   }});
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
    staleKeys_->dropped = [this](const QKeyEvent& key) {
        if (IsModifier(key.key())) return;  // the key it goes with says what is meant
        const bool playing = (assistant && assistant->Playing()) || (replay && replay->Running());
        StopPlayback();
        if (!playing) return;
        if (QAction* command = EnabledCommandFor(key))
            QMetaObject::invokeMethod(command, &QAction::trigger, Qt::QueuedConnection);
    };
    noteTimeout_.setSingleShot(true);
    connect(&noteTimeout_, &QTimer::timeout, this, [this] { ShowNote(note_, false); });
    // One wake-up a second, at the second the label changes; nothing runs in between.
    clockTick_.setSingleShot(true);
    clockTick_.setTimerType(Qt::PreciseTimer);
    connect(&clockTick_, &QTimer::timeout, this, &TmainForm::ShowTime);

    BuildMenus();
    SetGamePattern(false);
}

void TmainForm::BuildStrip() {
    Panel1 = new QFrame(boardView_);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(0, 0, kDesignWidth, kStripHeight);
    stepLabel = new QLabel(Panel1);
    stepLabel->move(8, 8);
    stepLabel->hide();
    // Right of the step label, far enough that the longest count never reaches it.
    timeLabel = new QLabel(Panel1);
    timeLabel->move(
        8 + stepLabel->fontMetrics().horizontalAdvance(QStringLiteral("Steps = 2147483647")) + 16,
        8);
    timeLabel->hide();
    // Right of the clock, where the strip says the solver is at work.
    thinkLabel = new QLabel(Panel1);
    ShowNote(QT_TR_NOOP("考え中…"), false);
    thinkLabel->move(
        timeLabel->x() +
            timeLabel->fontMetrics().horizontalAdvance(QStringLiteral("Time = 999:59")) + 16,
        8);
    thinkLabel->hide();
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

// The assistant stops its workers as it goes, and says so in the strip: it goes before the
// strip's labels, which were made before it and would otherwise be deleted first. The replay
// asks the assistant to cancel its solution, so it goes before the assistant.
TmainForm::~TmainForm() {
    delete std::exchange(replay, nullptr);
    delete std::exchange(assistant, nullptr);
}

int TmainForm::StripHeight() const { return Panel1->height(); }

const QImage& TmainForm::Surface() const { return boardView_->Surface(); }

void TmainForm::SetGamePattern(bool playing) {
    // The commands that change the game are reachable only in their pattern; the game itself
    // refuses what its phase does not allow, for a shortcut or a queued event that comes late.
    completeMenu->setEnabled(playing);
    giveUpmenu->setEnabled(playing);
    saveMenu->setEnabled(playing);
    loadMenu->setEnabled(!playing);
    codeStartMenu->setEnabled(!playing);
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
    FitToBoard(fullImage ? LogicalSize(*fullImage) : QSize(0, 0));
    // Without a game the board is the completed picture.
    boardView_->ShowPicture(fullImage.get());
}

void TmainForm::ShowPosition(const Position& position) {
    FitToBoard(fullImage ? LogicalSize(*fullImage) : QSize(0, 0));
    boardView_->ShowPosition(position);
}

void TmainForm::FitToBoard(QSize board) {
    // Never narrower than the menus and the strip's labels need: a narrow board stays at the
    // left, and the room beside it takes no click.
    boardView_->setMinimumSize(std::max(board.width(), ChromeWidth()),
                               board.height() + StripHeight());
    FitToBoard();
}

int TmainForm::ChromeWidth() const {
    // The width the menu bar's items take side by side, measured as the bar lays them out; the
    // bar's own size hint is only as wide as the window it is in.
    const QStyle* style = menuBar()->style();
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, menuBar());
    int menus = 2 * (style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, menuBar()) +
                     style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, menuBar()));
    for (QAction* action : menuBar()->actions()) {
        QStyleOptionMenuItem option;
        option.initFrom(menuBar());
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = action->text();
        const QSize text = style
                               ->itemTextRect(menuBar()->fontMetrics(), QRect(),
                                              Qt::TextShowMnemonic, false, action->text())
                               .size();
        menus += style->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, menuBar()).width() +
                 spacing;
    }
    // The strip: its labels at their places, the widest note the last.
    int note = 0;
    for (const char* source : kNotes)
        note = std::max(note, thinkLabel->fontMetrics().horizontalAdvance(tr(source)));
    const int strip = thinkLabel->x() + note + 8;
    return std::max(menus, strip);
}

void TmainForm::FitToBoard() {
    // The window's minimum follows the board at once, so that a smaller board can shrink it.
    layout()->activate();
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    resize(sizeHint());
    if (size() != placedSize_) KeepOnScreen();
}

// Only after a change of size: a window the player has dragged partly off the screen is theirs
// to place, but one that grew there by itself would hide the board's edge and its own buttons.
void TmainForm::KeepOnScreen() {
    const QScreen* here = screen();
    if (!isVisible() || !here) return;
    placedSize_ = size();
    const QRect outer = frameGeometry();
    const Point to = KeepInside(FromQRect(outer), FromQRect(here->availableGeometry()));
    if (QPoint(to.x, to.y) != outer.topLeft()) move(to.x, to.y);
}

// Restored from maximised, the window fits the board again: the board may have changed size
// meanwhile. Some window managers report the state before the restored geometry; fitting
// then would put the window where the maximised one stood, so the fit waits for it.
void TmainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) ShowTexts();
    if (event->type() != QEvent::WindowStateChange) return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    if (size() == maximisedSize_) {
        fitOnResize_ = true;
        return;
    }
    FitToBoard();
}

bool TmainForm::event(QEvent* event) {
    // A modal window (a question, a message, a dialog) is opening over this one: a solution
    // being played, or the shortest way being shown, stops before it shows, as a click would.
    if (event->type() == QEvent::WindowBlocked && assistant) assistant->StopPlaying();
    if (event->type() == QEvent::WindowBlocked && replay) replay->Stop();
    // Where the window system gives no way to ask, a driving script learns from this line that
    // keys now reach the game.
    if (event->type() == QEvent::WindowActivate) Trace("active");
    return QMainWindow::event(event);
}

void TmainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        maximisedSize_ = size();
    } else if (fitOnResize_) {
        fitOnResize_ = false;
        FitToBoard();
    }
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
    if (PanelBoard() != ChosenSize()) {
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

void TmainForm::FormMouseDown(int x, int y) {
    // A click stops the shortest way being shown, and does nothing else.
    if (replay && replay->Running()) {
        replay->Stop();
        return;
    }
    if (game.gameState() != gsPlaying) return;
    // A click stops a solution being played, and does nothing else.
    if (assistant && assistant->Playing()) {
        assistant->StopPlaying();
        return;
    }
    const std::optional<TCellHome> cell = CellAt({x, y}, panelSize, StripHeight(), game.size());
    if (!cell) return;
    if (options.lineSlides) {
        game.PlayLine(*cell);
    } else if (const std::optional<Move> move = game.MoveAt(*cell)) {
        game.Play(*move);
    }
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

void TmainForm::ShowTime() {
    const std::int64_t elapsed = game.ElapsedMs();
    timeLabel->setText(QString::fromStdString(TimeText(elapsed)));
    timeLabel->adjustSize();
    if (game.ClockRunning()) clockTick_.start(static_cast<int>(1000 - elapsed % 1000));
}

void TmainForm::ShowSteps() {
    replayCount_.reset();
    stepLabel->setText(QString::fromStdString(StepsText(game.steps())));
    stepLabel->adjustSize();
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
    ShowNote(kCopiedNote, true);
    noteTimeout_.start(kCopiedNoteMs);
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

// The shortest way is help: a game.dat that holds the game just shown (it ended by a save, or was
// loaded from it) is marked as helped, as a hint would have marked it, so that the way cannot be
// watched and then played as a record.
void TmainForm::MarkEndedGameFileHelped() {
    if (!endedGameFile_) return;
    std::optional<SavedGame> saved;
    try {
        saved = LoadGame();
    } catch (const std::exception&) {
        return;  // nothing readable there: no game of this start to play on
    }
    if (!saved) return;
    const GameBytes bytes = EncodeGame(*saved);
    if (bytes != *endedGameFile_) return;
    GameExtras extras = SavedGameExtras(bytes);
    if (extras.assisted) return;
    extras.assisted = true;
    SaveGameExtras(extras, bytes);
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

void TmainForm::ShowThinking(bool on) {
    ShowNote(QT_TR_NOOP("考え中…"), on);
    if (on)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// In the same place as the solver's note: the hint played is from a short solution, not a
// shortest one.
void TmainForm::ShowShortHint(bool on) { ShowNote(QT_TR_NOOP("近道のヒント"), on); }

void TmainForm::ShowNote(const char* source, bool on) {
    noteTimeout_.stop();
    note_ = source;
    thinkLabel->setText(tr(source));
    thinkLabel->setVisible(on);
    thinkLabel->adjustSize();
}

void TmainForm::ShowReplayCount(int shown, int total) {
    replayCount_ = {shown, total};
    stepLabel->setText(tr("最短 %1 / %2").arg(shown).arg(total));
    stepLabel->adjustSize();
    stepLabel->show();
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

void TmainForm::giveUpmenuClick() { game.GiveUp(); }

void TmainForm::saveMenuClick() {
    if (!AskOkNo(tr("ゲームを保存して終了しますか？"))) return;
    // A game that ended while the question was open (its last move was already on its way)
    // is over: there is nothing left to save, and game.dat keeps the game it held.
    if (game.gameState() != gsPlaying) return;
    // Saved first: a save that fails leaves the game running as it was.
    const SavedGame saved = game.Saved();
    SaveGame(saved);
    SaveGameExtras({game.ElapsedMs(), game.assisted(), game.fromCode()}, EncodeGame(saved));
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
    game.Load(*saved, extras.elapsedMs, extras.assisted, extras.fromCode);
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

void TmainForm::ShowClockOption() {
    timeLabel->setVisible(game.gameState() == gsPlaying && options.showClock);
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
