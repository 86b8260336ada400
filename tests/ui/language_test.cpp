// The game's language: chosen in 追加設定, kept in Plavendo.ini, and followed at once by the
// windows that are open; English given the room it needs, the Japanese left exactly as designed.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "core/options.h"
#include "core/startup.h"
#include "main_window.h"
#include "modal.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/translations.h"
#include "qt_data_folder.h"
#include "ui/help.h"
#include "ui/options.h"
#include "ui/setting1.h"
#include "ui/setting2.h"
#include "ui/sound.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

QString IniPath() { return QString::fromStdString(DataFile(kIniFileName).string()); }

// The windows get their change of language as posted events, as in the game's event loop.
void Use(Language language) {
    QVERIFY(UseLanguage(language, QStringLiteral(PLAVENDO_MEDIA_DIR)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

bool HasJapanese(const QString& text) {
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}"
                       "\\x{ff00}-\\x{ffef}]"));
    return text.contains(japanese);
}

QString TextOf(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    return {};
}

// What a window shows and where: its title and outer size, and every child's text and geometry.
struct Look {
    QString title;
    QSize size;
    QStringList texts;
    QList<QRect> places;
    bool operator==(const Look&) const = default;
};

Look LookOf(const QWidget* window) {
    Look look{window->windowTitle(), window->frameGeometry().size(), {}, {}};
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        look.texts << TextOf(w);
        look.places << w->geometry();
    }
    for (const QComboBox* combo : window->findChildren<const QComboBox*>())
        for (int i = 0; i < combo->count(); ++i) look.texts << combo->itemText(i);
    return look;
}

// The labels and buttons whose text is wider than their box, or that stand out of what holds
// them.
QStringList Clipped(const QWidget* window) {
    QStringList clipped;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (TextOf(w).isEmpty()) continue;
        // A push button's own least width (Fusion's 80) is no need of its text: its text and
        // the margin the style keeps around it must fit.
        const int needed = qobject_cast<const QPushButton*>(w)
                               ? w->fontMetrics().size(Qt::TextShowMnemonic, TextOf(w)).width() +
                                     w->style()->pixelMetric(QStyle::PM_ButtonMargin)
                               : w->sizeHint().width();
        const bool inside = w->parentWidget()->rect().contains(w->geometry());
        if (needed > w->width() || !inside) clipped << TextOf(w);
    }
    return clipped;
}

// The right and bottom edge of the farthest control placed at fixed coordinates.
QPoint FarthestEdge(const QWidget* window) {
    QPoint edge;
    for (const QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        edge.setX(std::max(edge.x(), w->geometry().right()));
        edge.setY(std::max(edge.y(), w->geometry().bottom()));
    }
    return edge;
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    // Opens 追加設定 as the player does, picks the language and presses OK.
    void ChooseInTheDialog(Language language) {
        TOptionsForm* form = optionsForm.get();
        QVERIFY(form);
        const bool forced = RunShown(
            form, [form] { form->Execute(); },
            [form, language] {
                // Each named in itself, whatever the game speaks now.
                QCOMPARE(form->japaneseRadio->text(), QStringLiteral("日本語"));
                QCOMPARE(form->englishRadio->text(), QStringLiteral("English"));
                (language == Language::English ? form->englishRadio : form->japaneseRadio)->click();
                form->okButton->click();
            });
        QVERIFY(!forced);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

private slots:
    void initTestCase() {
        dir_ = FreshDataFolder();
        QVERIFY(dir_);
        OpenWindows(dir_->path());
        mediaDir = PLAVENDO_MEDIA_DIR;
    }

    void cleanup() {
        Use(Language::Japanese);
        options = {};
    }

    void theLanguageIsReadFromTheFile_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("english");
        QTest::newRow("en") << QByteArray("[Options]\nlanguage=en\n") << true;
        QTest::newRow("ja") << QByteArray("[Options]\nlanguage=ja\n") << false;
        QTest::newRow("upper case") << QByteArray("[Options]\nlanguage=EN\n") << false;
        QTest::newRow("another language") << QByteArray("[Options]\nlanguage=fr\n") << false;
        QTest::newRow("empty") << QByteArray("[Options]\nlanguage=\n") << false;
        QTest::newRow("missing") << QByteArray("[Options]\nshowClock=true\n") << false;
    }

    void theLanguageIsReadFromTheFile() {
        QFETCH(QByteArray, ini);
        QFETCH(bool, english);
        // A folder of its own: the toolkit keeps a file it has read until its size or time
        // changes, and two rows may write the same size within the same second.
        const std::unique_ptr<QTemporaryDir> folder = FreshDataFolder();
        const auto back = qScopeGuard([this] { dataDir = dir_->path().toStdString(); });
        QFile f(IniPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ini);
        f.close();
        options.language = english ? Language::Japanese : Language::English;  // the other one
        LoadIni();
        QCOMPARE(options.language, english ? Language::English : Language::Japanese);
    }

    // An open window follows the choice at once, and its Japanese comes back to the pixel.
    void okInTheDialogSwitchesTheOpenWindows() {
        Tsetting1Form* settings = setting1Form.get();
        QVERIFY(settings);
        settings->show();
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        QTRY_COMPARE(settings->frameGeometry().size(), QSize(274, 164));  // as designed
        const Look japanese = LookOf(settings);
        QCOMPARE(settings->Label4->text(), QStringLiteral("移動速度："));

        ChooseInTheDialog(Language::English);
        QCOMPARE(options.language, Language::English);
        QCOMPARE(QSettings(IniPath(), QSettings::IniFormat).value("Options/language").toString(),
                 QStringLiteral("en"));
        QCOMPARE(CurrentLanguage(), Language::English);
        QCOMPARE(settings->windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(settings->Label4->text(), QStringLiteral("Speed:"));
        QCOMPARE(settings->Button1->text(), QStringLiteral("Cancel"));
        QCOMPARE(settings->Button2->text(), QStringLiteral("OK"));
        QCOMPARE(Clipped(settings), QStringList());
        // 追加設定 itself speaks English at its next opening, except for the language's own name.
        QCOMPARE(optionsForm->windowTitle(), QStringLiteral("More Settings"));
        QCOMPARE(optionsForm->cancelButton->text(), QStringLiteral("Cancel"));

        ChooseInTheDialog(Language::Japanese);
        QCOMPARE(QSettings(IniPath(), QSettings::IniFormat).value("Options/language").toString(),
                 QStringLiteral("ja"));
        QCOMPARE(CurrentLanguage(), Language::Japanese);
        QVERIFY(LookOf(settings) == japanese);
        settings->hide();
    }

    // Each dialog with fixed places: in English no text is cut, and the window grows by what its
    // farthest control moved out, no more; in Japanese all of it is as designed.
    void fixedDialogsGrowJustEnoughForTheirEnglish_data() {
        QTest::addColumn<std::function<QWidget*()>>("make");
        QTest::newRow("その他設定") << std::function<QWidget*()>([] { return new Tsetting1Form; });
        QTest::newRow("ゲーム選択") << std::function<QWidget*()>([] { return new TSetting2Form; });
        QTest::newRow("サウンドファイル")
            << std::function<QWidget*()>([] { return new TsoundForm; });
    }

    void fixedDialogsGrowJustEnoughForTheirEnglish() {
        QFETCH(std::function<QWidget*()>, make);
        const std::unique_ptr<QWidget> dialog(make());
        const Look japanese = LookOf(dialog.get());
        const QPoint designEdge = FarthestEdge(dialog.get());

        Use(Language::English);
        QCOMPARE(Clipped(dialog.get()), QStringList());
        for (const QString& text : LookOf(dialog.get()).texts)
            QVERIFY2(!HasJapanese(text), qPrintable(text));
        const QPoint edge = FarthestEdge(dialog.get());
        QCOMPARE(dialog->width(), japanese.size.width() + std::max(0, edge.x() - designEdge.x()));
        QCOMPARE(dialog->height(), japanese.size.height() + std::max(0, edge.y() - designEdge.y()));

        // Made in English, it is the same as one that turned English.
        const std::unique_ptr<QWidget> madeInEnglish(make());
        QVERIFY(LookOf(madeInEnglish.get()) == LookOf(dialog.get()));

        Use(Language::Japanese);
        QVERIFY(LookOf(dialog.get()) == japanese);
    }

    void theSizeListKeepsItsChoiceAcrossLanguages() {
        TSetting2Form form;
        form.sizeCombo->setCurrentIndex(1);
        const auto items = [&form] {
            QStringList shown;
            for (int i = 0; i < form.sizeCombo->count(); ++i) shown << form.sizeCombo->itemText(i);
            return shown;
        };
        QCOMPARE(items(),
                 QStringList({QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大")}));
        Use(Language::English);
        QCOMPARE(items(), QStringList({QStringLiteral("Small"), QStringLiteral("Medium"),
                                       QStringLiteral("Large")}));
        QCOMPARE(form.sizeCombo->currentIndex(), 1);
        Use(Language::Japanese);
        QCOMPARE(items(),
                 QStringList({QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大")}));
        QCOMPARE(form.sizeCombo->currentIndex(), 1);
    }

    // The toolkit's file dialog, opened from the sound dialog in English: the game's entries in
    // English, the toolkit's own texts without a word of Japanese; the entry last confirmed is
    // offered again after a change of language.
    void theFileDialogFollowsTheLanguage() {
        TsoundForm form;
        Use(Language::English);
        QStringList filters;
        QString selected;
        QStringList toolkitTexts;
        {
            const ModalWatch watch = OnNextModal<QFileDialog>([&](QFileDialog* d) {
                filters = d->nameFilters();
                for (const QWidget* w : d->findChildren<QWidget*>())
                    if (w->isVisible() && !TextOf(w).isEmpty()) toolkitTexts << TextOf(w);
                d->selectNameFilter(filters.value(1));
                d->selectFile(QStringLiteral(PLAVENDO_MEDIA_DIR "/bgm.mid"));
                static_cast<QDialog*>(d)->accept();  // public there
            });
            form.BGMFileBtn->click();
        }
        QCOMPARE(filters, QStringList({QStringLiteral("WAV files (*.wav)"),
                                       QStringLiteral("MIDI files (*.mid)"),
                                       QStringLiteral("All files (*)")}));
        QVERIFY(!toolkitTexts.isEmpty());
        for (const QString& text : toolkitTexts) QVERIFY2(!HasJapanese(text), qPrintable(text));

        Use(Language::Japanese);
        {
            const ModalWatch watch = OnNextModal<QFileDialog>([&](QFileDialog* d) {
                selected = d->selectedNameFilter();
                d->reject();
            });
            form.BGMFileBtn->click();
        }
        QCOMPARE(selected, QStringLiteral("MIDファイル (*.mid)"));
    }

    void theMessageBoxesFollowTheLanguage() {
        Use(Language::English);
        QString title;
        QStringList buttons;
        {
            const ModalWatch watch = OnNextModal<QMessageBox>([&](QMessageBox* box) {
                title = box->windowTitle();
                for (QAbstractButton* b : box->buttons()) buttons << b->text();
                box->defaultButton()->click();
            });
            QVERIFY(!AskOkNo(QStringLiteral("?")));
        }
        QCOMPARE(title, QStringLiteral("Information"));
        QCOMPARE(buttons, QStringList({QStringLiteral("&No"), QStringLiteral("OK")}));
    }

    // The help pages are written again when the language changes under them.
    void anOpenHelpPageIsWrittenAgain() {
        const QString japanese = HowToPlayHtml();
        HelpDialog dialog(nullptr, QT_TRANSLATE_NOOP("plavendo::HelpDialog", "遊び方"),
                          &HowToPlayHtml);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("遊び方"));
        Use(Language::English);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("How to Play"));
        QString english = dialog.textLabel->text();
        QVERIFY(!HasJapanese(english.remove(QStringLiteral("花.bmp"))));
        QVERIFY(dialog.textLabel->text().contains(QString::fromStdString(dataDir).toHtmlEscaped()));
        Use(Language::Japanese);
        QCOMPARE(dialog.textLabel->text(), japanese);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("遊び方"));
    }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
