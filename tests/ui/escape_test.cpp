// Esc against each window of the game: it closes every window that has a close box, doing what
// the close box does, and a window whose way out is a button of its own (サウンドファイル's
// キャンセル) or a click (完成図). The windows that only their OK closes stay open. Whatever Esc
// does is what the window system's close does: the same window closed or left open, the same
// settings in memory and on disk.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>
#include <optional>

#include "core/data.h"
#include "core/formats.h"
#include "core/game.h"
#include "core/startup.h"
#include "dialogs.h"
#include "modal.h"
#include "ui/app.h"
#include "ui/code_dialog.h"
#include "ui/complete.h"
#include "ui/hiscore.h"
#include "ui/image.h"
#include "ui/main.h"
#include "ui/setting1.h"
#include "ui/setting2.h"
#include "ui/sound.h"

using namespace plavendo;
using namespace plavendo::test_support;
namespace fs = std::filesystem;

namespace {

enum class CloseBy { Escape, WindowSystem };

// Esc, or what a close box (the window manager's close) asks of the window.
void Close(QWidget* window, CloseBy by) {
    if (by == CloseBy::Escape) {
        QWidget* focus = window->focusWidget();
        QTest::keyClick(focus ? focus : window, Qt::Key_Escape);
    } else {
        // As the window system's close box asks: the platform window's close, a spontaneous
        // close event.
        window->windowHandle()->close();
    }
}

// A window of the game: how it opens and what it is; `change` makes the edit a cancel would
// throw away.
struct Window {
    const char* name;
    bool closes;  // by Esc and by the window system
    std::function<QWidget*()> window;
    std::function<void()> open;  // a modal window's returns once the window has closed
    std::function<void()> change;
    bool modal = true;
};

// What a close may change: the settings in memory and in their file.
struct Outcome {
    bool open = false;
    SettingBytes inMemory{};
    FileStamp file;
    std::optional<Position> code;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

}  // namespace

class EscapeTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::optional<Position> code_;

    fs::path SettingFile() const { return fs::path(dataDir) / kSettingFileName; }

    std::vector<Window> Windows() {
        std::vector<Window> windows;
        windows.push_back({"その他設定", true, [] { return setting1Form.get(); },
                           [] { setting1Form->Execute(); },
                           [] {
                               setting1Form->SoundChk->click();
                               setting1Form->speedBar->setValue(setting.speed + 1);
                           }});
        windows.push_back({"ゲーム選択", true, [] { return Setting2Form.get(); },
                           [] { Setting2Form->Execute(); },
                           [] { Setting2Form->NXCombo->setCurrentIndex(4); }});
        windows.push_back({"サウンドファイル", true, [] { return soundForm.get(); },
                           [] { soundForm->Execute(); },
                           [] { soundForm->BGMEdit->setText(QStringLiteral("elsewhere.mid")); }});
        windows.push_back({"完成図", true, [] { return imageForm.get(); },
                           [] { imageForm->ShowPicture(); }, [] {}, false});
        windows.push_back({"問題コード", true, [] { return QApplication::activeModalWidget(); },
                           [this] { code_ = AskPuzzleCode(mainForm); },
                           [] {
                               auto* d =
                                   qobject_cast<CodeDialog*>(QApplication::activeModalWidget());
                               if (d) d->codeEdit->setText(QStringLiteral("3x3-12345678"));
                           }});
        windows.push_back({"完成！！！", false, [] { return CompleteForm.get(); },
                           [] {
                               GameResult result;
                               result.size = {3, 3};
                               result.steps = 20;
                               result.assisted = true;  // records nothing
                               CompleteForm->Execute(result);
                           },
                           [] {}});
        windows.push_back({"ハイスコア", false, [] { return HiScoreForm.get(); },
                           [] { HiScoreForm->Execute(); }, [] {}});
        return windows;
    }

    Outcome Close(const Window& w, CloseBy by) {
        code_.reset();
        Outcome outcome;
        const auto act = [&] {
            QWidget* window = w.window();
            if (!window) return;
            w.change();
            ::Close(window, by);
            outcome.open = window->isVisible();
        };
        if (!w.modal) {
            w.open();
            QWidget* window = w.window();
            if (!QTest::qWaitForWindowExposed(window)) return outcome;
            act();
            window->hide();
        } else {
            const ModalWatch watch([](QWidget*) { return true; }, [&](QWidget*) { act(); },
                                   ModalWatch::Times::Next, std::chrono::milliseconds(0),
                                   std::source_location::current());
            w.open();
        }
        outcome.inMemory = EncodeSetting(setting);
        outcome.file = StampOf(SettingFile());
        outcome.code = code_;
        return outcome;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        dataDir = dir_.path().toStdString();
        LoadSetting();
        LoadHiScore();
        CreateForms();
        mainForm->sleep = [](int) {};
        setting.numPanel = true;
        setting.shuffle = false;
        MakePanels();
        mainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainForm));
    }

    void escapeDoesWhatTheWindowSystemsCloseDoes_data() {
        QTest::addColumn<int>("row");
        const std::vector<Window> windows = Windows();
        for (int row = 0; row < int(windows.size()); ++row) QTest::newRow(windows[row].name) << row;
    }

    // Esc and the window system's close, one after the other: each closes the window or leaves
    // it open as the table says, and changes nothing that the window shows.
    void escapeDoesWhatTheWindowSystemsCloseDoes() {
        QFETCH(int, row);
        const Window w = Windows()[row];
        const SettingBytes before = EncodeSetting(setting);
        const FileStamp file = StampOf(SettingFile());
        const Outcome byEscape = Close(w, CloseBy::Escape);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(byEscape.open, !w.closes);
        // A window with no close box has no close of the window system's to compare with.
        if (w.closes) {
            const Outcome byWindowSystem = Close(w, CloseBy::WindowSystem);
            if (QTest::currentTestFailed()) return;
            QVERIFY(byEscape == byWindowSystem);
        }
        QVERIFY(byEscape.inMemory == before);
        QVERIFY(byEscape.file == file);
        QVERIFY(!byEscape.code);
    }
};

QTEST_MAIN(EscapeTest)
#include "escape_test.moc"
