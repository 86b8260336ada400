// The ヘルプ menu: at the right end of the menu bar, its two windows modal, in Japanese, with the
// build's version, and closed by OK and by Esc.
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "main_window.h"
#include "modal.h"
#include "qt_data_folder.h"
#include "ui/help.h"
#include "ui/main.h"

using namespace plavendo;
using namespace plavendo::test_support;

class HelpTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    // Opens the item's window from the menu, checks it, closes it as close() does, and says
    // whether it closed (rather than being closed by the watch).
    bool OpenAndClose(QAction* item, const QString& caption, const QStringList& says,
                      const std::function<void(HelpDialog*)>& close) {
        bool checked = false;
        const ModalWatch watch = OnNextModal<HelpDialog>([&](HelpDialog* d) {
            QCOMPARE(d->windowTitle(), caption);
            QVERIFY(d->isModal());
            for (const QString& text : says)
                QVERIFY2(d->textLabel->text().contains(text), qPrintable(text));
            checked = true;
            close(d);
        });
        item->trigger();
        return checked && !watch->forced;
    }

private slots:
    void initTestCase() {
        dir_ = FreshDataFolder();
        QVERIFY(dir_);
        OpenWindows(dir_->path());
    }

    void theHelpMenuIsTheLastOfTheBar() {
        const QList<QAction*> bar = mainForm->menuBar()->actions();
        QCOMPARE(bar.last(), mainForm->helpMenu->menuAction());
        QCOMPARE(mainForm->helpMenu->title(), QStringLiteral("ヘルプ"));
        QCOMPARE(mainForm->helpMenu->actions(),
                 (QList<QAction*>{mainForm->howToPlayMenu, mainForm->aboutMenu}));
        QCOMPARE(mainForm->howToPlayMenu->text(), QStringLiteral("遊び方"));
        QCOMPARE(mainForm->aboutMenu->text(), QStringLiteral("バージョン情報"));
    }

    void eachWindowClosesOnOkAndOnEsc_data() {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("OK") << false;
        QTest::newRow("Esc") << true;
    }

    void eachWindowClosesOnOkAndOnEsc() {
        QFETCH(bool, byEsc);
        const auto close = [byEsc](HelpDialog* d) {
            if (byEsc) {
                QTest::keyClick(d, Qt::Key_Escape);
            } else {
                QPushButton* ok = d->buttons->button(QDialogButtonBox::Ok);
                QVERIFY(ok && ok->isDefault());
                QTest::mouseClick(ok, Qt::LeftButton);
            }
        };
        QVERIFY(OpenAndClose(
            mainForm->howToPlayMenu, QStringLiteral("遊び方"),
            {QStringLiteral("矢印キー"), QStringLiteral("Ctrl+Z"), QStringLiteral("ヒント"),
             QStringLiteral("追加設定"), QStringLiteral("数字の色"), QStringLiteral("score.dat"),
             QString::fromStdString(dataDir).toHtmlEscaped()},
            close));
        QVERIFY(OpenAndClose(
            mainForm->aboutMenu, QStringLiteral("バージョン情報"),
            {QStringLiteral("Plavendo " PLAVENDO_EXPECTED_VERSION), QStringLiteral("MIT"),
             QStringLiteral("花.bmp"), QStringLiteral("bgm.mid"), QStringLiteral("fanfare.wav")},
            close));
    }

    // Reachable in a game too: help must not wait for the game to end.
    void theMenuIsOpenDuringPlay() {
        setting.BGMOn = false;
        setting.soundOn = false;
        mainForm->startMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(mainForm->helpMenu->menuAction()->isEnabled());
        QVERIFY(mainForm->howToPlayMenu->isEnabled());
        mainForm->giveUpmenuClick();
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
