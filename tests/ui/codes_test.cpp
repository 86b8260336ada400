// Restart, redo and puzzle codes, as the main window's menus offer them.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/best_times.h"
#include "core/data.h"
#include "core/errors.h"
#include "core/puzzle_code.h"
#include "core/startup.h"
#include "core/texts.h"
#include "main_window.h"
#include "modal.h"
#include "platform/ini_file.h"
#include "qt_data_folder.h"
#include "ui/code_dialog.h"
#include "ui/complete.h"
#include "ui/image.h"
#include "ui/main.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

// A 3 × 3 position reached from home (the empty cell in the corner) by sliding the panels in
// `cells` one after another into the empty cell.
Position Walked(std::initializer_list<TCellHome> cells) {
    Position p{{}, {3, 3}, {3, 3}};
    ResetBoard(p.board, 3, 3);
    for (const TCellHome cell : cells) {
        std::swap(p.board(cell.y, cell.x), p.board(p.empty.y, p.empty.x));
        p.empty = cell;
    }
    return p;
}

// One press on (3, 3) from home.
Position OneFromHome() { return Walked({{3, 2}}); }

// The empty cell at (2, 1), five moves from home: no move of a test completes it.
Position Shuffled() { return Walked({{2, 3}, {2, 2}, {1, 2}, {1, 1}, {2, 1}}); }

// The text as a Japanese input method types it: full-width letters, digits and hyphen.
QString FullWidth(const std::string& text) {
    QString out;
    for (const char c : text) out += QChar(static_cast<char16_t>(0xFF01 + (c - '!')));
    return out;
}

}  // namespace

class CodesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::int64_t now_ = 100000;
    std::function<std::int64_t()> realNow_;

    // A game in play at `position` on number panels, taken as a load takes a saved game with
    // `steps` and `elapsedMs` (or, with no steps, as a game begun at a position).
    void PlayFrom(const Position& position, std::int32_t steps = 0, std::int64_t elapsedMs = 0) {
        setting.NX = position.size.nx;
        setting.NY = position.size.ny;
        MakePanels();
        mainForm->startMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
        if (steps == 0 && elapsedMs == 0) {
            game.BeginAt(position);
        } else {
            game.Load({position.size.nx, position.size.ny, position.board, position.empty, steps},
                      elapsedMs, false);
        }
        game.BeginPlay();
    }

    // Opens 問題コードで開始…, types text and presses OK; what the dialog showed then.
    struct DialogSeen {
        bool stayedOpen = false;
        QString message;
    };
    DialogSeen EnterCode(const QString& text) {
        DialogSeen seen;
        const auto dialog = OnNextModal<CodeDialog>([&](CodeDialog* d) {
            d->codeEdit->setText(text);
            QTest::mouseClick(d->okButton, Qt::LeftButton);
            seen.stayedOpen = d->isVisible();
            seen.message = d->messageLabel->isVisibleTo(d) ? d->messageLabel->text() : QString();
            if (d->isVisible()) QTest::mouseClick(d->cancelButton, Qt::LeftButton);
        });
        mainForm->codeStartMenu->trigger();
        return seen;
    }

private slots:
    void initTestCase() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        OpenWindows(dir_->path());
        realNow_ = mainForm->clockNow;
        mainForm->clockNow = [this] { return now_; };
    }

    void init() {
        dir_ = FreshRecordsFolder();
        QVERIFY(dir_);
        setting.numPanel = true;
        setting.sizeIndex = 1;
        setting.BGMOn = setting.soundOn = false;
    }

    void cleanup() {
        if (game.gameState() == gsPlaying) mainForm->giveUpmenuClick();
    }

    void cleanupTestCase() { mainForm->clockNow = realNow_; }

    void itemsStandInTheirMenusWithTheirKeys() {
        const QList<QAction*> play = mainForm->playMenu->actions();
        QCOMPARE(play.mid(0, 4), (QList<QAction*>{mainForm->undoMenu, mainForm->redoMenu,
                                                  mainForm->restartMenu, mainForm->copyCodeMenu}));
        const QList<QAction*> file = mainForm->File1->actions();
        QCOMPARE(file.at(file.indexOf(mainForm->loadMenu) + 1), mainForm->codeStartMenu);
        QCOMPARE(mainForm->redoMenu->text(), QStringLiteral("やり直し"));
        QCOMPARE(mainForm->restartMenu->text(), QStringLiteral("最初からやり直す"));
        QCOMPARE(mainForm->copyCodeMenu->text(), QStringLiteral("問題コードをコピー"));
        QCOMPARE(mainForm->codeStartMenu->text(), QStringLiteral("問題コードで開始…"));
        QCOMPARE(mainForm->redoMenu->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
        QCOMPARE(mainForm->restartMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(mainForm->copyCodeMenu->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        QCOMPARE(mainForm->codeStartMenu->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
        // 問題コードで開始… is there exactly when ゲーム開始 is; the play items only in play.
        for (const bool playing : {false, true}) {
            if (playing) PlayFrom(Shuffled());
            QCOMPARE(mainForm->codeStartMenu->isEnabled(), mainForm->startMenu->isEnabled());
            QCOMPARE(mainForm->codeStartMenu->isEnabled(), !playing);
            QCOMPARE(mainForm->restartMenu->isEnabled(), playing);
            QCOMPARE(mainForm->copyCodeMenu->isEnabled(), playing);
        }
    }

    // やり直し is there only after an undo, plays that move again counted as a step, and any
    // other move takes away what could be redone.
    void redoFollowsWhatWasTakenBack() {
        PlayFrom(Shuffled());
        QVERIFY(!mainForm->redoMenu->isEnabled());
        Click(3, 1);
        const Position afterMove = game.position();
        QVERIFY(!mainForm->redoMenu->isEnabled());
        mainForm->undoMenu->trigger();
        QVERIFY(mainForm->redoMenu->isEnabled());
        mainForm->redoMenu->trigger();
        QVERIFY(game.position() == afterMove);
        QCOMPARE(game.steps(), 3);
        QCOMPARE(mainForm->stepLabel->text(), QStringLiteral("Steps = 3"));
        QVERIFY(!mainForm->redoMenu->isEnabled());
        QVERIFY(mainForm->undoMenu->isEnabled());

        mainForm->undoMenu->trigger();
        QVERIFY(mainForm->redoMenu->isEnabled());
        Click(1, 1);  // another move
        QVERIFY(!mainForm->redoMenu->isEnabled());
        mainForm->redoMenu->trigger();  // as a late shortcut would: nothing happens
        QCOMPARE(game.steps(), 5);
    }

    // No changes nothing; yes puts back the board, steps and time of where play began (here a
    // load of 5 steps at 0:07), with nothing left to undo or redo, and a helped game stays
    // helped.
    void restartAsksThenGoesBackToWherePlayBegan() {
        const Position start = Shuffled();
        PlayFrom(start, 5, 7000);
        const QImage startSurface = mainForm->Surface().copy();
        now_ += 3000;
        QTRY_COMPARE(mainForm->timeLabel->text(), QString::fromStdString(TimeText(10000)));
        Click(3, 1);
        mainForm->PlayForHelp({3, 2});
        Click(2, 2);
        mainForm->undoMenu->trigger();
        QVERIFY(game.assisted());
        const Position played = game.position();
        const std::int32_t steps = game.steps();

        const auto no =
            OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("いいえ(&N)")); });
        mainForm->restartMenu->trigger();
        QVERIFY(no->seen);
        QCOMPARE(no->text, QStringLiteral("最初からやり直しますか？"));
        QVERIFY(game.position() == played);
        QCOMPARE(game.steps(), steps);
        QVERIFY(mainForm->undoMenu->isEnabled());
        QVERIFY(mainForm->redoMenu->isEnabled());

        const auto yes = OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("OK")); });
        mainForm->restartMenu->trigger();
        QVERIFY(yes->seen);
        QVERIFY(game.position() == start);
        QCOMPARE(game.steps(), 5);
        QCOMPARE(mainForm->stepLabel->text(), QStringLiteral("Steps = 5"));
        QCOMPARE(game.ElapsedMs(), 7000);
        QCOMPARE(mainForm->timeLabel->text(), QString::fromStdString(TimeText(7000)));
        QVERIFY(!mainForm->undoMenu->isEnabled());
        QVERIFY(!mainForm->redoMenu->isEnabled());
        QVERIFY(game.assisted());
        QCOMPARE(mainForm->Surface(), startSurface);
        QCOMPARE(game.gameState(), gsPlaying);
    }

    // The code of where play began, not of the board now: another player starts the same puzzle.
    // In play and after the game (the puzzle just finished is the one a player shares), the
    // code of where play began; the strip says it was copied. Not while a new game is set up.
    void copyCodePutsTheStartOfPlayOnTheClipboard() {
        const Position start = Shuffled();
        PlayFrom(start);
        Click(3, 1);
        for (const bool after : {false, true}) {
            if (after) mainForm->giveUpmenuClick();
            QVERIFY(mainForm->copyCodeMenu->isEnabled());
            QVERIFY(mainForm->playMenu->menuAction()->isEnabled());
            QApplication::clipboard()->clear();
            mainForm->copyCodeMenu->trigger();
            const QString code = QApplication::clipboard()->text();
            QCOMPARE(code, QString::fromStdString(PuzzleCode(start)));
            QVERIFY(ReadPuzzleCode(code.toStdString()) == start);
            QVERIFY(mainForm->thinkLabel->isVisibleTo(mainForm));
            QCOMPARE(mainForm->thinkLabel->text(), QStringLiteral("コピー済み"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!mainForm->thinkLabel->isVisibleTo(mainForm), 5000);

        bool offWhileStarting = false;
        mainForm->sleep = [&offWhileStarting](int) {  // the start's pause
            offWhileStarting = !mainForm->copyCodeMenu->isEnabled();
        };
        const auto noPause = qScopeGuard([] { mainForm->sleep = [](int) {}; });
        mainForm->startMenuClick();
        QVERIFY(offWhileStarting);
        QVERIFY(mainForm->copyCodeMenu->isEnabled());
    }

    // Every refusal shows the reader's reason in the dialog, keeps it open and changes nothing:
    // no game, the settings' board as it was.
    void codeDialogRefusesWhatNamesNoBoard() {
        std::string badCheck = PuzzleCode(Shuffled());
        badCheck.back() = badCheck.back() == '0' ? '1' : '0';
        // Two panels swapped with the empty cell home: 362888 in five base-32 digits.
        const std::string unsolvable = "P330B2C8";
        const std::string tooSmall = "P2300008";
        const struct {
            const char* name;
            std::string text;
            const char* reason;  // a part of the message the player reads
        } rows[] = {
            {"bad check character", badCheck, "確認文字"},
            {"unsolvable", unsolvable + PuzzleCodeCheck(unsolvable), "完成できません"},
            {"size out of range", tooSmall + PuzzleCodeCheck(tooSmall), "盤の大きさ"},
            {"rubbish", "ぱずる?!", "1 文字目「ぱ」は使えない"},
            {"empty", "", "空です"},
            {"the complete board", "P3300008J", "完成した盤面です"},
            {"the complete board in full width", "Ｐ３３００００８Ｊ", "完成した盤面です"},
            {"a full-width character outside the alphabet", "Ｐ３３＊", "4 文字目「＊」は使えない"},
        };
        setting.NX = 5;
        setting.NY = 4;
        for (const auto& row : rows) {
            const DialogSeen seen = EnterCode(QString::fromStdString(row.text));
            QVERIFY2(seen.stayedOpen, row.name);
            QVERIFY2(seen.message.contains(QString::fromUtf8(row.reason)),
                     qPrintable(QString("%1: %2").arg(row.name, seen.message)));
            QCOMPARE(game.gameState(), gsIdle);
            QCOMPARE(setting.NX, 5);
            QCOMPARE(setting.NY, 4);
        }
    }

    // A good code (grouped and lower-cased as a player may type it) starts a game at its
    // position and size, with no steps; completed, it says it came from a code and keeps no
    // record or best time. Helped as well, the help is what the result names.
    void aCodeGameIsPlayedButNotRecorded() {
        const QString code =
            QString::fromStdString(PuzzleCode(OneFromHome())).insert(3, QLatin1Char('-')).toLower();
        const struct {
            bool helped;
            const char* message;
            const char* note;
        } rows[] = {
            {false, "問題コード", "問題コードのゲームは記録しません"},
            {true, "ヒント使用", "ヒントを使ったゲームは記録しません"},
        };
        for (const auto& row : rows) {
            setting.NX = 6;
            setting.NY = 5;
            const DialogSeen seen = EnterCode(code);
            QVERIFY(!seen.stayedOpen);
            QCOMPARE(game.gameState(), gsPlaying);
            QVERIFY(game.position() == OneFromHome());
            QCOMPARE(game.steps(), 0);
            QCOMPARE(panelSet.board, (BoardSize{3, 3}));
            // The player's own size stays the settings', for the next start.
            QCOMPARE(setting.NX, 6);
            QCOMPARE(setting.NY, 5);
            QVERIFY(mainForm->stepLabel->isVisibleTo(mainForm));

            QString message, note;
            const auto result = OnNextModal<TCompleteForm>([&](TCompleteForm* form) {
                message = form->msgLabel->text();
                note = form->bestTimeLabel->text();
                form->Button1->click();
            });
            now_ += 2000;
            if (row.helped)
                mainForm->PlayForHelp({3, 3});
            else
                Click(3, 3);
            QVERIFY(result->seen);
            QCOMPARE(message, QString::fromUtf8(row.message));
            QCOMPARE(note, QString::fromUtf8(row.note));
            QCOMPARE(game.gameState(), gsIdle);
            QCOMPARE(hiScore.at(3, 3), 0);
            QCOMPARE(bestTimes.at(3, 3), 0);
            // Nor in the files, read back.
            LoadHiScore();
            LoadIni();
            QCOMPARE(hiScore.at(3, 3), 0);
            QCOMPARE(bestTimes.at(3, 3), 0);

            mainForm->startMenuClick();
            QCOMPARE(game.size(), (BoardSize{6, 5}));
            QCOMPARE(panelSet.board, (BoardSize{6, 5}));
            QCOMPARE(LogicalSize(panelSet.fullImage),
                     QSize(6 * panelSet.panelSize, 5 * panelSet.panelSize));
            mainForm->giveUpmenuClick();
        }
    }

    // A code typed with the input method on, in full width and grouped, starts its game.
    void aFullWidthCodeStartsItsGame() {
        const std::string code = PuzzleCode(OneFromHome());
        const QString typed = FullWidth(code.substr(0, 3)) + QChar(0x3000) +
                              FullWidth(code.substr(3, 3)) + QChar(0xFF0D) +
                              FullWidth(code.substr(6));
        const DialogSeen seen = EnterCode(typed);
        QVERIFY2(!seen.stayedOpen, qPrintable(typed + QStringLiteral(": ") + seen.message));
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(game.position() == OneFromHome());
    }

    // Saved and loaded again, a code game is still one: finished, it records nothing.
    void aCodeGameStaysUnrecordedThroughASaveAndALoad() {
        const DialogSeen seen = EnterCode(QString::fromStdString(PuzzleCode(OneFromHome())));
        QVERIFY(!seen.stayedOpen);
        const auto question = OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("OK")); });
        mainForm->saveMenuClick();
        QVERIFY(question->seen);
        mainForm->loadMenuClick();
        QVERIFY(game.fromLoad());
        QVERIFY(game.fromCode());
        QString message;
        const auto result = OnNextModal<TCompleteForm>([&](TCompleteForm* form) {
            message = form->msgLabel->text();
            form->Button1->click();
        });
        Click(3, 3);
        QVERIFY(result->seen);
        QCOMPARE(message, QStringLiteral("問題コード"));
        QCOMPARE(hiScore.at(3, 3), 0);
    }
};

QTEST_MAIN(CodesTest)
#include "codes_test.moc"
