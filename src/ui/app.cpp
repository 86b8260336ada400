// Start-up: settles the data folder, seeds the generator, loads the stored data, creates the
// main window (the dialogs wait for their first use), builds the panels and runs the message loop.
#include "ui/app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data.h"
#include "core/game.h"
#include "core/solver.h"
#include "core/startup.h"
#include "platform/application.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/quit_signals.h"
#include "platform/stored_records.h"
#include "platform/trace.h"
#include "platform/translations.h"
#include "platform/window_system.h"
#include "ui/assistant.h"
#include "ui/board_accessible.h"
#include "ui/complete.h"
#include "ui/game_history.h"
#include "ui/hiscore.h"
#include "ui/image.h"
#include "ui/main.h"
#include "ui/options.h"
#include "ui/replay.h"
#include "ui/setting1.h"
#include "ui/setting2.h"
#include "ui/solve_replay.h"
#include "ui/sound.h"
#include "ui/statistics.h"

namespace plavendo {

namespace {

// The default music and effect lie in media/ beside the program in the build tree, and in
// share/plavendo/ when installed.
std::string FindMediaDir(const QString& programDir) {
    namespace fs = std::filesystem;
    const fs::path dir = programDir.toStdString();
    for (const fs::path& candidate : {dir / "media", dir / ".." / "share" / "plavendo"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return {};
}

// Under Wayland the compositor places the window as it places any other.
void CenterOnScreen(QWidget* window) {
    if (!GivesScreenPositions()) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

// Sound is never worth losing a game for: a failure is shown and the game goes on.
template <typename F>
void WithoutSoundFailure(F&& play) {
    try {
        play();
    } catch (const MediaError&) {
        ShowCurrentException();
    }
}

SolveRequest ToSolve(const Position& p) { return SolveRequest{p}; }

// The solver at the main window's service: it reads the game, plays through the window as a
// click would, and shows its work in the window's strip.
Assistant* MakeAssistant(TmainForm* form) {
    auto* assistant = new Assistant(form);
    assistant->hooks.position = [] { return ToSolve(game.position()); };
    assistant->hooks.press = [form](TCellHome cell) { form->PlayForHelp(cell); };
    assistant->hooks.thinking = [form](bool on) { form->ShowThinking(on); };
    assistant->hooks.shortHint = [form](bool on) { form->ShowShortHint(on); };
    assistant->hooks.shortestKnown = [](int length) {
        TCompleteForm* result = CompleteForm.created();
        if (result && result->isVisible()) result->ShowShortest(length);
    };
    assistant->hooks.failed = [](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (...) {
            ShowCurrentException();
        }
    };
    // The workers read the tables of the assistant; they end before anything goes away.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, assistant, &Assistant::Stop);
    return assistant;
}

// The last game's shortest way, solved by the assistant and drawn by the window on a position of
// its own; the game is never asked to change.
Replay* MakeReplay(TmainForm* form, Assistant* assistant) {
    auto* replay = new Replay(form);
    replay->hooks.solve = [assistant](const Position& p, std::function<void(Solution)> then,
                                      std::function<void(std::exception_ptr)> failed) {
        assistant->SolveShortest(ToSolve(p), std::move(then), std::move(failed));
    };
    replay->hooks.cancelSolve = [assistant] { assistant->CancelSolution(); };
    replay->hooks.thinking = [form](bool on) { form->ShowThinking(on); };
    replay->hooks.show = [form](const Position& p) { form->ShowPosition(p); };
    replay->hooks.slide = [form](const Stroke& stroke, const Board& after) {
        form->ShowMoveOn(stroke, after);
    };
    replay->hooks.count = [form](int shown, int total) { form->ShowReplayCount(shown, total); };
    replay->hooks.ended = [form] {
        Trace("replayed");  // a driving script learns that the board is the game's again
        form->EndGame();
    };
    replay->hooks.failed = [](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (...) {
            ShowCurrentException();
        }
    };
    return replay;
}

// A stored game played again, drawn by the window as the shortest way is.
SolveReplay* MakeSolveReplay(TmainForm* form) {
    auto* replay = new SolveReplay(form);
    replay->hooks.now = [form] { return form->clockNow(); };
    replay->hooks.show = [form](const Position& p) { form->ShowPosition(p); };
    replay->hooks.slide = [form](const Stroke& stroke, const Board& after) {
        form->ShowMoveOn(stroke, after);
    };
    replay->hooks.strip = [form](std::int32_t steps, std::int64_t ms) {
        form->ShowReplayStrip(steps, ms);
    };
    replay->hooks.ended = [form] {
        Trace("replayed");
        form->EndGame();
        if (TStatisticsForm* stats = StatisticsForm.created()) stats->ShowButtons();
    };
    return replay;
}

// The result's place among the games of its size, the one just stored the last of them.
ResultPlace PlaceAmongSize(GameHistory& history) {
    const GameRecord& row = *history.lastStored();
    return PlaceAmong(row, history.store().ForSize(row.size, HistoryStore::Columns::ForStatistics));
}

// What the panels are made for: the main window's screen and the room it takes round the board.
BoardWindow BoardWindowOf(const TmainForm* form) {
    BoardWindow window;
    window.ratio = form->devicePixelRatioF();
    if (form->isVisible()) {
        const QRect outer = form->frameGeometry();
        const QRect inner = form->geometry();
        window.frame = Surround{inner.left() - outer.left(), inner.top() - outer.top(),
                                outer.right() - inner.right(), outer.bottom() - inner.bottom()};
    }
    window.above = form->menuBar()->sizeHint().height() + form->StripHeight();
    return window;
}

// Who hears each report of the game, in the order they hear it: the solver first (a move leaves
// its plan, a new game its shortest count), then the sound, then the main window's drawing, and
// at the end of a game the effect and the result.
void ConnectGame(TmainForm* form, Assistant* assistant, Replay* replay, GameHistory* history) {
    game.DisconnectListeners();
    game.now = [form] { return form->clockNow(); };
    game.records = std::make_shared<StoredRecords>();
    // The history hears first: a game's row is whole before anyone shows its end.
    game.moved.Connect([history](const Stroke& stroke, MoveKind kind) {
        history->Moved(stroke, kind, game.ElapsedMs());
    });
    game.restarted.Connect([history] { history->Restarted(); });
    game.phaseChanged.Connect([history, assistant](TGameState phase) {
        if (phase == gsPlaying) history->PlayBegan(game);
        if (phase == gsIdle) history->Ended(game, assistant->KnownShortest());
    });
    game.moved.Connect([assistant](const Stroke& stroke, MoveKind kind) {
        // The next hint solves the position taken back to.
        if (kind == MoveKind::TakeBack) {
            assistant->Forget();
            return;
        }
        for (const Move& move : stroke) assistant->Moved(move);
        if (kind == MoveKind::Help) assistant->HelpPlayed();
    });
    game.moved.Connect([form](const Stroke& stroke, MoveKind) { form->ShowMove(stroke); });
    game.restarted.Connect([assistant] { assistant->Forget(); });
    game.restarted.Connect([form] { form->RepaintBoard(); });
    game.stepsChanged.Connect([form](std::int32_t) { form->ShowSteps(); });
    game.phaseChanged.Connect([assistant](TGameState phase) {
        if (phase == gsStarting) assistant->CancelShortest();
        if (phase == gsStarting || phase == gsIdle) assistant->Forget();
        // The shortest count is for the result; a game that ended without one needs none.
        if (phase == gsIdle && !game.lastResult()) assistant->CancelShortest();
        if (phase == gsPlaying) assistant->StartShortest(ToSolve(game.startOfPlay()));
    });
    // The shortest way of a game that was played, from where its play began, can be shown after it
    // ends, until the next start or load; before the menus follow the phase.
    game.phaseChanged.Connect([replay, played = false](TGameState phase) mutable {
        if (phase == gsStarting) {
            played = false;
            replay->Withdraw();
        }
        if (phase == gsPlaying) played = true;
        const Position& start = game.startOfPlay();
        if (phase == gsIdle && std::exchange(played, false) && SolvesOptimally(start.size) &&
            IsSolvable(start.board, start.empty, start.size))
            replay->Offer(start);
    });
    game.phaseChanged.Connect([](TGameState phase) {
        if (phase == gsPlaying && setting.BGMOn) WithoutSoundFailure([] { soundForm->PlayBGM(); });
        if (phase == gsIdle) WithoutSoundFailure([] { soundForm->StopBGM(); });
    });
    // Each game takes the choice as it stands when it is set up; play begins after that.
    game.phaseChanged.Connect([](TGameState phase) {
        if (phase == gsStarting) game.clockFromFirstMove = options.clockFromFirstMove;
    });
    game.phaseChanged.Connect([form](TGameState phase) { form->ShowPhase(phase); });
    game.phaseChanged.Connect([](TGameState) {
        if (TStatisticsForm* stats = StatisticsForm.created()) stats->ShowButtons();
    });
    game.completed.Connect(
        [](const GameResult&) { WithoutSoundFailure([] { soundForm->PlaySE(); }); });
    game.completed.Connect([assistant, history](const GameResult& result) {
        CompleteForm->Execute(
            result, {SolvesOptimally(result.size), assistant->KnownShortest(), result.fromLoad},
            history->lastStored() ? std::optional(PlaceAmongSize(*history)) : std::nullopt);
    });
}

}  // namespace

void CreateForms() {
    InstallBoardAccessibility();
    mainForm = new TmainForm;
    mainForm->runOptionsDialog = [] { optionsForm->Execute(); };
    mainForm->assistant = MakeAssistant(mainForm);
    mainForm->replay = MakeReplay(mainForm, mainForm->assistant);
    mainForm->history = new GameHistory(mainForm);
    mainForm->history->warn = [](const Text& warning) { ShowWarning(Shown(warning)); };
    mainForm->history->stored = [](const GameRecord&) {
        if (TStatisticsForm* form = StatisticsForm.created(); form && form->isVisible())
            form->Refresh();
    };
    mainForm->solveReplay = MakeSolveReplay(mainForm);
    boardWindow = [] { return BoardWindowOf(mainForm); };
    ConnectGame(mainForm, mainForm->assistant, mainForm->replay, mainForm->history);
    mainForm->FollowPointerOptions();
    // Each dialog is made, and wired to the others, the first time it is used: start-up then
    // builds only the main window, and a player who never opens a dialog never pays for it.
    // Calls between them are direct, in the dialog's own handler, so the steps keep their
    // order and an error (a music that cannot start) reaches that handler.
    setting1Form.Reset([] {
        auto* form = new Tsetting1Form(mainForm);
        form->musicSwitched = [](bool on) {
            if (on)
                soundForm->PlayBGM();
            else
                soundForm->StopBGM();
        };
        form->lookChanged = [] { mainForm->RepaintBoard(); };
        return form;
    });
    Setting2Form.Reset([] {
        auto* form = new TSetting2Form(mainForm);
        form->boardChanged = [] { mainForm->RepaintBoard(); };
        return form;
    });
    soundForm.Reset([] { return new TsoundForm(mainForm); });
    imageForm.Reset([] { return new TimageForm(mainForm); });
    CompleteForm.Reset([] { return new TCompleteForm(mainForm); });
    HiScoreForm.Reset([] { return new THiScoreForm(mainForm); });
    StatisticsForm.Reset([] { return new TStatisticsForm(mainForm->history, mainForm); });
    optionsForm.Reset([] {
        auto* form = new TOptionsForm(mainForm);
        form->optionsChanged = [](const Options& before) {
            // Every open window redraws in the language at once (a LanguageChange each).
            if (options.language != before.language)
                UseLanguage(options.language, QString::fromStdString(mediaDir));
            mainForm->ShowClockOption();
            mainForm->FollowPointerOptions();
            // The fit shows on the board at once when no game is on it; a game keeps its
            // panels, and the next build (a load, a game selection) follows the new choice.
            if (options.fitPicture != before.fitPicture && game.gameState() == gsIdle) {
                MakePanelsOrNumbers();
                mainForm->RepaintBoard();
            }
            // Number panels keep their size in any colours, so a game in play takes them too.
            const TGameState state = game.gameState();
            if (options.numberColors != before.numberColors &&
                (state == gsIdle || state == gsPlaying) && RecolorNumberPanels())
                mainForm->RepaintBoard();
        };
        return form;
    });
}

int RunPlavendo(int argc, char** argv) {
    // The parameters are the program's alone; the toolkit sees none of them.
    const std::vector<std::string> params(argc > 1 ? argv + 1 : argv,
                                          argc > 1 ? argv + argc : argv);
    // Answered before the toolkit starts, so they work where no display can be opened.
    if (const InfoRequest request = FindInfoRequest(params); request != InfoRequest::None) {
        const std::string text = InfoText(request, CommandLineTranslator());
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    OpenTrace();
    const std::unique_ptr<Application> app = OpenApplication(argc > 0 ? argv[0] : nullptr);
    InstallQuitSignals();
    // Lets the desktop match the window to its menu entry and show the installed icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.plavendo.Plavendo"));
    InstallFontSubstitutions();
    mediaDir = FindMediaDir(QCoreApplication::applicationDirPath());

    try {
        ApplyDirOptions(params);
        rnd.SeedByClock();
        LoadSetting();
        LoadHiScore();
        LoadIni();
        // Once the settings say which, and before the first window, which is then made in the
        // player's language; the toolkit's catalogue follows it. What goes wrong before this
        // is said in the game's own Japanese words.
        UseLanguage(options.language, QString::fromStdString(mediaDir));
        CreateForms();
        // In the data folder as the options settled it; what is wrong with it is told once
        // and the game goes on without it.
        if (const std::optional<Text> warning = mainForm->history->Open(dataDir))
            ShowWarning(Shown(*warning));
        MakePanelsOrNumbers();
    } catch (...) {
        ShowCurrentException();
        return 1;
    }

    // A signal during start-up (while the picture warning was open, say) has ended no loop yet.
    if (QuitRequested()) return 0;

    mainForm->RepaintBoard();
    mainForm->adjustSize();
    CenterOnScreen(mainForm);
    // The icon is for the window manager alone, and looking it up in the icon theme costs
    // about half of what building the main window does.
    mainForm->afterFirstPaint = [] {
        QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.plavendo.Plavendo")));
        // What killed writers left behind is clutter, not a danger: nothing reads those names.
        RemoveLeftoverTempFiles();
    };
    mainForm->show();
    return app->exec();
}

}  // namespace plavendo
