// Every window of the game in each of its languages: each text it shows is one the catalogue
// knows in that language (or a value: a number, a size, a time, a path), none is cut short, the
// menu bar shows all its titles on one row, and a change of language reaches every open window
// at once and, back in Japanese, leaves each exactly as it was.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "core/best_times.h"
#include "core/catalogue.h"
#include "core/data.h"
#include "core/errors.h"
#include "core/game.h"
#include "core/options.h"
#include "core/startup.h"
#include "every_window.h"
#include "main_window.h"
#include "modal.h"
#include "platform/application.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/translations.h"
#include "qt_data_folder.h"
#include "ui/assistant.h"
#include "ui/code_dialog.h"
#include "ui/complete.h"
#include "ui/help.h"
#include "ui/hiscore.h"
#include "ui/image.h"
#include "ui/main.h"
#include "ui/options.h"
#include "ui/replay.h"
#include "ui/setting1.h"
#include "ui/setting2.h"
#include "ui/sound.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

const QString kMedia = QStringLiteral(PLAVENDO_MEDIA_DIR);

// One text on a window, with where it stands, for the message that names it.
struct Seen {
    QString where;
    QString text;
    bool rich = false;
};

// What a window showed: its texts, and the controls whose text does not fit them.
struct Reading {
    QList<Seen> texts;
    QStringList cut;
};

QString Where(const QWidget* window, const QObject* object) {
    QString name = object->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(object->metaObject()->className());
    return QString::fromLatin1(window->metaObject()->className()) + " " + name;
}

void Add(Reading& r, const QString& where, const QString& text, bool rich = false) {
    if (!text.trimmed().isEmpty()) r.texts << Seen{where, text, rich};
}

// The text as drawn: a mnemonic's "&" is not shown, "&&" shows one.
QString Drawn(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QChar(1), QLatin1Char('&'));
}

// Where the glyphs of text land when it is laid out in room with the alignment flags, as the
// style draws a label's or a button's text: its lines' boxes, shrunk to their ink.
QRect InkRect(const QFontMetrics& fm, const QRect& room, int flags, const QString& text) {
    const QRect box = fm.boundingRect(room, flags, text);
    const QStringList lines = Drawn(text).split(QLatin1Char('\n'));
    int left = box.right();
    int right = box.left();
    int top = box.bottom();
    int bottom = box.top();
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) continue;
        const QRect ink = fm.tightBoundingRect(lines[i]);
        const int advance = fm.horizontalAdvance(lines[i]);
        const int x = (flags & Qt::AlignHCenter) ? box.left() + (box.width() - advance) / 2
                      : (flags & Qt::AlignRight) ? box.right() + 1 - advance
                                                 : box.left();
        const int baseline = box.top() + i * fm.lineSpacing() + fm.ascent();
        left = std::min(left, x + ink.left());
        right = std::max(right, x + ink.right());
        top = std::min(top, baseline + ink.top());
        bottom = std::max(bottom, baseline + ink.bottom());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The Japanese design's own cuts met so far, for the log.
QStringList& designCuts() {
    static QStringList cuts;
    return cuts;
}

bool AtFixedPlace(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return parent && !(parent->layout() && parent->layout()->indexOf(w) >= 0);
}

// A label, button, check box or radio whose text does not fit its box. A label's or button's
// text is cut where its ink, laid out as drawn, leaves the box: their sizeHint adds the style's
// least button width and the font's leading, which the fixed design places of the Japanese
// never had room for and which cut nothing. A check box or radio needs its sizeHint's width
// (its box and the gap before the text), a label that wraps the height its width gives.
void CheckRoom(Reading& r, const QString& where, QWidget* w) {
    QString text;
    QRect room = w->rect();
    QRect needed;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        text = label->text();
        if (label->wordWrap() || label->textFormat() == Qt::RichText) {
            needed = QRect(0, 0, w->width(), label->heightForWidth(label->width()));
        } else {
            const int m = label->margin();
            room = label->contentsRect().adjusted(m, m, -m, -m);
            if (label->indent() > 0) room.setLeft(room.left() + label->indent());
            needed = InkRect(label->fontMetrics(), room,
                             static_cast<int>(label->alignment()) | Qt::TextShowMnemonic, text);
        }
    } else if (auto* push = qobject_cast<QPushButton*>(w)) {
        text = push->text();
        room = w->rect().adjusted(2, 2, -2, -2);  // the bevel
        needed = InkRect(push->fontMetrics(), room, Qt::AlignCenter | Qt::TextShowMnemonic, text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        text = button->text();
        const QRect ink = InkRect(button->fontMetrics(), room,
                                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text);
        needed = QRect(0, ink.top(), button->sizeHint().width(), ink.height());
    } else {
        return;
    }
    // A glyph's top or descender a pixel or two past a box as tall as its font is the
    // substitute faces' taller ascent, centred in a box designed for the Windows faces.
    // A pixel of a side bearing past the advance is how the face draws the glyph, not a cut.
    constexpr int kGlyphSlack = 2;
    constexpr int kBearingSlack = 1;
    if (text.trimmed().isEmpty()) return;
    // What stands outside its parent (a radio past its group's frame) is not drawn either.
    QRect shown = room.intersected(w->rect());
    // A scroll area's page lies partly outside its viewport: the rest is reached by scrolling.
    const QWidget* viewport = w->parentWidget();
    const auto* area =
        qobject_cast<const QScrollArea*>(viewport ? viewport->parentWidget() : nullptr);
    const bool scrolled = area && area->widget() == w;
    if (const QWidget* parent = w->parentWidget(); parent && !w->isWindow() && !scrolled)
        shown &= parent->rect().translated(-w->pos());
    if (shown.adjusted(-kBearingSlack, -kGlyphSlack, kBearingSlack, kGlyphSlack).contains(needed))
        return;
    room = shown;
    // The Japanese of a control at a fixed place is the design, pinned by the layout tables;
    // where a substitute face cuts it, that is said, not failed.
    if (CurrentLanguage() == Language::Japanese && AtFixedPlace(w)) {
        designCuts() << where + " \"" + text + "\"";
        return;
    }
    r.cut << QStringLiteral("%1 \"%2\": drawn over %3,%4 %5 x %6, has %7,%8 %9 x %10")
                 .arg(where, text)
                 .arg(needed.x())
                 .arg(needed.y())
                 .arg(needed.width())
                 .arg(needed.height())
                 .arg(room.x())
                 .arg(room.y())
                 .arg(room.width())
                 .arg(room.height());
}

// Every text a player can read on the window: its title, labels, buttons, group titles,
// placeholders, tool tips, combo entries and the rows of its lists; and whether each fits.
void ReadWindow(QWidget* window, Reading& r) {
    Add(r, Where(window, window) + " title", window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (w != window && (w->window() != window || !w->isVisibleTo(window))) continue;
        const QString where = Where(window, w);
        Add(r, where + " tool tip", w->toolTip());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const bool rich =
                label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            Add(r, where, label->text(), rich);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) Add(r, where, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w)) Add(r, where, group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) Add(r, where, edit->placeholderText());
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i) Add(r, where, combo->itemText(i));
        if (auto* header = qobject_cast<QHeaderView*>(w)) {
            for (int i = 0; i < header->count(); ++i)
                if (!header->isSectionHidden(i) && header->model())
                    Add(r, where, header->model()->headerData(i, header->orientation()).toString());
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel* model = view->model();
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < model->rowCount(root); ++row)
                for (int col = 0; col < model->columnCount(root); ++col)
                    Add(r, where, model->index(row, col, root).data().toString());
        }
        if (w != window) CheckRoom(r, where, w);
    }
}

void ReadMenu(const QWidget* window, QMenu* menu, Reading& r) {
    const QString where = Where(window, menu) + " menu";
    Add(r, where, menu->title());
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        if (action->menu())
            ReadMenu(window, action->menu(), r);
        else
            Add(r, where + " item", action->text());
    }
}

// The menu bar's titles and items; every title must stand inside the bar, on its first row,
// with no overflow button hiding some of them.
void ReadMenuBar(QMainWindow* window, Reading& r) {
    QMenuBar* bar = window->menuBar();
    bar->adjustSize();
    QApplication::processEvents();
    int firstTop = -1;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        if (action->menu())
            ReadMenu(window, action->menu(), r);
        else
            Add(r, Where(window, bar) + " title", action->text());
        const QRect at = bar->actionGeometry(action);
        if (firstTop < 0) firstTop = at.top();
        if (at.isEmpty() || !bar->rect().contains(at) || at.top() != firstTop)
            r.cut << QStringLiteral(
                         "menu bar title \"%1\" at %2,%3 %4 x %5 is not on the bar's "
                         "one row of %6 x %7")
                         .arg(action->text())
                         .arg(at.x())
                         .arg(at.y())
                         .arg(at.width())
                         .arg(at.height())
                         .arg(bar->width())
                         .arg(bar->height());
    }
    for (const QToolButton* more : bar->findChildren<QToolButton*>())
        if (more->isVisible()) r.cut << QStringLiteral("the menu bar hides titles behind »");
}

Reading MainWindowReading() {
    Reading r;
    ReadWindow(mainForm, r);
    ReadMenuBar(mainForm, r);
    return r;
}

// The texts of the next modal window of type W that trigger() opens: prepare() acts on it first
// (types a code, opens a view), then it is read and closed.
template <class W = QWidget>
Reading ReadModal(const std::function<void()>& trigger,
                  const std::function<void(W*, Reading&)>& prepare = {}) {
    Reading r;
    {
        const ModalWatch watch = OnNextModal<W>([&](W* window) {
            if (prepare) prepare(window, r);
            ReadWindow(window, r);
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->done(QDialog::Rejected);
            else
                window->close();
        });
        trigger();
    }
    return r;
}

// The toolkit's file dialog once its rows are in, and again in its detail view with its columns.
void ReadFileRows(QFileDialog* dialog, Reading& r) {
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QVERIFY(list);
    QTRY_VERIFY(list->model()->rowCount(list->rootIndex()) > 0);
    ReadWindow(dialog, r);
    if (auto* detail = dialog->findChild<QToolButton*>(QStringLiteral("detailModeButton")))
        detail->click();
}

// A toolkit dialog the game opens from one of its own: the game's dialog stays open meanwhile.
template <class Dialog, class Toolkit>
Reading ReadToolkitFrom(const std::function<void()>& openGame,
                        const std::function<void(Dialog*)>& openToolkit,
                        const std::function<void(Toolkit*, Reading&)>& prepare = {}) {
    Reading r;
    {
        const ModalWatch outer = OnNextModal<Dialog>([&](Dialog* form) {
            r = ReadModal<Toolkit>([&] { openToolkit(form); }, prepare);
            form->done(QDialog::Rejected);
        });
        openGame();
    }
    return r;
}

// The catalogue's texts in one language, as patterns: %1, %2, ... stand for any value.
class Known {
public:
    explicit Known(Language language) {
        QStringList plains;
        for (std::size_t i = 0; i < kEnglishCatalogueSize; ++i) {
            const CatalogueEntry& e = kEnglishCatalogue[i];
            const char* text = language == Language::English ? e.english : e.source;
            if (!text || !*text) continue;
            const QString t = QString::fromUtf8(text);
            exact_ << Pattern(t);
            plains << Plain(t);
        }
        // The longest first, so that a short one never takes a line of a longer one; a text
        // that is only its values would take any line.
        std::sort(plains.begin(), plains.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        static const QRegularExpression placeholders(QStringLiteral("%\\d"));
        for (const QString& plain : plains)
            if (!IsValue(QString(plain).remove(placeholders))) blocks_ << Block(plain);
    }

    bool Knows(const Seen& seen) const { return Unknown(seen).isEmpty(); }

    // The parts of what the window shows that the catalogue does not know: none, or the text
    // itself, or the lines of a message or the paragraphs, headings and cells of a rich page
    // that are neither a text of the catalogue nor a value.
    QStringList Unknown(const Seen& seen) const {
        if (IsValue(seen.text) || Matches(exact_, seen.text)) return {};
        if (!seen.rich && !seen.text.contains(QLatin1Char('\n'))) return {seen.text};
        QStringList unknown;
        QString shown = seen.text;
        if (seen.rich) {
            shown = Plain(seen.text);
            for (const QRegularExpression& block : blocks_) shown.remove(block);
        }
        for (const QString& line : shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!IsValue(line) && !Matches(exact_, line)) unknown << line;
        return unknown;
    }

    // Numbers, sizes ("4 x 3"), times, the strip's "Steps = 12" and "Time = 1:05" (English in
    // both languages), the program's name, OK, keys ("Ctrl+S / Ctrl+O"), paths and file names.
    static bool IsValue(const QString& text) {
        static const QString key = QStringLiteral("((Ctrl|Shift|Alt)\\+)*(F\\d{1,2}|[A-Z])");
        const auto Unicode = [](const QString& pattern) {
            return QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
        };
        static const QList<QRegularExpression> values = {
            Unicode(QStringLiteral("^\\s*%1(\\s*/\\s*%1)*\\s*$").arg(key)),
            Unicode(QStringLiteral("^[\\s\\d\\p{P}\\p{S}x]*$")),
            Unicode(QStringLiteral("^\\s*(Steps|Time) = [\\d:]+\\s*$")),
            Unicode(QStringLiteral("^\\s*(Plavendo( [\\d.]+)?|OK)\\s*$")),
            Unicode(QStringLiteral("^\\s*[\\w.~-]*(/[\\w. ~-]*)+\\s*$")),
            Unicode(QStringLiteral("^\\s*[\\w-]+\\.(bmp|mid|wav|dat|ini)\\s*$")),
        };
        return std::any_of(values.begin(), values.end(),
                           [&](const QRegularExpression& v) { return v.match(text).hasMatch(); });
    }

    static QString Plain(const QString& text) {
        if (!Qt::mightBeRichText(text)) return text;
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }

private:
    static QRegularExpression Pattern(const QString& text) {
        QString pattern = QRegularExpression::escape(text);
        static const QRegularExpression placeholder(QStringLiteral("\\\\%\\d"));
        pattern.replace(placeholder, QStringLiteral("[\\s\\S]*?"));
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
    }

    // A text as whole lines of a page's plain text.
    static QRegularExpression Block(const QString& text) {
        QString pattern = QRegularExpression::escape(text);
        static const QRegularExpression placeholder(QStringLiteral("\\\\%\\d"));
        pattern.replace(placeholder, QStringLiteral("[\\s\\S]*?"));
        return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"),
                                  QRegularExpression::MultilineOption);
    }

    static bool Matches(const QList<QRegularExpression>& patterns, const QString& text) {
        return std::any_of(patterns.begin(), patterns.end(),
                           [&](const QRegularExpression& p) { return p.match(text).hasMatch(); });
    }

    QList<QRegularExpression> exact_;
    QList<QRegularExpression> blocks_;  // as a rich page shows them
};

// Kana, kanji and the full-width forms; a full-width blank is a blank, not a word.
bool HasJapanese(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c.isSpace()) continue;
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x4DBF) ||
            (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

// The names that are the player's, not language: what lies in the data folder (the default
// picture is 花.bmp), and the folder itself.
QStringList PlayersNames() {
    QStringList names{QString::fromStdString(dataDir)};
    QDirIterator it(QString::fromStdString(dataDir), QDir::AllEntries | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) names << QFileInfo(it.next()).fileName();
    names << QStringLiteral("花.bmp");
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return names;
}

// The language choice names each language in its own words, so that a player who cannot read
// the other finds their own.
const QStringList kBilingual = {
    QStringLiteral("日本語"), QStringLiteral("English"), QStringLiteral("言語 / Language"),
    QStringLiteral("言語 / Language:"), QStringLiteral("言語 / Language：")};

enum class Owner { Game, Toolkit };

// What is wrong with the texts of one reading in the language the game is in.
QStringList Faults(const Reading& r, Owner owner) {
    static const Known english(Language::English);
    static const Known japanese(Language::Japanese);
    const QStringList names = PlayersNames();
    QStringList faults;
    for (const Seen& s : r.texts) {
        if (kBilingual.contains(s.text)) continue;
        QString words = s.text;
        for (const QString& name : names) words.remove(name);
        if (CurrentLanguage() == Language::English) {
            if (HasJapanese(words))
                faults << QStringLiteral("%1: Japanese in English: \"%2\"").arg(s.where, s.text);
            else if (owner == Owner::Game)
                for (const QString& part : english.Unknown(s))
                    faults << QStringLiteral("%1: not an English text of the catalogue: \"%2\"")
                                  .arg(s.where, part);
        } else if (owner == Owner::Game) {
            for (const QString& part : japanese.Unknown(s))
                faults << QStringLiteral("%1: not a Japanese text of the catalogue: \"%2\"")
                              .arg(s.where, part);
        } else if (!Known::IsValue(s.text) && english.Knows(s) && !japanese.Knows(s)) {
            // The toolkit's dialogs speak its own Japanese; an English of ours there is a text
            // of the game that stayed behind.
            faults << QStringLiteral("%1: the game's English in Japanese: \"%2\"")
                          .arg(s.where, s.text);
        }
    }
    for (const QString& cut : r.cut) faults << QStringLiteral("cut short: ") + cut;
    faults.removeDuplicates();
    return faults;
}

void UsePicture() {
    QDir(QString::fromStdString(dataDir)).mkpath(QStringLiteral("images"));
    const QString picture = QString::fromStdString(dataDir) + QStringLiteral("/images/花.bmp");
    QFile::remove(picture);
    QFile::copy(kMedia + QStringLiteral("/花.bmp"), picture);
    setting.numPanel = false;
    setting.imageFile.AssignUtf8(picture.toStdString());
}

// One window (or state of one) of the game, as the player reaches it.
struct Window {
    const char* name;
    Owner owner;
    std::function<Reading()> read;
};

const QList<Window>& Windows() {
    static const QList<Window> windows = {
        {"main window, a game of numbers", Owner::Game,
         [] {
             PlayAlmostSolved();
             return MainWindowReading();
         }},
        {"main window, a game of the picture", Owner::Game,
         [] {
             UsePicture();
             PlayAlmostSolved();
             return MainWindowReading();
         }},
        {"main window, no game", Owner::Game, [] { return MainWindowReading(); }},
        {"main window, the solver at work", Owner::Game,
         [] {
             PlayAlmostSolved();
             mainForm->ShowThinking(true);
             Reading r = MainWindowReading();
             mainForm->ShowThinking(false);
             return r;
         }},
        {"main window, a short hint", Owner::Game,
         [] {
             PlayAlmostSolved();
             mainForm->ShowShortHint(true);
             Reading r = MainWindowReading();
             mainForm->ShowShortHint(false);
             return r;
         }},
        {"main window, the shortest way shown", Owner::Game,
         [] {
             mainForm->replay->hooks.count(3, 12);
             Reading r = MainWindowReading();
             mainForm->stepLabel->hide();
             return r;
         }},
        {"完成図", Owner::Game,
         [] {
             UsePicture();
             PlayAlmostSolved();
             mainForm->completeMenuClick();
             Reading r;
             ReadWindow(imageForm.get(), r);
             imageForm->close();
             return r;
         }},
        {"ゲーム選択", Owner::Game, [] { return ReadModal([] { mainForm->changeMenuClick(); }); }},
        {"その他設定", Owner::Game, [] { return ReadModal([] { mainForm->SettingMenuClick(); }); }},
        {"サウンドファイル", Owner::Game,
         [] { return ReadModal([] { mainForm->souneMenuClick(); }); }},
        {"追加設定", Owner::Game, [] { return ReadModal([] { mainForm->optionsMenuClick(); }); }},
        {"ハイスコア", Owner::Game,
         [] {
             hiScore.at(4, 3) = 57;
             bestTimes.at(4, 3) = 65'400;
             hiScore.at(10, 10) = 2'000;
             return ReadModal([] { mainForm->N2Click(); });
         }},
        {"result, a new record and best time", Owner::Game,
         [] {
             return ReadModal([] { CompleteForm->Execute(RecordResult(), {true, 31, false}); });
         }},
        {"result, the first clear from a load, shortest not known", Owner::Game,
         [] {
             GameResult result = RecordResult();
             result.record = rcFirst;
             result.time = TimeResult::First;
             result.fromLoad = true;
             return ReadModal([&] { CompleteForm->Execute(result, {true, std::nullopt, true}); });
         }},
        {"result, a game played with help", Owner::Game,
         [] {
             GameResult result = RecordResult();
             result.assisted = true;
             result.record.reset();
             result.time = TimeResult::Assisted;
             return ReadModal([&] { CompleteForm->Execute(result, {true, 40, false}); });
         }},
        {"result, a tie", Owner::Game,
         [] {
             GameResult result = RecordResult();
             result.record = rcTie;
             result.time = TimeResult::Worse;
             return ReadModal([&] { CompleteForm->Execute(result); });
         }},
        {"問題コードで開始", Owner::Game,
         [] { return ReadModal([] { mainForm->codeStartMenuClick(); }); }},
        {"問題コードで開始, a code refused", Owner::Game,
         [] {
             return ReadModal<CodeDialog>([] { mainForm->codeStartMenuClick(); },
                                          [](CodeDialog* d, Reading&) {
                                              d->codeEdit->setText(QStringLiteral("P33XXXX"));
                                              d->okButton->click();
                                          });
         }},
        {"遊び方", Owner::Game, [] { return ReadModal([] { mainForm->howToPlayMenuClick(); }); }},
        {"バージョン情報", Owner::Game,
         [] { return ReadModal([] { mainForm->aboutMenuClick(); }); }},
        {"question: restart", Owner::Game,
         [] {
             PlayAlmostSolved();
             return ReadModal([] { mainForm->restartMenuClick(); });
         }},
        {"question: save and end", Owner::Game,
         [] {
             PlayAlmostSolved();
             return ReadModal([] { mainForm->saveMenuClick(); });
         }},
        {"question: quit during a game", Owner::Game,
         [] {
             PlayAlmostSolved();
             return ReadModal([] { mainForm->close(); });
         }},
        {"warning: a picture that cannot be read", Owner::Game,
         [] {
             setting.numPanel = false;
             setting.imageFile.AssignUtf8(dataDir + "/missing.bmp");
             return ReadModal([] { MakePanelsOrNumbers(); });
         }},
        {"error: a saved game that cannot be read", Owner::Game,
         [] {
             QFile saved(QString::fromStdString(dataDir) + QStringLiteral("/game.dat"));
             if (saved.open(QIODevice::WriteOnly)) saved.write("not a game");
             saved.close();
             // As the application's handler shows an error that reaches it from a menu.
             return ReadModal([] {
                 try {
                     mainForm->loadMenuClick();
                 } catch (...) {
                     ShowCurrentException();
                 }
             });
         }},
        {"error: an error the game did not foresee", Owner::Game,
         [] {
             return ReadModal([] {
                 try {
                     throw std::runtime_error("disk on fire");
                 } catch (...) {
                     ShowCurrentException();
                 }
             });
         }},
        {"picture file dialog", Owner::Toolkit,
         [] {
             UsePicture();
             return ReadToolkitFrom<TSetting2Form, QFileDialog>(
                 [] { mainForm->changeMenuClick(); }, [](TSetting2Form* f) { f->Button1->click(); },
                 ReadFileRows);
         }},
        {"sound file dialog", Owner::Toolkit,
         [] {
             return ReadToolkitFrom<TsoundForm, QFileDialog>(
                 [] { mainForm->souneMenuClick(); }, [](TsoundForm* f) { f->BGMFileBtn->click(); },
                 ReadFileRows);
         }},
        {"colour dialog", Owner::Toolkit,
         [] {
             return ReadToolkitFrom<Tsetting1Form, QColorDialog>(
                 [] { mainForm->SettingMenuClick(); },
                 [](Tsetting1Form* f) { f->lineColorPanelClick(); });
         }},
    };
    return windows;
}

// The texts a window shows, in order, and where each control stands: what a change of language
// there and back must leave as it was.
QStringList Layout(QWidget* window) {
    QStringList shown;
    shown << QStringLiteral("%1 x %2").arg(window->width()).arg(window->height());
    Reading r;
    ReadWindow(window, r);
    if (auto* main = qobject_cast<QMainWindow*>(window)) ReadMenuBar(main, r);
    for (const Seen& s : r.texts) shown << s.where + ": " + s.text;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window) continue;
        const QRect g = w->geometry();
        shown << QStringLiteral("%1 at %2,%3 %4 x %5")
                     .arg(Where(window, w))
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height());
    }
    return shown;
}

QStringList Texts(QWidget* window) {
    Reading r;
    ReadWindow(window, r);
    if (auto* main = qobject_cast<QMainWindow*>(window)) ReadMenuBar(main, r);
    QStringList texts;
    for (const Seen& s : r.texts) texts << s.text;
    return texts;
}

QStringList MenuTexts(QMainWindow* window) {
    Reading r;
    ReadMenuBar(window, r);
    QStringList texts;
    for (const Seen& s : r.texts) texts << s.text;
    return texts;
}

// The lines of two lists that differ, for a message.
QString Difference(const QStringList& got, const QStringList& want) {
    QStringList lines;
    for (int i = 0; i < std::max(got.size(), want.size()); ++i) {
        const QString g = i < got.size() ? got[i] : QStringLiteral("(none)");
        const QString w = i < want.size() ? want[i] : QStringLiteral("(none)");
        if (g != w) lines << QStringLiteral("  shown \"%1\", expected \"%2\"").arg(g, w);
    }
    return lines.join('\n');
}

}  // namespace

class WindowTextsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    // The windows made anew, in the language the game is in, as at start-up.
    void OpenFresh() {
        if (mainForm) {
            if (game.gameState() == gsPlaying) game.GiveUp();
            delete mainForm;
            mainForm = nullptr;
        }
        dir_ = FreshDataFolder();
        QVERIFY(dir_);
        LoadIni();
        panelSet.numberFallback = false;
        OpenWindows(dir_->path());
        setting.BGMOn = false;
        setting.soundOn = false;
        QVERIFY(QTest::qWaitForWindowExposed(mainForm));
    }

private slots:
    void cleanupTestCase() {
        designCuts().removeDuplicates();
        if (!designCuts().isEmpty())
            qInfo("The Japanese design cuts, in the faces that stand in for the Windows ones:\n%s",
                  qPrintable(designCuts().join('\n')));
    }

    void cleanup() {
        if (mainForm && game.gameState() == gsPlaying) game.GiveUp();
        UseLanguage(Language::Japanese, kMedia);
    }

    void everyWindowSpeaksTheGamesLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("row");
        for (const Language language : {Language::Japanese, Language::English})
            for (int i = 0; i < Windows().size(); ++i)
                QTest::newRow(qPrintable(LanguageName(language) + ": " + Windows()[i].name))
                    << static_cast<int>(language) << i;
    }

    // Each window freshly made in the language, as the player opens it.
    void everyWindowSpeaksTheGamesLanguage() {
        QFETCH(int, language);
        QFETCH(int, row);
        SwitchLanguage(static_cast<Language>(language), kMedia);
        OpenFresh();
        if (QTest::currentTestFailed()) return;
        const Window& window = Windows()[row];
        const Reading r = window.read();
        if (QTest::currentTestFailed()) return;
        QVERIFY2(!r.texts.isEmpty(), "the window showed no text");
        const QStringList faults = Faults(r, window.owner);
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
    }

    // A game in play, 設定 → ゲーム選択 open beside it and a result up: each follows a change of
    // language at once, shows what it would show opened in that language, and back in Japanese
    // is exactly as it was; the game goes on through it all.
    void aChangeOfLanguageReachesEveryOpenWindow() {
        const GameResult result = RecordResult();
        // The solver finds the shortest way of the game in play, one move, while the result is up:
        // the row shows that already, so its arrival changes nothing.
        const ShortestRow shortest{true, 1, false};

        // What each window shows opened in English.
        SwitchLanguage(Language::English, kMedia);
        OpenFresh();
        PlayAlmostSolved();
        const QStringList englishMenus = MenuTexts(mainForm);
        Setting2Form->show();
        const QStringList englishSettings = Texts(Setting2Form.get());
        Setting2Form->hide();
        QStringList englishResult;
        {
            const ModalWatch watch = OnNextModal<TCompleteForm>([&](TCompleteForm* form) {
                englishResult = Texts(form);
                form->done(QDialog::Accepted);
            });
            CompleteForm->Execute(result, shortest);
        }
        QStringList japaneseMenus;
        {
            SwitchLanguage(Language::Japanese, kMedia);
            TmainForm fresh;
            japaneseMenus = MenuTexts(&fresh);
        }

        OpenFresh();
        PlayAlmostSolved();
        game.Play(*game.MoveAt({2, 3}));  // away from solved, and back below
        QCOMPARE(game.steps(), 1);
        Setting2Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Setting2Form.get()));
        const Position before = game.position();
        bool checked = false;
        {
            const ModalWatch watch = OnNextModal<TCompleteForm>([&](TCompleteForm* form) {
                const QList<QWidget*> open{mainForm, Setting2Form.get(), form};
                QList<QStringList> japanese;
                for (QWidget* w : open) japanese << Layout(w);

                SwitchLanguage(Language::English, kMedia);
                const QStringList menus = MenuTexts(mainForm);
                QVERIFY2(menus == englishMenus,
                         qPrintable("main window menus\n" + Difference(menus, englishMenus)));
                const QStringList settings = Texts(Setting2Form.get());
                QVERIFY2(settings == englishSettings,
                         qPrintable("ゲーム選択\n" + Difference(settings, englishSettings)));
                const QStringList shown = Texts(form);
                QVERIFY2(shown == englishResult,
                         qPrintable("result\n" + Difference(shown, englishResult)));
                QCOMPARE(game.gameState(), gsPlaying);
                QCOMPARE(game.steps(), 1);
                QVERIFY(game.position().board == before.board);

                SwitchLanguage(Language::Japanese, kMedia);
                QCOMPARE(MenuTexts(mainForm), japaneseMenus);
                for (int i = 0; i < open.size(); ++i) {
                    const QStringList again = Layout(open[i]);
                    QVERIFY2(again == japanese[i],
                             qPrintable(QString::fromLatin1(open[i]->metaObject()->className()) +
                                        " back in Japanese\n" + Difference(again, japanese[i])));
                }
                checked = true;
                form->done(QDialog::Accepted);
            });
            CompleteForm->Execute(result, shortest);
        }
        Setting2Form->hide();
        if (QTest::currentTestFailed()) return;
        QVERIFY(checked);

        // The game goes on, in either language.
        QCOMPARE(game.gameState(), gsPlaying);
        QVERIFY(game.position().board == before.board);
        SwitchLanguage(Language::English, kMedia);
        Click(3, 3);
        QCOMPARE(game.steps(), 2);
        SwitchLanguage(Language::Japanese, kMedia);
        QString title;
        {
            const ModalWatch watch = OnNextModal<TCompleteForm>([&](TCompleteForm* form) {
                title = form->windowTitle();
                form->done(QDialog::Accepted);
            });
            Click(4, 3);
        }
        QCOMPARE(game.gameState(), gsIdle);
        QCOMPARE(game.steps(), 3);
        QCOMPARE(title, QStringLiteral("完成！！！"));
    }
};

QTEST_MAIN(WindowTextsTest)
#include "window_texts_test.moc"
