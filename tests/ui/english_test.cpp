// The main window and the windows it opens, switched to English and back while they show a game:
// everything they show follows at once, fits its control, and comes back as it was.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <initializer_list>

#include "core/best_times.h"
#include "core/catalogue.h"
#include "core/data.h"
#include "core/errors.h"
#include "core/game.h"
#include "core/puzzle_code.h"
#include "core/texts.h"
#include "main_window.h"
#include "modal.h"
#include "platform/fonts.h"
#include "platform/translations.h"
#include "ui/code_dialog.h"
#include "ui/complete.h"
#include "ui/hiscore.h"
#include "ui/main.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

const QString kMedia = QStringLiteral(PLAVENDO_MEDIA_DIR);

// The change reaches the windows as the toolkit posts it, before anything else happens in the
// program's loop.
bool Use(Language language) {
    if (!UseLanguage(language, kMedia)) return false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return true;
}

bool HasJapanese(const QString& text) {
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-"
                       "\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(japanese);
}

// Every item of the menu bar and of its menus, titles included, in order.
QList<QAction*> MenuActions() {
    QList<QAction*> all;
    for (QAction* a : mainForm->menuBar()->actions()) {
        all << a;
        if (QMenu* menu = a->menu()) all << menu->actions();
    }
    return all;
}

QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* a : actions) texts << a->text();
    return texts;
}

// What the result dialog shows: each row's text, font and place, and its caption.
QStringList ResultRows(const TCompleteForm* d) {
    QStringList rows{d->windowTitle()};
    for (const QLabel* l : {d->Label1, d->courceLabel, d->recordLabel, d->msgLabel, d->timeLabel,
                            d->bestTimeLabel, d->shortestLabel}) {
        rows << QStringLiteral("%1|%2|%3,%4 %5x%6")
                    .arg(l->text(), l->font().toString())
                    .arg(l->x())
                    .arg(l->y())
                    .arg(l->width())
                    .arg(l->height());
    }
    return rows;
}

// A row whose text is wider than its label is cut on the screen.
void ExpectRowsFit(const TCompleteForm* d) {
    for (const QLabel* l : {d->Label1, d->courceLabel, d->recordLabel, d->msgLabel, d->timeLabel,
                            d->bestTimeLabel, d->shortestLabel})
        QVERIFY2(QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->width(),
                 qPrintable(l->text()));
}

// How far above the baseline, in pixels, the lowest ink of the ellipsis that ends text lies,
// drawn in font: 0 or 1 where the dots stand on the line, as English sets them.
int EllipsisRise(const QString& text, const QFont& font) {
    static const QRegularExpression ending(QStringLiteral("(\\.+|\\x{2026})$"));
    const QRegularExpressionMatch m = ending.match(text);
    if (!m.hasMatch()) return -1;
    const QFontMetrics fm(font);
    QImage image(fm.horizontalAdvance(text) + 8, fm.height() + 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int baseline = 4 + fm.ascent();
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(4, baseline, text);
    }
    const int from = 4 + fm.horizontalAdvance(text.left(m.capturedStart()));
    int lowest = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = from; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) lowest = y;
    }
    return lowest < 0 ? -1 : baseline - 1 - lowest;
}

}  // namespace

class EnglishTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

private slots:
    void initTestCase() {
        InstallFontSubstitutions();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        OpenWindows(dir_->path());
    }

    void cleanup() { Use(Language::Japanese); }

    // A narrow picture board never makes the window narrower than its menus and the strip's
    // labels need, in either language: every title stands on the bar (none behind its
    // overflow), and the widest note fits the strip. The board stays at the left under the
    // strip, and a press beside it moves nothing.
    void narrowBoardsKeepTheMenusAndTheStrip_data() {
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<bool>("english");
        for (const bool english : {false, true}) {
            const char* language = english ? "English" : "Japanese";
            QTest::newRow(qPrintable(QString("3 × 10, %1").arg(language))) << 3 << 10 << english;
            QTest::newRow(qPrintable(QString("10 × 3, %1").arg(language))) << 10 << 3 << english;
            QTest::newRow(qPrintable(QString("3 × 3, %1").arg(language))) << 3 << 3 << english;
        }
    }
    void narrowBoardsKeepTheMenusAndTheStrip() {
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(bool, english);
        QImage picture(nx * 16, ny * 16, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = dir_->filePath(QStringLiteral("narrow.png"));
        QVERIFY(picture.save(path));
        const auto restore = qScopeGuard([] {
            setting.numPanel = true;
            MakePanels();
            mainForm->RepaintBoard();
        });
        setting.imageFile.AssignUtf8(path.toStdString());
        setting.numPanel = false;
        setting.NX = nx;
        setting.NY = ny;
        setting.BGMOn = setting.soundOn = false;
        if (english) QVERIFY(Use(Language::English));
        QVERIFY(MakePanels());
        QCOMPARE(panelSet.panelSize, 16);
        mainForm->startMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
        QCoreApplication::processEvents();

        QMenuBar* bar = mainForm->menuBar();
        const auto* overflow =
            bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(!overflow || !overflow->isVisible());
        for (QAction* a : bar->actions()) {
            const QRect at = bar->actionGeometry(a);
            QVERIFY2(at.y() == 0 && at.right() < bar->width(), qPrintable(a->text()));
        }
        QVERIFY(mainForm->timeLabel->isVisible());
        for (const auto& show : std::initializer_list<std::function<void()>>{
                 [] { mainForm->ShowThinking(true); }, [] { mainForm->ShowShortHint(true); },
                 [] { mainForm->copyCodeMenu->trigger(); }}) {
            show();
            QVERIFY(mainForm->thinkLabel->isVisible());
            QVERIFY2(mainForm->thinkLabel->geometry().right() < mainForm->Panel1->width(),
                     qPrintable(mainForm->thinkLabel->text()));
        }
        mainForm->ShowThinking(false);
        // The board at the left under the strip; the room right of it takes no press.
        QCOMPARE(LogicalSize(mainForm->Surface()), QSize(nx * 16, ny * 16));
        if (mainForm->centralWidget()->width() > nx * 16) {
            const std::int32_t steps = game.steps();
            for (int row = 1; row <= ny; ++row)
                mainForm->FormMouseDown(nx * 16 + 2, mainForm->StripHeight() + row * 16 - 8);
            QCOMPARE(game.steps(), steps);
        }
        mainForm->giveUpmenuClick();
    }

    // On the smallest 3 × 3 board, in play, with a note in the strip: the menus and the strip
    // speak English at once and the game goes on untouched; Japanese brings back every text.
    void aGameInPlaySwitchesToEnglishAndBack() {
        setting.NX = 3;
        setting.NY = 3;
        setting.numPanel = true;
        setting.sizeIndex = 0;
        MakePanels();
        mainForm->startMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
        mainForm->ShowShortHint(true);
        const QList<QAction*> actions = MenuActions();
        const QStringList japanese = Texts(actions);
        const QString steps = mainForm->stepLabel->text();
        const QString time = mainForm->timeLabel->text();
        const QString note = mainForm->thinkLabel->text();
        const QImage board = mainForm->Surface().copy();
        const Position position = game.position();

        QVERIFY(Use(Language::English));
        QCOMPARE(mainForm->File1->title(), QStringLiteral("File"));
        QCOMPARE(mainForm->startMenu->text(), QStringLiteral("New game"));
        QCOMPARE(mainForm->N2->text(), QStringLiteral("Scores"));
        QCOMPARE(mainForm->playMenu->title(), QStringLiteral("Play"));
        QCOMPARE(mainForm->hintMenu->text(), QStringLiteral("Hint"));
        QCOMPARE(mainForm->helpMenu->title(), QStringLiteral("Help"));
        for (const QAction* a : actions) QVERIFY2(!HasJapanese(a->text()), qPrintable(a->text()));
        // The shortcuts stay, the commands' states too.
        QCOMPARE(mainForm->startMenu->shortcut(), QKeySequence(Qt::Key_F2));
        QVERIFY(!mainForm->startMenu->isEnabled());
        QVERIFY(mainForm->hintMenu->isEnabled());
        // The strip's values are English already; its note follows.
        QCOMPARE(mainForm->stepLabel->text(), steps);
        QCOMPARE(mainForm->timeLabel->text(), time);
        QCOMPARE(mainForm->thinkLabel->text(), QStringLiteral("Quick hint"));
        QVERIFY(mainForm->thinkLabel->isVisible());
        QVERIFY(mainForm->thinkLabel->geometry().right() < mainForm->Panel1->width());
        // One row, every title on it: nothing goes to the bar's overflow at the narrowest board
        // that shows all of the Japanese bar.
        QCoreApplication::processEvents();
        QMenuBar* bar = mainForm->menuBar();
        QVERIFY2(bar->sizeHint().width() <= mainForm->width(),
                 qPrintable(QString::number(bar->sizeHint().width())));
        for (QAction* a : bar->actions()) QCOMPARE(bar->actionGeometry(a).y(), 0);
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(game.position().board == position.board);
        QCOMPARE(mainForm->Surface(), board);

        QVERIFY(Use(Language::Japanese));
        QCOMPARE(Texts(actions), japanese);
        QCOMPARE(mainForm->thinkLabel->text(), note);
        QCOMPARE(mainForm->stepLabel->text(), steps);
        mainForm->ShowShortHint(false);
        mainForm->giveUpmenuClick();
    }

    // The English ellipses of the strip's note and of the menus stand on the baseline, as
    // English sets them, where the Japanese faces the windows use draw U+2026 at mid-height.
    void theEnglishEllipsesStandOnTheBaseline() {
        QVERIFY(Use(Language::English));
        mainForm->ShowThinking(true);
        const auto hide = qScopeGuard([] { mainForm->ShowThinking(false); });
        const std::pair<QString, QFont> texts[] = {
            {mainForm->thinkLabel->text(), mainForm->thinkLabel->font()},
            {mainForm->codeStartMenu->text(), mainForm->File1->font()},
            {mainForm->optionsMenu->text(), mainForm->N1->font()},
        };
        for (const auto& [text, font] : texts) {
            const int rise = EllipsisRise(text, font);
            QVERIFY2(rise >= 0 && rise <= 1, qPrintable(QString("%1: %2").arg(text).arg(rise)));
        }
    }

    // The count of the shortest way shown follows the language while it runs, and a change of
    // language after it brings back no count.
    void theReplayCountFollowsTheLanguageWhileItIsShown() {
        QCOMPARE(game.gameState(), gsIdle);
        mainForm->ShowReplayCount(2, 5);
        QVERIFY(Use(Language::English));
        QCOMPARE(mainForm->stepLabel->text(), QStringLiteral("Shortest 2 / 5"));
        QVERIFY(Use(Language::Japanese));
        QCOMPARE(mainForm->stepLabel->text(), QStringLiteral("最短 2 / 5"));
        mainForm->EndGame();
        QVERIFY(mainForm->stepLabel->isHidden());
        QVERIFY(Use(Language::English));
        QVERIFY(mainForm->stepLabel->isHidden());
    }

    // The result stays on the screen across the change: each row in English, fitting its
    // label; back in Japanese, every row as it was, text, font and place.
    void theResultShownSwitchesToEnglishAndBack() {
        GameResult recorded;
        recorded.size = {4, 3};
        recorded.steps = 57;
        recorded.elapsedMs = 83250;
        recorded.record = rcNew;
        recorded.time = TimeResult::Better;
        GameResult helped = recorded;
        helped.assisted = true;
        helped.record.reset();
        helped.time.reset();
        struct Case {
            GameResult result;
            ShortestRow shortest;
            QStringList english;  // course, steps, message, time, the row under it, shortest
        };
        const Case cases[] = {
            {recorded,
             {true, 31, true},
             {"4 x 3 board", "Steps: 57", "New record!", "Time: 1:23.2", "Best time!",
              "Shortest from load: 31"}},
            {helped,
             {true, std::nullopt, false},
             {"4 x 3 board", "Steps: 57", "Hints used", "Time: 1:23.2",
              "Games with hints are not recorded.", "Shortest: unknown"}},
        };
        for (const Case& c : cases) {
            QStringList before, english, after;
            bool fits = false;
            const auto visit = OnNextModal<TCompleteForm>([&](TCompleteForm* d) {
                before = ResultRows(d);
                Use(Language::English);
                english = {d->courceLabel->text(),   d->recordLabel->text(),
                           d->msgLabel->text(),      d->timeLabel->text(),
                           d->bestTimeLabel->text(), d->shortestLabel->text()};
                QCOMPARE(d->windowTitle(), QStringLiteral("Complete!!!"));
                QCOMPARE(d->Label1->text(), QStringLiteral("Your result"));
                ExpectRowsFit(d);
                fits = !QTest::currentTestFailed();
                Use(Language::Japanese);
                after = ResultRows(d);
                d->Button1->click();
            });
            CompleteForm->Execute(c.result, c.shortest);
            QVERIFY(visit->seen);
            QCOMPARE(english, c.english);
            QVERIFY(fits);
            QCOMPARE(after, before);
        }
    }

    // The list keeps its columns in English: the headers in the list's fixed font span the
    // columns of the lines under them, as the Japanese ones do.
    void theBestScoresKeepTheirColumnsInEnglish() {
        hiScore.at(4, 3) = 57;
        bestTimes.at(4, 3) = 83250;
        for (const Language language : {Language::Japanese, Language::English}) {
            QVERIFY(Use(language));
            QString title, line;
            QRect timeHeader;
            int headerWidth = 0, timeWidth = 0;
            Qt::Alignment alignment;
            const auto visit = OnNextModal<THiScoreForm>([&](THiScoreForm* d) {
                title = d->windowTitle();
                line = d->ListBox1->item(0)->text();
                const QFontMetrics fm(d->Label1->font());
                headerWidth = fm.horizontalAdvance(d->Label1->text());
                timeWidth = fm.horizontalAdvance(d->timeHeader->text());
                timeHeader = d->timeHeader->geometry();
                alignment = d->timeHeader->alignment();
                d->Button1->click();
            });
            HiScoreForm->Execute();
            QVERIFY(visit->seen);
            const QFontMetrics fm(HiScoreForm->ListBox1->font());
            const QString steps = QString::fromStdString(HiScoreLine(4, 3, 57));
            QCOMPARE(line, steps + QString::fromStdString(BestTimeColumn(83250)));
            // The first header ends where the step count does; the time header stands over the
            // times, whose right edge is the line's.
            QCOMPARE(headerWidth, fm.horizontalAdvance(steps));
            QVERIFY(timeWidth <= timeHeader.width());
            QCOMPARE(timeHeader.right() + 1 - 34, fm.horizontalAdvance(line));
            if (language == Language::English) {
                QCOMPARE(title, QStringLiteral("Best Scores"));
                QVERIFY(alignment & Qt::AlignRight);
            } else {
                QCOMPARE(title, QStringLiteral("ハイスコア"));
                QCOMPARE(timeWidth, timeHeader.width());
            }
        }
    }

    // A refused code says why in the game's language, and follows a change of it while shown.
    void theCodeDialogRefusesInEnglish() {
        QVERIFY(Use(Language::English));
        QString title, cancel, english, japanese;
        const auto visit = OnNextModal<CodeDialog>([&](CodeDialog* d) {
            title = d->windowTitle();
            cancel = d->cancelButton->text();
            d->codeEdit->setText(QStringLiteral("P332"));
            d->okButton->click();
            english = d->messageLabel->text();
            Use(Language::Japanese);
            japanese = d->messageLabel->text();
            d->reject();
        });
        QVERIFY(!AskPuzzleCode(mainForm));
        QVERIFY(visit->seen);
        QCOMPARE(title, QStringLiteral("Start from Puzzle Code"));
        QCOMPARE(cancel, QStringLiteral("Cancel"));
        try {
            ReadPuzzleCode("P332");
            QFAIL("the code was read");
        } catch (const FormatError& e) {
            QCOMPARE(japanese, QString::fromUtf8(e.what()));
            // The game is Japanese again here: the English is the command line's table of the
            // same catalogue.
            QCOMPARE(english, QString::fromStdString(e.text().Shown(&EnglishText)));
        }
        QVERIFY2(!english.isEmpty() && !HasJapanese(english), qPrintable(english));
    }
};

QTEST_MAIN(EnglishTest)
#include "english_test.moc"
