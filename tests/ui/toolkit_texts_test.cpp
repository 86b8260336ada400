// The toolkit's own windows and menus speak Japanese once its catalogue is installed, whatever the
// session's locale, and the game goes on in the toolkit's English where the catalogue is missing.
#include <unistd.h>
#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <cstdio>
#include <functional>
#include <memory>

#include "core/data.h"
#include "core/game.h"
#include "main_window.h"
#include "modal.h"
#include "platform/choosers.h"
#include "platform/translations.h"
#include "qt_data_folder.h"
#include "ui/help.h"
#include "ui/main.h"
#include "ui/setting1.h"
#include "ui/sound.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

void AddText(QStringList& texts, const QString& text) {
    if (!text.isEmpty()) texts << text;
}

void CollectMenu(const QMenu* menu, QStringList& texts) {
    AddText(texts, menu->title());
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        // The item, then each key name of its shortcut ("Ctrl+Z": "Ctrl", "Z").
        const QStringList parts = action->text().split(QLatin1Char('\t'));
        AddText(texts, parts.first());
        if (parts.size() > 1)
            for (const QString& key : parts[1].split(QLatin1Char('+'))) AddText(texts, key);
        if (action->menu()) CollectMenu(action->menu(), texts);
    }
}

// Every text a player can read on a window: titles, labels, buttons, tool tips, header labels,
// combo entries, the rows of its lists and tables in every column, placeholders.
QStringList VisibleTexts(QWidget* window) {
    QStringList texts;
    AddText(texts, window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (w != window && !w->isVisibleTo(window)) continue;
        AddText(texts, w->toolTip());
        if (auto* label = qobject_cast<QLabel*>(w)) AddText(texts, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) AddText(texts, button->text());
        if (auto* box = qobject_cast<QGroupBox*>(w)) AddText(texts, box->title());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) AddText(texts, edit->placeholderText());
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i) AddText(texts, combo->itemText(i));
        if (auto* header = qobject_cast<QHeaderView*>(w)) {
            for (int i = 0; i < header->count(); ++i)
                if (!header->isSectionHidden(i) && header->model())
                    AddText(texts,
                            header->model()->headerData(i, header->orientation()).toString());
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel* model = view->model();
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < model->rowCount(root); ++r)
                for (int c = 0; c < model->columnCount(root); ++c) {
                    const QModelIndex cell = model->index(r, c, root);
                    AddText(texts, cell.data(Qt::DisplayRole).toString());
                    AddText(texts, cell.data(Qt::ToolTipRole).toString());
                }
        }
    }
    return texts;
}

// The texts of the next popup menu that open() shows (by exec or by popup); the menu is closed.
void ReadNextMenu(const std::function<void()>& open, QStringList& out) {
    auto texts = std::make_shared<QStringList>();
    auto seen = std::make_shared<bool>(false);
    QObject owner;
    QTimer poll(&owner);
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [texts, seen, &poll] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        poll.stop();
        CollectMenu(menu, *texts);
        *seen = true;
        menu->close();
    });
    poll.start();
    open();
    QTRY_VERIFY2_WITH_TIMEOUT(*seen, "the context menu never came", 5000);
    out << *texts;
}

QStringList ContextMenuTexts(QWidget* target) {
    QStringList texts;
    ReadNextMenu(
        [target] {
            const QPoint at(5, 5);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &event);
        },
        texts);
    return texts;
}

// The texts of the modal window that open() shows, from every view the player can switch it to;
// the window is closed afterwards.
template <class W>
QStringList ModalTexts(const std::function<void()>& open,
                       const std::function<void(W*, QStringList&)>& read) {
    QStringList texts;
    {
        const ModalWatch watch = OnNextModal<W>([&](W* window) { read(window, texts); });
        open();
    }
    return texts;
}

// A folder to browse: a file (with a size and a type) and a folder, named in Japanese so that
// no name of ours looks like a text of the toolkit.
struct BrowseFolder {
    QTemporaryDir dir;
    QString file;
    BrowseFolder() {
        QDir(dir.path()).mkdir(QStringLiteral("音"));
        file = dir.filePath(QStringLiteral("絵.txt"));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly)) out.write("abc");
    }
};

// The file dialog as the list shows it, then in the detail view with its columns, then the menu
// of a right click on a file.
void ReadFileDialog(QFileDialog* dialog, QStringList& texts) {
    auto* tree = dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    QVERIFY(tree);
    // The model fills its rows and their types from a thread of its own.
    QTRY_VERIFY(tree->model()->rowCount(tree->rootIndex()) == 2 &&
                !tree->model()->index(0, 2, tree->rootIndex()).data().toString().isEmpty());
    texts << VisibleTexts(dialog);
    auto* detail = dialog->findChild<QToolButton*>(QStringLiteral("detailModeButton"));
    QVERIFY(detail);
    detail->click();
    QTRY_VERIFY(tree->isVisible());
    texts << VisibleTexts(dialog);
    tree->setCurrentIndex(tree->model()->index(0, 0, tree->rootIndex()));
    texts << ContextMenuTexts(tree->viewport());
}

// The colour dialog, then the line it shows while the player picks a colour from the screen.
void ReadColorDialog(QColorDialog* dialog, QStringList& texts) {
    texts << VisibleTexts(dialog);
    const QString pick = QCoreApplication::translate("QColorDialog", "&Pick Screen Color");
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == pick) button->click();
    // The picking lines give the cursor's place, which need not be the same in both runs: the
    // words around the numbers are what is compared.
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (const QString& text : VisibleTexts(dialog))
        for (QString line : text.split(QLatin1Char('\n')))
            AddText(texts, line.replace(number, "N"));
    QTest::keyClick(dialog, Qt::Key_Escape);
}

// One window or menu of the toolkit as the game opens it.
struct ToolkitWindow {
    const char* name;
    // English sources the row must find without the catalogue: proof that the reader reaches them.
    QStringList sources;
    std::function<QStringList(const BrowseFolder&)> read;
};

const QList<ToolkitWindow>& Windows() {
    static const QList<ToolkitWindow> windows = {
        {"picture file dialog (no filter of its own)",
         {"Look in:", "File &name:", "All Files (*)", "Cancel", "Computer", "Date Modified",
          "Folder", "Detail View", "&Delete"},
         [](const BrowseFolder& f) {
             return ModalTexts<QFileDialog>(
                 [&] {
                     openFileChooser()(nullptr, OpenFileRequest{f.file, QString(), QString()});
                 },
                 ReadFileDialog);
         }},
        {"sound file dialog",
         {"Files of type:", "&Open", "Name", "Size", "Type", "Parent Directory"},
         [](const BrowseFolder& f) {
             return ModalTexts<QFileDialog>(
                 [&] {
                     openFileChooser()(nullptr,
                                       OpenFileRequest{f.file, TsoundForm::kFileFilter, QString()});
                 },
                 ReadFileDialog);
         }},
        {"colour dialog",
         {"&Basic colors", "&Custom colors", "&Pick Screen Color", "&Add to Custom Colors",
          "Hu&e:", "&Red:", "Cancel", "Select Color", "Press ESC to cancel"},
         [](const BrowseFolder&) {
             return ModalTexts<QColorDialog>([] { colorChooser()(nullptr, QColor(0, 128, 0)); },
                                             ReadColorDialog);
         }},
        {"edit context menu",
         {"&Copy", "&Paste", "Select All"},
         [](const BrowseFolder& f) {
             QLineEdit edit(f.file);
             edit.show();
             edit.selectAll();
             return ContextMenuTexts(&edit);
         }},
        {"spin box context menu (the colour dialog's numbers)",
         {"&Copy", "&Step up", "Step &down"},
         [](const BrowseFolder&) {
             QSpinBox box;
             box.show();
             return ContextMenuTexts(box.findChild<QLineEdit*>());
         }},
        {"speed bar context menu",
         {"Scroll here", "Left edge", "Right edge", "Page left", "Page right", "Scroll left"},
         [](const BrowseFolder&) {
             SpeedBar bar;
             bar.show();
             return ContextMenuTexts(&bar);
         }},
        {"vertical scroll bar context menu",
         {"Scroll here", "Top", "Bottom", "Page up", "Scroll down"},
         [](const BrowseFolder&) {
             QScrollBar bar(Qt::Vertical);
             bar.show();
             return ContextMenuTexts(&bar);
         }},
    };
    return windows;
}

// Texts that are the same in Japanese, as the catalogue itself has them: not a gap in it.
const struct {
    const char* context;
    const char* source;
} kSameInJapanese[] = {
    {"QPlatformTheme", "OK"},
    {"QColorDialog", "&HTML:"},
    {"QShortcut", "Ctrl"},
};

// What is the player's, not the toolkit's: the folder's path and names, the home folder, and
// the game's own filter entries.
QSet<QString> PlayersTexts(const BrowseFolder& f) {
    QSet<QString> texts{f.dir.path(), QDir::homePath(), QFileInfo(QDir::homePath()).fileName(),
                        QStringLiteral("/")};
    for (const QString& name :
         QDir(f.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
        texts << name;
    for (const QString& entry : TsoundForm::kFileFilter.split(QStringLiteral(";;"))) texts << entry;
    return texts;
}

// A word of the toolkit; a single character is a key's cap ("Z" of Ctrl+Z), not a word.
bool IsWord(const QString& text) {
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return text.size() > 1 && text.contains(latin);
}

// Everything written on stderr while it lives.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        if (file_.open()) dup2(file_.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { Restore(); }
    QString Text() {
        Restore();
        file_.seek(0);
        return QString::fromUtf8(file_.readAll());
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

}  // namespace

class ToolkitTextsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

private slots:
    void initTestCase() {
        // CTest runs this as on an English desktop (LANG=en_US.UTF-8): the toolkit's own
        // formats are then English, and the catalogue must win over them.
        dir_ = FreshDataFolder();
        QVERIFY(dir_);
        OpenWindows(dir_->path());
    }

    void cleanup() { RemoveToolkitTranslations(); }

    void everyToolkitTextIsJapanese_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < Windows().size(); ++i) QTest::newRow(Windows()[i].name) << i;
    }

    // Each text the window shows with the catalogue must differ from every text the same window
    // shows without it, unless it is the player's own or the catalogue says it stays.
    void everyToolkitTextIsJapanese() {
        QFETCH(int, row);
        const ToolkitWindow& window = Windows()[row];
        const BrowseFolder folder;
        QVERIFY(folder.dir.isValid());

        RemoveToolkitTranslations();
        const QStringList english = window.read(folder);
        for (const QString& source : window.sources)
            QVERIFY2(english.contains(source),
                     qPrintable("not read without the catalogue: " + source));

        QVERIFY(InstallToolkitTranslations());
        const QStringList japanese = window.read(folder);
        QVERIFY(!japanese.isEmpty());

        QTranslator catalogue;
        QVERIFY(catalogue.load(QStringLiteral("qtbase_ja"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QSet<QString> allowed = PlayersTexts(folder);
        for (const auto& same : kSameInJapanese) {
            QCOMPARE(catalogue.translate(same.context, same.source),
                     QString::fromUtf8(same.source));
            allowed << QString::fromUtf8(same.source);
        }
        const QSet<QString> untranslated(english.begin(), english.end());
        QStringList english_left;
        for (const QString& text : japanese)
            if (IsWord(text) && untranslated.contains(text) && !allowed.contains(text))
                english_left << text;
        english_left.removeDuplicates();
        QVERIFY2(english_left.isEmpty(), qPrintable("still English: " + english_left.join(" | ")));
    }

    // The game's own captions and filters are not the toolkit's to translate.
    void theGamesOwnFiltersStayAsTheyAre() {
        QVERIFY(InstallToolkitTranslations());
        const BrowseFolder folder;
        const QStringList texts = ModalTexts<QFileDialog>(
            [&] {
                openFileChooser()(nullptr,
                                  OpenFileRequest{folder.file, TsoundForm::kFileFilter, QString()});
            },
            [](QFileDialog* d, QStringList& t) {
                if (auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                    for (int i = 0; i < types->count(); ++i) t << types->itemText(i);
            });
        QCOMPARE(texts, TsoundForm::kFileFilter.split(QStringLiteral(";;")));
    }

    // Hidden catalogue: one line on stderr, the toolkit's English and locale as they were, and
    // a game that starts and plays.
    void aMissingCatalogueIsSaidOnceAndChangesNothing() {
        const QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const QLocale before;
        StderrCapture capture;
        QVERIFY(!InstallToolkitTranslations(empty.path()));
        const QString said = capture.Text();
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        QVERIFY(said.startsWith(QStringLiteral("Plavendo: ")));
        QVERIFY(said.contains(empty.path()));
        QCOMPARE(QLocale(), before);
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"),
                 QStringLiteral("Folder"));

        setting.NX = 3;
        setting.NY = 3;
        setting.BGMOn = false;
        setting.soundOn = false;
        mainForm->startMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
        const int before_steps = game.steps();
        Click(game.emptyPos().x == 1 ? 2 : game.emptyPos().x - 1, game.emptyPos().y);
        QCOMPARE(game.steps(), before_steps + 1);
        mainForm->giveUpmenuClick();
        QCOMPARE(game.gameState(), gsIdle);
    }
};

QTEST_MAIN(ToolkitTextsTest)
#include "toolkit_texts_test.moc"
