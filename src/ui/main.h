// The main window: the menus, the strip and the board area. It turns each command, click and key
// into one call on the game object and draws what the game reports.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "core/formats.h"
#include "core/game.h"
#include "core/geometry.h"
#include "core/puzzle.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QKeyEvent;
class QPainter;

namespace plavendo {

class Assistant;
class BoardView;
class GameHistory;
class Replay;
class SolveReplay;
class StaleKeyFilter;

class TmainForm : public QMainWindow, public BoardPainter {
    Q_OBJECT

public:
    explicit TmainForm(QWidget* parent = nullptr);
    ~TmainForm() override;

    // What the window does at each report of the game (CreateForms connects them).
    // A stroke: its slide, every panel of it together as one strip, then the panels and the
    // empty cell in their new cells.
    void ShowMove(const Stroke& stroke);
    void ShowSteps();
    // The phase: the menus of play or of idle, the clock, the board.
    void ShowPhase(TGameState phase);
    // Back to idle: idle menus, the clock stopped, the completed picture on screen.
    void EndGame();

    // Drawing on the board area; each call reaches the screen before it returns.
    void DrawPanel(int row, int col) override;
    void DrawSpace(int row, int col) override;
    // Fits the window to the board and redraws all of it at once: the game in play, the
    // replay's position while one runs, or else the completed picture.
    void RepaintBoard();
    // A position that is not the game's (the shortest way shown again), drawn whole as a game in
    // play is, and a stroke's slide on it, drawn from the board after the stroke. The game is not
    // read.
    void ShowPosition(const Position& position);
    void ShowMoveOn(const Stroke& stroke, const Board& after);
    // Makes the panels again and redraws the board where the screen's device pixel ratio is no
    // longer the one they were made for; the board's paint asks for it.
    void FollowScreenRatio();

    // Height of the top strip: the board's vertical offset in the client area.
    int StripHeight() const;
    // The board as the player sees it, board origin at (0, 0).
    const QImage& Surface() const;
    // The board area itself, for the seams tests watch it through.
    BoardView& View() { return *boardView_; }

    // Seams for tests: every pause goes through sleep, every slide frame is reported.
    std::function<void(int ms)> sleep;
    std::function<void(const SlideFrame&)> onSlideFrame;
    // The clock's time source in milliseconds, monotonic; tests set their own.
    std::function<std::int64_t()> clockNow;
    // Opens the 追加設定 dialog; start-up connects it.
    std::function<void()> runOptionsDialog;
    // Start-up work that no one needs before the board is on screen: it runs once, a moment
    // after the board's next paint (at start-up, the first) has gone out to the display.
    std::function<void()> afterFirstPaint;
    // Shows or hides the time label as options.showClock says; the clock runs on either way.
    void ShowClockOption();

    QTimer& ClockTick() { return clockTick_; }
    // Shows a hint's or the solver's state in the strip.
    void ShowThinking(bool on);
    void ShowShortHint(bool on);
    // "最短 k / N" in the step label while the last game's shortest way is shown; the next
    // ShowSteps puts the steps back.
    void ShowReplayCount(int shown, int total);
    // The steps and clock of a stored game while it is played again; the next ShowSteps and
    // ShowTime put the game's back.
    void ShowReplayStrip(std::int32_t steps, std::int64_t clockMs);
    // The shortest way from `start` (a stored game's), shown as the last game's is.
    void ShowShortestFrom(const Position& start);

    // The controls keep the names the game's first design gave them, the generated ones too:
    // File1 is the ファイル menu, N1 the 設定 menu, N2 the ハイスコア command, Exit1 終了.
    // The windows' tests reach them by these names.
    QFrame* Panel1 = nullptr;
    QLabel* stepLabel = nullptr;
    QLabel* timeLabel = nullptr;  // "Time = m:ss", during a game
    QLabel* rateLabel = nullptr;  // "2.4 手/秒" right of the clock, where the notes go
    QMenu* File1 = nullptr;
    QAction* startMenu = nullptr;
    QAction* giveUpmenu = nullptr;
    QAction* saveMenu = nullptr;
    QAction* loadMenu = nullptr;
    QAction* codeStartMenu = nullptr;  // "問題コードで開始…"
    QAction* dailyMenu = nullptr;      // "今日の問題", right after it
    QAction* exportMenu = nullptr;     // "成績を書き出す…": the history as CSV
    QAction* Exit1 = nullptr;
    QMenu* N1 = nullptr;
    QAction* changeMenu = nullptr;
    QAction* optionsMenu = nullptr;  // "追加設定…"
    QAction* completeMenu = nullptr;
    QAction* N2 = nullptr;
    QAction* statsMenu = nullptr;  // "成績", right of ハイスコア
    QMenu* playMenu = nullptr;     // "操作": during play, and after a game for its replay
    QAction* undoMenu = nullptr;   // "元に戻す"
    QAction* hintMenu = nullptr;   // "ヒント": the next panel of a shortest solution
    QAction* solveMenu = nullptr;  // "最後まで解く"
    QLabel* thinkLabel = nullptr;  // "考え中…" while the solver works

    // In 操作 after 元に戻す, in this order.
    QAction* redoMenu = nullptr;      // "やり直し": what was last taken back
    QAction* restartMenu = nullptr;   // "最初からやり直す": back to where play began
    QAction* copyCodeMenu = nullptr;  // "問題コードをコピー": the code of where play began

    // "最短手順を見る", the last item of 操作: the one open after a game, while no game runs.
    QAction* replayMenu = nullptr;
    // The solver's side of the game: hints, playing to the end, the shortest length. Made and
    // wired by CreateForms.
    Assistant* assistant = nullptr;
    // The last game's shortest way, shown on the board; made and wired by CreateForms.
    Replay* replay = nullptr;
    // Every game that ended, and the one in play; made and wired by CreateForms.
    GameHistory* history = nullptr;
    // A stored game played again on the board; made and wired by CreateForms.
    SolveReplay* solveReplay = nullptr;

    QMenu* helpMenu = nullptr;         // "ヘルプ", at the right end
    QAction* howToPlayMenu = nullptr;  // "遊び方"
    QAction* aboutMenu = nullptr;      // "バージョン情報"

public slots:
    // A panel the assistant plays: as a click on it, in a game that is from then on assisted.
    void PlayForHelp(TCellHome cell);
    void startMenuClick();
    void giveUpmenuClick();
    void saveMenuClick();
    void loadMenuClick();
    // A game at the position of a puzzle code, without a shuffle; played but never recorded.
    void codeStartMenuClick();
    // Today's puzzle: the one 4 × 4 of the local date, begun as a code's game is and marked
    // with its date in the history.
    void dailyMenuClick();
    void Exit1Click();
    void changeMenuClick();
    void SettingMenuClick();
    void souneMenuClick();
    void optionsMenuClick();
    void completeMenuClick();
    void N2Click();
    void statsMenuClick();
    // The history as CSV, to a file the player names.
    void exportMenuClick();
    // Takes the last move back with its slide; it counts as a step.
    void undoMenuClick();
    // Plays again the move last taken back, with its slide; it counts as a step.
    void redoMenuClick();
    // After the player's yes: the board, steps and time of where play began, nothing to undo.
    void restartMenuClick();
    // The code of where this game's play began, so another player gets the same puzzle.
    void copyCodeMenuClick();
    // Slides the next panel of a shortest solution; it counts as a step, and marks the game.
    void hintMenuClick();
    // Plays a solution to the end at the set speed; a click, a key or a give-up stops it.
    void solveMenuClick();
    // Shows the last game's shortest way on the board, or stops showing it.
    void replayMenuClick();
    void howToPlayMenuClick();
    void aboutMenuClick();

    // A press at (x, y) in the client area, the strip included.
    void FormMouseDown(int x, int y);
    // A press on a cell without the mouse (Space on the focus cursor, a screen reader's press):
    // as a click there.
    void ActivateCell(TCellHome cell);
    // The button let go at (x, y): a press that moved nothing, dragged along its line toward the
    // empty cell, slides that line.
    void FormMouseUp(int x, int y);
    // The pointer at (x, y), or nothing once it has left the board area: with hover on, entering
    // a cell acts as a press on it would.
    void FormMouseMove(std::optional<QPoint> at);
    // Mouse tracking as options.hover says.
    void FollowPointerOptions();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The arrow keys slide a panel as a click on it would.
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool FormCloseQuery();
    void BuildStrip();
    void BuildMenus();
    void SetGamePattern(bool playing);
    // 元に戻す and やり直し as the game allows them.
    void ShowUndoRedo();
    // The replay item's state; true when it is on.
    bool SetReplayPattern(bool playing);
    void ShowTime();
    // The pace right of the clock: with the clock, in play, after its first second, unless a note
    // takes the place.
    void ShowRate();
    // The press a click, or the pointer entering a cell, makes on it.
    void PressCell(TCellHome cell);
    // A solution played or a game shown again: the board is not the player's.
    bool BoardBusy() const;
    // Whether a press now plays: first it stops what is playing, and then plays nothing.
    bool PressPlays();
    // The strip's note right of the clock (the solver at work, a short hint), shown or hidden.
    void ShowNote(const char* source, bool on);
    // Every text of the window in the game's language, after a change of it.
    void ShowTexts();
    // Sizes the window to the board, unless it is maximised.
    void FitToBoard();
    // The board area's minimum for a board of this logical size, then FitToBoard.
    void FitToBoard(QSize board);
    // The width the menu bar's items and the strip's labels take, in the current language.
    int ChromeWidth() const;
    void ShowCopyCode(bool playing);
    // Stops a solution being played and the shortest way being shown.
    void StopPlayback();
    // The enabled command whose shortcut the key is, if any.
    QAction* EnabledCommandFor(const QKeyEvent& key) const;
    void MarkEndedGameFileHelped();
    void KeyDroppedWhileBusy(const QKeyEvent& key);
    void ShowCodeCopied();
    // The width the strip's labels take, its widest note included.
    int StripWidth() const;

    static constexpr int kDesignWidth = 341;  // the client area at design
    static constexpr int kDesignHeight = 333;
    // Moves the window back onto its screen's free area where it has left it.
    void KeepOnScreen();

    QAction* SettingMenu = nullptr;  // その他設定
    QAction* souneMenu = nullptr;    // サウンドファイル
    BoardView* boardView_ = nullptr;
    StaleKeyFilter* staleKeys_ = nullptr;
    // The last maximised size, and whether a restore still waits for its geometry.
    QSize maximisedSize_;
    bool fitOnResize_ = false;
    // The size at which the window was last kept on the screen.
    QSize placedSize_;
    // A close requested while the start handler runs waits until it has returned.
    bool startRunning_ = false;
    bool closeDeferred_ = false;
    QTimer clockTick_;
    QTimer noteTimeout_;  // the copied-code note goes after a moment
    // game.dat's bytes as the game that ended last left them (a save) or found them (a load).
    std::optional<GameBytes> endedGameFile_;
    // What the strip shows that the game does not know: the note's source, the replay's count.
    const char* note_ = nullptr;
    std::optional<std::pair<int, int>> replayCount_;
    // The cell the pointer is over, and the cell of a press that moved nothing, for its drag.
    std::optional<TCellHome> hoverCell_;
    std::optional<TCellHome> pressCell_;
};

extern TmainForm* mainForm;

}  // namespace plavendo
