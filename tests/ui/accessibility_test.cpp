// What a screen reader finds in every window of the game, in Japanese and in English: each control
// that takes the focus has a name and a role, the colour swatches and the speed bar say what they
// set, the high-score rows read as size and steps, and the chart has its figures as text.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "core/best_times.h"
#include "core/data.h"
#include "core/game.h"
#include "core/options.h"
#include "core/startup.h"
#include "every_window.h"
#include "main_window.h"
#include "modal.h"
#include "platform/application.h"
#include "platform/history_store.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/translations.h"
#include "qt_data_folder.h"
#include "ui/code_dialog.h"
#include "ui/complete.h"
#include "ui/game_history.h"
#include "ui/hiscore.h"
#include "ui/image.h"
#include "ui/main.h"
#include "ui/setting1.h"
#include "ui/setting2.h"
#include "ui/sound.h"
#include "ui/statistics.h"
#include "ui/time_chart.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

// Checks the accessible tree of live windows, mostly through a table that pairs a label with a
// function that brings one window up, walks it and closes it again. Each table row runs in both
// languages on windows and a data folder made new for it. A modal window blocks its opener in
// exec(), so it is examined from a watch set up before the call that opens it. The remaining tests
// read chosen controls and compare their exact texts. Settings, game, records and windows are
// globals, so tests set their values after the windows are rebuilt and before the window under
// test opens.
const QString kMedia = QStringLiteral(PLAVENDO_MEDIA_DIR);

// Builds the line that points to a faulty control. A nameless line edit with the object name
// codeEdit gives: role 42 QLineEdit codeEdit "".
QString Describe(QAccessibleInterface* a) {
    QString what = QStringLiteral("role %1").arg(static_cast<int>(a->role()));
    // Items inside a list or table may have no QObject behind them; for those the row and column
    // added below tell which one is meant.
    if (QObject* o = a->object()) {
        what += QStringLiteral(" ") + QString::fromLatin1(o->metaObject()->className());
        if (!o->objectName().isEmpty()) what += QStringLiteral(" ") + o->objectName();
    }
    if (QAccessibleTableCellInterface* cell = a->tableCellInterface())
        what += QStringLiteral(" cell %1, %2").arg(cell->rowIndex()).arg(cell->columnIndex());
    const QString text = a->text(QAccessible::Name);
    return what + QStringLiteral(" \"%1\"").arg(text);
}

// What a walk of one window's tree found.
struct Walk {
    // Counts the controls checked, so that a walk that reached nothing can be told from one that
    // found no fault.
    int focusable = 0;
    QStringList faults;
};

// Every interface under root that a player can reach with the keyboard (shown and focusable)
// must say what it is: a name, and a role that is more than a plain area.
void WalkTree(QAccessibleInterface* a, Walk& walk, QSet<QAccessibleInterface*>& seen,
              int depth = 0) {
    // An interface reached by two paths is checked and counted once, and the depth limit ends the
    // recursion should a tree keep handing out new interfaces.
    if (!a || !a->isValid() || seen.contains(a) || depth > 40) return;
    seen.insert(a);
    const QAccessible::State state = a->state();
    // Ends the whole branch: children of a hidden control are not visited. Closed menus are
    // skipped for the same reason, which is why WalkWindow goes through them separately.
    if (state.invisible) return;
    if (state.focusable) {
        // Counted before the checks, so a control with faults still counts. One control can add
        // several faults.
        ++walk.focusable;
        const QAccessible::Role role = a->role();
        if (a->text(QAccessible::Name).trimmed().isEmpty())
            walk.faults << QStringLiteral("no name: ") + Describe(a);
        if (role == QAccessible::NoRole || role == QAccessible::Client)
            walk.faults << QStringLiteral("no role: ") + Describe(a);
        // A field's or a list's own text is its value: what it is for comes from a caption it is
        // the buddy of, or from a name or description of its own.
        if (role == QAccessible::ComboBox || role == QAccessible::EditableText ||
            role == QAccessible::ScrollBar || role == QAccessible::List ||
            role == QAccessible::Table) {
            // An item that is no widget gives null here and then needs a label relation. For a
            // widget, either a name or a description set on it is enough, hence the joined
            // strings.
            const auto* widget = qobject_cast<const QWidget*>(a->object());
            const bool own =
                widget && !(widget->accessibleName() + widget->accessibleDescription()).isEmpty();
            if (!own && a->relations(QAccessible::Label).isEmpty())
                walk.faults << QStringLiteral("no caption: ") + Describe(a);
        }
    }
    // Done for controls that take no focus too, since a plain container may hold ones that do.
    for (int i = 0; i < a->childCount(); ++i) WalkTree(a->child(i), walk, seen, depth + 1);
}

Walk WalkWindow(QWidget* window) {
    Walk walk;
    QSet<QAccessibleInterface*> seen;
    WalkTree(QAccessible::queryAccessibleInterface(window), walk, seen);
    // A menu is a window of its own, shown only while it is open: its items are walked as they
    // will be read then.
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        // A std::function, because the lambda has to call itself for submenus. Items are counted
        // without asking for their focusable or invisible state, which means nothing while the
        // menu is closed.
        std::function<void(QMenu*)> walkMenu = [&](QMenu* menu) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(menu);
            if (!a) return;
            for (int i = 0; i < a->childCount(); ++i) {
                QAccessibleInterface* item = a->child(i);
                // A separator has no text to read, so it would be reported as a nameless item.
                if (!item || item->role() == QAccessible::Separator) continue;
                ++walk.focusable;
                if (item->text(QAccessible::Name).trimmed().isEmpty())
                    walk.faults << QStringLiteral("menu item with no name: ") + Describe(item);
            }
            for (QAction* action : menu->actions())
                if (action->menu()) walkMenu(action->menu());
        };
        for (QAction* action : main->menuBar()->actions())
            if (action->menu()) walkMenu(action->menu());
    }
    return walk;
}

// The walk of the next modal window of type W that trigger() opens, which is then closed.
template <class W = QWidget>
Walk WalkModal(const std::function<void()>& trigger, const std::function<void(W*)>& prepare = {}) {
    Walk walk;
    {
        // The watch has to exist before trigger(), which does not return until the window closes.
        // The inner block ends it before walk is returned, so a window that never came has already
        // failed the test by then.
        const ModalWatch watch = OnNextModal<W>([&](W* window) {
            // Runs before the walk, so that the walk sees what it brings about, such as the
            // message under a refused code.
            if (prepare) prepare(window);
            walk = WalkWindow(window);
            // Ends the dialog's exec() so that trigger() returns now; left open, the window would
            // be closed by the watch only two seconds later.
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->done(QDialog::Rejected);
            else
                window->close();
        });
        trigger();
    }
    return walk;
}

// Three solved games of 3 x 3 and a give-up, in the order played: 12.0 s, 20.0 s, a give-up,
// 19.0 s.
void StoreGames() {
    HistoryStore& store = mainForm->history->store();
    for (const std::optional<std::int64_t> ms :
         {std::optional<std::int64_t>(12'000), std::optional<std::int64_t>(20'000),
          std::optional<std::int64_t>(), std::optional<std::int64_t>(19'000)}) {
        GameRecord r;
        // The finish time is the same for all the games, so only the order of adding tells which
        // was played last.
        r.finishedAt = "2026-12-16T12:00:00.000Z";
        r.size = {3, 3};
        r.result = ms ? GameOutcome::Solved : GameOutcome::GaveUp;
        // A give-up still stores a time, 5000 ms, which must stay out of the figures: counted, it
        // would make the chart's best 0:05.0 instead of 0:12.0.
        r.timeMs = ms.value_or(5000);
        r.steps = 30;
        r.startCode = "P3300062Y";
        // A failure here returns from StoreGames alone, so callers have to ask
        // QTest::currentTestFailed() themselves.
        QVERIFY(store.Add(r) == std::nullopt);
    }
}

struct Window {
    const char* name;
    // Expects windows freshly opened by OpenFresh, and leaves the window it opened closed.
    std::function<Walk()> walk;
    bool takesFocus = true;  // the picture alone takes no focus
};

// Built at the first call and then kept, so a row's index means the same window in the data
// function and in the test. The functions read mainForm when they run, so they reach the current
// window although OpenFresh replaces it.
const QList<Window>& Windows() {
    static const QList<Window> windows = {
        {"main window, a game",
         [] {
             PlayAlmostSolved();
             return WalkWindow(mainForm);
         }},
        {"main window, no game", [] { return WalkWindow(mainForm); }},
        {"完成図",
         [] {
             // The picture is not modal: the call returns with the window up, so it is walked
             // directly and closed by hand.
             PlayAlmostSolved();
             mainForm->completeMenuClick();
             const Walk walk = WalkWindow(imageForm.get());
             imageForm->close();
             return walk;
         },
         false},
        {"ゲーム選択", [] { return WalkModal([] { mainForm->changeMenuClick(); }); }},
        {"その他設定", [] { return WalkModal([] { mainForm->SettingMenuClick(); }); }},
        {"サウンドファイル", [] { return WalkModal([] { mainForm->souneMenuClick(); }); }},
        {"追加設定", [] { return WalkModal([] { mainForm->optionsMenuClick(); }); }},
        {"ハイスコア",
         [] {
             hiScore.at(4, 3) = 57;
             bestTimes.at(4, 3) = 65'400;
             return WalkModal([] { mainForm->N2Click(); });
         }},
        {"成績",
         [] {
             StoreGames();
             StatisticsForm->ShowFor({3, 3});
             const Walk walk = WalkWindow(StatisticsForm.get());
             StatisticsForm->close();
             return walk;
         }},
        {"result",
         [] {
             return WalkModal([] { CompleteForm->Execute(RecordResult(), {true, 31, false}); });
         }},
        {"問題コードで開始", [] { return WalkModal([] { mainForm->codeStartMenuClick(); }); }},
        {"問題コードで開始, a code refused",
         [] {
             // The window type is named so that the preparing function gets a CodeDialog. The
             // refused code leaves the dialog open, and the walk covers it in that state.
             return WalkModal<CodeDialog>([] { mainForm->codeStartMenuClick(); },
                                          [](CodeDialog* d) {
                                              d->codeEdit->setText(QStringLiteral("P33XXXX"));
                                              d->okButton->click();
                                          });
         }},
        {"遊び方", [] { return WalkModal([] { mainForm->howToPlayMenuClick(); }); }},
        {"バージョン情報", [] { return WalkModal([] { mainForm->aboutMenuClick(); }); }},
        {"question: restart",
         [] {
             PlayAlmostSolved();
             return WalkModal([] { mainForm->restartMenuClick(); });
         }},
        {"question: quit during a game",
         [] {
             PlayAlmostSolved();
             return WalkModal([] { mainForm->close(); });
         }},
        {"error",
         [] {
             return WalkModal([] {
                 try {
                     // ShowCurrentException takes no argument, so it has to be called inside the
                     // catch block, while the exception is still the current one.
                     throw std::runtime_error("disk on fire");
                 } catch (...) {
                     ShowCurrentException();
                 }
             });
         }},
    };
    return windows;
}

QAccessibleInterface* Of(QObject* object) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
    // Only a warning, because QVERIFY returns without a value and cannot stand in a function that
    // returns one. Callers check for null where they need to.
    if (!a) qWarning("no accessible interface");
    return a;
}

}  // namespace

// Test functions begin with OpenFresh, and cleanup runs after each data row. The member dir_ keeps
// the temporary folder on disk for as long as the windows use it.
class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    void OpenFresh() {
        if (mainForm) {
            // The game outlives the window, so one left in play would carry over into the next
            // row; the row without a game depends on this.
            if (game.gameState() == gsPlaying) game.GiveUp();
            delete mainForm;
            mainForm = nullptr;
        }
        // Replacing dir_ removes the previous folder, so it comes after the old main window is
        // deleted. It also points dataDir at the new folder, which the loading below reads from.
        dir_ = FreshDataFolder();
        QVERIFY(dir_);
        LoadIni();
        OpenWindows(dir_->path());
        // Open gives a value only on failure, hence the negation. The history starts in the new
        // folder, so StoreGames adds to an empty store.
        QVERIFY(!mainForm->history->Open(dir_->path().toStdString()));
        // Switched off after OpenWindows, because that loads the settings and could overwrite
        // values set earlier.
        setting.BGMOn = false;
        setting.soundOn = false;
        QVERIFY(QTest::qWaitForWindowExposed(mainForm));
    }

private slots:
    // Runs after a failed test too. aRefusedCodeIsSaidWithItsLine and theChartSaysItsFigures
    // compare Japanese texts without choosing a language, so the language has to be put back.
    void cleanup() {
        if (mainForm && game.gameState() == gsPlaying) game.GiveUp();
        UseLanguage(Language::Japanese, kMedia);
    }

    void everyFocusableControlHasANameAndARole_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("row");
        // The label joins language and window, as in "English: question: restart". The row carries
        // only the index, and the test looks the function up again.
        for (const Language language : {Language::Japanese, Language::English})
            for (int i = 0; i < Windows().size(); ++i)
                QTest::newRow(qPrintable(LanguageName(language) + ": " + Windows()[i].name))
                    << static_cast<int>(language) << i;
    }

    void everyFocusableControlHasANameAndARole() {
        QFETCH(int, language);
        QFETCH(int, row);
        // Comes before OpenFresh, so that the windows are created in the language under test.
        SwitchLanguage(static_cast<Language>(language), kMedia);
        OpenFresh();
        // A failed QVERIFY inside a helper leaves only that helper; without this check the test
        // would go on with windows that may not exist.
        if (QTest::currentTestFailed()) return;
        const Walk walk = Windows()[row].walk();
        if (QTest::currentTestFailed()) return;
        // Without this, a walk that reached no control would have no faults and pass.
        QVERIFY2(walk.focusable > 0 || !Windows()[row].takesFocus,
                 "the walk found no control that takes the focus");
        QVERIFY2(walk.faults.isEmpty(), qPrintable("\n" + walk.faults.join('\n')));
    }

    // The swatches and the speed bar take their names from the captions beside them; a swatch
    // is a button a screen reader can press, and says its colour.
    void theSettingsControlsSayWhatTheySet_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("background");
        QTest::newRow("Japanese") << static_cast<int>(Language::Japanese)
                                  << QStringLiteral("移動速度") << QStringLiteral("枠線色")
                                  << QStringLiteral("背景色");
        QTest::newRow("English") << static_cast<int>(Language::English)
                                 << QStringLiteral("Slide speed") << QStringLiteral("Frame colour")
                                 << QStringLiteral("Background colour");
    }

    void theSettingsControlsSayWhatTheySet() {
        QFETCH(int, language);
        QFETCH(QString, speed);
        QFETCH(QString, line);
        QFETCH(QString, background);
        SwitchLanguage(static_cast<Language>(language), kMedia);
        OpenFresh();
        if (QTest::currentTestFailed()) return;
        // Red sits in the lowest byte, and the swatch must say #ff0000. A pure colour shows a
        // mix-up of the byte order, which would read #0000ff.
        setting.lineColor = 0x0000FF;  // red, as the stored value orders its bytes
        setting.speed = 5;
        bool clicked = false;
        {
            const ModalWatch watch = OnNextModal<Tsetting1Form>([&](Tsetting1Form* form) {
                QAccessibleInterface* bar = Of(form->speedBar);
                // A failed check here leaves only the lambda. The form then stays open until the
                // watch closes it, and clicked stays false.
                QVERIFY(bar);
                QVERIFY2(bar->text(QAccessible::Name).startsWith(speed),
                         qPrintable(bar->text(QAccessible::Name)));
                QCOMPARE(bar->role(), QAccessible::ScrollBar);
                QVERIFY(bar->valueInterface());
                QCOMPARE(bar->valueInterface()->currentValue().toInt(), 5);

                QAccessibleInterface* swatch = Of(form->lineColorPanel);
                QVERIFY(swatch);
                QVERIFY2(swatch->text(QAccessible::Name).startsWith(line),
                         qPrintable(swatch->text(QAccessible::Name)));
                QCOMPARE(swatch->role(), QAccessible::Button);
                QCOMPARE(swatch->text(QAccessible::Description), QStringLiteral("#ff0000"));
                QVERIFY(Of(form->BGColorPanel)->text(QAccessible::Name).startsWith(background));
                QVERIFY(swatch->actionInterface());
                QVERIFY(swatch->actionInterface()->actionNames().contains(
                    QAccessibleActionInterface::pressAction()));
                // Pressing it opens the colour chooser, as a click does.
                {
                    // The outer watch stopped its polling before it ran this action, so it cannot
                    // take the chooser for its own window. This one must be in place before
                    // doAction, since the chooser opens inside that call.
                    const ModalWatch chooser = OnNextModal<QColorDialog>([&](QColorDialog* w) {
                        clicked = true;
                        w->close();
                    });
                    swatch->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                }
                form->done(QDialog::Rejected);
            });
            mainForm->SettingMenuClick();
        }
        QVERIFY(clicked);
    }

    // Each row of the high-score list reads as its size, its fewest steps and its best time, and
    // a change of language with the list open reads it in the other language.
    void highScoreRowsReadAsSizeAndSteps_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("rows");
        // The first row as it must read in the other language, so each data row takes it from the
        // opposite list.
        QTest::addColumn<QString>("switched");
        // The 10 × 10 board gets a step record but no best time, so its row has to leave the time
        // out altogether.
        const QStringList japanese = {QStringLiteral("4 × 3、最小記録 57 手、ベストタイム 1:05.4"),
                                      QStringLiteral("10 × 10、最小記録 2000 手")};
        const QStringList english = {QStringLiteral("4 × 3, fewest steps 57, best time 1:05.4"),
                                     QStringLiteral("10 × 10, fewest steps 2000")};
        QTest::newRow("Japanese") << static_cast<int>(Language::Japanese) << japanese << english[0];
        QTest::newRow("English") << static_cast<int>(Language::English) << english << japanese[0];
    }

    void highScoreRowsReadAsSizeAndSteps() {
        QFETCH(int, language);
        QFETCH(QStringList, rows);
        QFETCH(QString, switched);
        SwitchLanguage(static_cast<Language>(language), kMedia);
        OpenFresh();
        if (QTest::currentTestFailed()) return;
        // The list is compared whole with two expected rows, so sizes without a record must give
        // none, and 4 × 3 must come before 10 × 10.
        hiScore.at(4, 3) = 57;
        // 65,400 ms is one minute and 5.4 seconds, read as 1:05.4.
        bestTimes.at(4, 3) = 65'400;
        hiScore.at(10, 10) = 2'000;
        // The texts are collected here and compared once the dialog has closed, since a failed
        // comparison inside the lambda would return before done() and leave the dialog open for
        // the watch.
        QStringList read;
        QString listName;
        QString firstSwitched;
        {
            const ModalWatch watch = OnNextModal<THiScoreForm>([&](THiScoreForm* form) {
                QAccessibleInterface* list = Of(form->ListBox1);
                QVERIFY(list);
                listName = list->text(QAccessible::Name);
                QAccessibleTableInterface* table = list->tableInterface();
                QVERIFY(table);
                for (int row = 0; row < table->rowCount(); ++row)
                    read << table->cellAt(row, 0)->text(QAccessible::Name);
                // Changes the language under the open dialog. The first cell is then fetched again
                // from the same table interface, which shows that the rows follow without the list
                // being reopened.
                SwitchLanguage(static_cast<Language>(language) == Language::English
                                   ? Language::Japanese
                                   : Language::English,
                               kMedia);
                firstSwitched = table->cellAt(0, 0)->text(QAccessible::Name);
                form->done(QDialog::Accepted);
            });
            mainForm->N2Click();
        }
        QCOMPARE(read, rows);
        QCOMPARE(firstSwitched, switched);
        QVERIFY(!listName.isEmpty());
    }

    // A refused code is said with the line the focus comes back to, until the code is changed;
    // the replay's speed says what it is for beside the speed chosen.
    void aRefusedCodeIsSaidWithItsLine() {
        OpenFresh();
        if (QTest::currentTestFailed()) return;
        QString said;
        QString afterEdit;
        {
            const ModalWatch watch = OnNextModal<CodeDialog>([&](CodeDialog* d) {
                d->codeEdit->setText(QStringLiteral("P33XXXX"));
                d->okButton->click();
                QVERIFY(d->messageLabel->isVisible());
                said = Of(d->codeEdit)->text(QAccessible::Description);
                QCOMPARE(said, d->messageLabel->text());
                // Typing a character is the edit that must clear the message from the line's
                // description.
                QTest::keyClick(d->codeEdit, Qt::Key_A);
                afterEdit = Of(d->codeEdit)->text(QAccessible::Description);
                d->done(QDialog::Rejected);
            });
            mainForm->codeStartMenuClick();
        }
        // The comparison inside the dialog would also hold for two empty texts, so the message
        // must be shown to say something.
        QVERIFY(!said.isEmpty());
        QVERIFY(afterEdit.isEmpty());
        StatisticsForm->ShowFor({3, 3});
        QCOMPARE(Of(StatisticsForm->speedBox)->text(QAccessible::Description),
                 QStringLiteral("再生の速さ"));
        StatisticsForm->close();
    }

    // The chart's text alternative gives the figures it draws, and follows new games and a
    // change of language.
    void theChartSaysItsFigures() {
        OpenFresh();
        if (QTest::currentTestFailed()) return;
        StoreGames();
        if (QTest::currentTestFailed()) return;
        StatisticsForm->ShowFor({3, 3});
        TStatisticsForm& form = *StatisticsForm.get();
        // This one interface is asked again after the change of language and after each SetGames,
        // so a description fixed when it was first made would fail.
        QAccessibleInterface* chart = Of(form.chart);
        QVERIFY(chart);
        QCOMPARE(chart->role(), QAccessible::Chart);
        QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("タイムのグラフ"));
        // The give-up counts among the 4 games but not the 3 solved: (12.0 + 20.0 + 19.0) / 3 =
        // 17.0. The last figure is the game added last, not the slowest.
        QCOMPARE(chart->text(QAccessible::Description),
                 QStringLiteral(
                     "表示中のゲーム 4、解いた回数 3。最速 0:12.0、平均 0:17.0、最後 0:19.0"));
        QVERIFY(!Of(form.table)->text(QAccessible::Name).isEmpty());
        SwitchLanguage(Language::English, kMedia);
        QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("Chart of times"));
        QCOMPARE(
            chart->text(QAccessible::Description),
            QStringLiteral("Games shown: 4, solved: 3. Best 0:12.0, average 0:17.0, last 0:19.0"));
        // One solved game makes best and average both 0:12.0. The last game has no time, so words
        // take the place of its figure.
        form.chart->SetGames({{12'000, std::nullopt}, {std::nullopt, std::nullopt}});
        QCOMPARE(
            chart->text(QAccessible::Description),
            QStringLiteral("Games shown: 2, solved: 1. Best 0:12.0, average 0:12.0, last gave up"));
        // With no games there is no best, average or last to give, so the description is a
        // sentence of its own.
        form.chart->SetGames({});
        QCOMPARE(chart->text(QAccessible::Description), QStringLiteral("No games yet"));
        form.close();
    }
};

// Supplies main with a QApplication and runs the private slots as tests. The class is declared in
// a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
