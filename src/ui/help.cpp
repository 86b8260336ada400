// 遊び方 and バージョン情報: plain toolkit dialogs with an OK button, the page in a label.
#include "ui/help.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/startup.h"
#include "platform/translations.h"
#include "ui/translated.h"

namespace plavendo {

// Shows a page of rich text in a modal dialog with an OK button, and builds the two pages shown
// that way. The dialog is handed a function rather than a finished text, so a change of language
// can call it again and get the page in the new language. The width is chosen by language and kept
// as the label's minimum width; the height is then measured at that width and cut to what the
// screen can hold. This fit uses both the label and the scroll area, so both must exist before it
// first runs. It runs again at each language change and each show.
HelpDialog::HelpDialog(QWidget* parent, const char* caption, QString (*page)())
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), page_(page) {
    SetTranslatedText(this, this, caption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    textLabel = new QLabel(page_(), this);
    textLabel->setTextFormat(Qt::RichText);
    textLabel->setWordWrap(true);
    textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A page taller than the screen scrolls, by the wheel or by the keys (keyPressEvent): the
    // focus stays on OK, so Enter still closes the page.
    pageArea = new QScrollArea(this);
    pageArea->setFocusPolicy(Qt::NoFocus);
    pageArea->setFrameShape(QFrame::NoFrame);
    // The label follows the viewport's width, so its text wraps at the width FitToScreen measured
    // it for.
    pageArea->setWidgetResizable(true);
    // FitToScreen never makes the area narrower than the label's minimum width, so there is
    // nothing to scroll sideways.
    pageArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the label here, in place of the dialog.
    pageArea->setWidget(textLabel);
    SetTranslatedName(pageArea->verticalScrollBar(), this, caption);
    FitWidthToLanguage();
    layout->addWidget(pageArea);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // The window takes the layout's size hint and can't be resized by hand, so a new fixed size
    // for the page area also resizes the dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The page is written again in the new language; the layout gives it the room it takes.
void HelpDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        Retranslate(this);
        // The text in the label is plain output of the page function and holds no link to the
        // catalogue, so it has to be built anew.
        textLabel->setText(page_());
        FitWidthToLanguage();
    }
    // Passed on for every kind of change, since QDialog has its own handling for others, such as
    // style and font.
    QDialog::changeEvent(event);
}

// Scroll keys are used up here even when the page fits; the bar then has no range to move in.
// Everything else goes to QDialog, which gives Enter and Esc their meaning.
void HelpDialog::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = pageArea->verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Down:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    case Qt::Key_PageDown:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_Home:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    case Qt::Key_End:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// The screen may not be the one known at construction, so the page is measured again. This comes
// before QDialog's handler, which positions a dialog that has not been moved yet.
void HelpDialog::showEvent(QShowEvent* event) {
    FitToScreen();
    QDialog::showEvent(event);
}

// Wide enough for a line of the key table, narrow enough to read. The English pages take about
// twice the lines of the Japanese at the Japanese width, more than a small screen's height: they
// get a wider page instead.
void HelpDialog::FitWidthToLanguage() {
    // The minimum width also serves as the stored choice: FitToScreen reads it back instead of
    // asking for the language again.
    textLabel->setMinimumWidth(CurrentLanguage() == Language::English ? 680 : 460);
    FitToScreen();
}

// The whole page where the screen has room for it; else as much as the screen holds below the
// title bar with the OK button, and the rest by scrolling.
void HelpDialog::FitToScreen() {
    const int width = textLabel->minimumWidth();
    // The label wraps its words, so its height depends on the width: the same text is taller at
    // 460 than at 680.
    const int height = textLabel->heightForWidth(width);
    const QScreen* on = screen();
    // Without a screen the room equals the page's height, so the test below takes the branch
    // without scrolling. With 728 available pixels the room is 728 - 140 = 588: a page of 588
    // still fits, one of 589 scrolls.
    const int room = on ? on->availableGeometry().height() - kChromeHeight : height;
    if (height <= room) {
        pageArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pageArea->setFixedSize(width, height);
        return;
    }
    pageArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The bar's width is added so that the text keeps the width its height was measured at. With a
    // bar of 16, a page of 460 gets an area of 476.
    const int bar = pageArea->verticalScrollBar()->sizeHint().width();
    pageArea->setFixedSize(width + bar, room);
}

// The pages are cut at their tags, so that the catalogue holds sentences rather than markup.
QString HowToPlayHtml() {
    QString page;
    // The tag fills both %1 places, and both arguments are put in together, so a percent sign in
    // the text is not taken for a place to fill.
    const auto heading = [&page](const char* tag, const QString& text) {
        page += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), text);
    };
    // The text goes in unescaped, here and in the table rows, so markup within a translated
    // sentence takes effect and any outside value must be escaped by the caller.
    const auto paragraph = [&page](const QString& text) {
        page += QStringLiteral("<p>") + text + QStringLiteral("</p>");
    };
    const auto key = [&page](const QString& keys, const QString& what) {
        page += QStringLiteral("<tr><td>") + keys + QStringLiteral("</td><td>") + what +
                QStringLiteral("</td></tr>");
    };
    heading("h3", HelpDialog::tr("遊び方"));
    paragraph(HelpDialog::tr(
        "絵（または数字）のパネルがばらばらに並んでいます。空いているマスの隣のパネルを"
        "クリックすると、そのパネルが空きマスへすべります。空きマスと同じ行か列の離れた"
        "パネルをクリックすると、そこまでのパネルがまとめてすべります（1 枚 1 ステップ）。"
        "すべてのパネルを元の場所に戻せば完成です。まだ元の場所にないパネルには枠が"
        "付きます。"));
    // Menu names and shortcuts are written out in these texts, not read from the menus, so a
    // change there must be repeated here.
    paragraph(
        HelpDialog::tr("ファイル → ゲーム開始 (F2) で始めます。盤の大きさ・絵・数字の大きさは "
                       "設定 → ゲーム選択、枠と背景の色・すべる速さ・音は 設定 → その他設定 と "
                       "サウンドファイル で変えられます。"));
    heading("h4", HelpDialog::tr("キー"));
    // Rows from key() belong only between this tag and the closing one below.
    page += QStringLiteral("<table cellspacing='0' cellpadding='2'>");
    key(HelpDialog::tr("矢印キー"), HelpDialog::tr("空きマスの隣のパネルを矢印の向きにすべらせる"));
    key(QStringLiteral("Ctrl+Z"), HelpDialog::tr("操作 → 元に戻す（1 ステップと数えます）"));
    key(QStringLiteral("Ctrl+Y"), HelpDialog::tr("操作 → やり直し（元に戻した手をもう一度）"));
    key(QStringLiteral("Ctrl+R"), HelpDialog::tr("操作 → 最初からやり直す"));
    key(QStringLiteral("Ctrl+Shift+C"), HelpDialog::tr("操作 → 問題コードをコピー"));
    key(QStringLiteral("Ctrl+Shift+V"), HelpDialog::tr("ファイル → 問題コードで開始…"));
    key(QStringLiteral("H"), HelpDialog::tr("操作 → ヒント（解き方の次の 1 枚を動かす）"));
    key(QStringLiteral("F2"), HelpDialog::tr("ゲーム開始"));
    key(QStringLiteral("Ctrl+S / Ctrl+O"), HelpDialog::tr("保存 / 読込み"));
    key(QStringLiteral("Ctrl+Q"), HelpDialog::tr("終了"));
    page += QStringLiteral("</table>");
    heading("h4", HelpDialog::tr("ヒント"));
    paragraph(HelpDialog::tr(
        "行き詰まったら 操作 → ヒント で次の 1 枚を動かします。最後まで解く は"
        "残りを最後まで動かします（クリックかキーで止まります）。助けを借りたゲームは"
        "そう表示され、ハイスコアには記録されません。16 マスまでの盤では、ゲームが"
        "終わったあと 操作 → 最短手順を見る で、始めの形からの最短の解き方を見られます。"));
    heading("h4", HelpDialog::tr("問題コード"));
    paragraph(HelpDialog::tr(
        "問題コードは盤の大きさと並びを表す短い文字列です。問題コードをコピー で"
        "いまのゲームの始めの形をコピーして人に渡せば、問題コードで開始… で同じ問題を"
        "遊べます。問題コードのゲームは記録されません。"));
    heading("h4", HelpDialog::tr("今日の問題"));
    paragraph(HelpDialog::tr(
        "ファイル → 今日の問題 は、その日だけの 4×4 を始めます。同じ日ならだれでも同じ盤です。"
        "問題コードのゲームと同じく記録されませんが、成績には日付とともに残ります（同じ日の 2 "
        "回目も"
        "残ります）。終わると最短のステップ数と比べられ、成績には何日続けて遊んだかが出ます。"));
    heading("h4", HelpDialog::tr("成績"));
    paragraph(HelpDialog::tr(
        "終わったゲーム（そろえたか、あきらめたもの）はすべて Plavendo.sqlite に残ります。"
        "保存しただけのゲームは、読み込んで終えたときに残ります。メニューの 成績 で、盤の大きさ"
        "ごとに回数、タイム、5・12・100 回の平均、ステップ、最短との比とグラフ、ゲームの一覧を"
        "見られます。一覧で選んだゲームは 盤で再生 で自分の手をそのときの速さ（2 倍、4 倍も）で"
        "見直せ、問題コードもコピーできます。ファイル → 成績を書き出す… は全部を CSV "
        "に書きます。"));
    heading("h4", HelpDialog::tr("追加設定"));
    paragraph(
        HelpDialog::tr("設定 → 追加設定… で、時計を隠す、大きな絵を画面に合わせない、矢印キーを"
                       "空きマスの動く向きにする、離れたパネルをまとめて動かさない、を選べます。"));
    heading("h4", HelpDialog::tr("数字の色"));
    paragraph(HelpDialog::tr(
        "設定 → 追加設定… の 数字の色 で、数字のパネルを解く順の段ごとに色分けできます。"
        "外周 は左上から 1 行と 1 列ずつの L 字（最後に残る 2 列か 2 行はひとまとまり）、"
        "行 は行ごと、列 は列ごとの色です。単色 はいつもの白いパネルです。絵のパネルには"
        "色が付きません。"));
    heading("h4", HelpDialog::tr("速く解く"));
    paragraph(HelpDialog::tr(
        "追加設定 の ポインタでなぞって動かす をオンにすると、ポインタが空きマスと同じ行か列の"
        "パネルに入るたびに、そこをクリックしたのと同じようにパネルが動きます。最初の一手から"
        "時間を計る をオンにすると、最初の一手まで時計は 0:00 のままで、タイムとベストタイムは"
        "そこから計ります。どちらでも、動かなかったパネルを押したまま空きマスの方へ引いて離すと、"
        "そこまでの列がまとめてすべります。時計の横には 1 秒あたりの手数（手/秒）が出ます。"));
    heading("h4", HelpDialog::tr("キーボードとスクリーンリーダー"));
    paragraph(HelpDialog::tr(
        "Tab キーで盤にフォーカスが移ります。矢印キーはこれまでどおりパネルをすべらせます。"
        "Shift+矢印キーでフォーカスの印が盤の上を動き、Space か Enter で印の下のパネルが"
        "すべります（離れたパネルもまとめて動かす が入っていれば、その列ごと）。"));
    paragraph(HelpDialog::tr(
        "スクリーンリーダーは盤を表として読みます。数字のパネルはその数字で、絵のパネルは"
        "元の場所で「c 列 r 行」と、空きマスは「空き」と読み、元の場所にあるパネルには"
        "「正しい位置」が付きます。ステップ数と時計は変わるたびに、結果はゲームの終わりに"
        "読まれます。Linux のスクリーンリーダー Orca には、どのデスクトップでも at-spi2-core "
        "が要ります。"));
    heading("h4", HelpDialog::tr("ファイル"));
    // The folder is put in after translation and escaped, as an ampersand or angle bracket in its
    // path would otherwise be read as markup.
    paragraph(
        HelpDialog::tr("設定 (Plavendo.dat)、ハイスコア (score.dat)、保存したゲーム (game.dat)、"
                       "追加設定とベストタイム (Plavendo.ini) はデータフォルダにあります:<br>%1<br>"
                       "いつもの絵は images/花.bmp です。")
            .arg(QString::fromStdString(dataDir).toHtmlEscaped()));
    return page;
}

QString AboutHtml() {
    QString page =
        QStringLiteral("<h3>Plavendo %1</h3>").arg(QString::fromLatin1(ProgramVersion()));
    // Each entry becomes a paragraph of its own, in this order. The Qt version comes from
    // qVersion(), the library running now, not the one compiled against.
    for (const QString& text : {
             HelpDialog::tr("スライドパズル"),
             HelpDialog::tr("MIT ライセンス © Plavendo developers"),
             HelpDialog::tr("いつもの絵 (花.bmp)、曲 (bgm.mid)、ファンファーレ (fanfare.wav) は "
                            "Plavendo の開発者が作ったもので、同じ MIT ライセンスです。"),
             HelpDialog::tr("Qt %1 を使っています。").arg(QString::fromLatin1(qVersion())),
         }) {
        page += QStringLiteral("<p>") + text + QStringLiteral("</p>");
    }
    return page;
}

void ShowHowToPlay(QWidget* parent) {
    // The caption is only marked for translation and passed as its source text, so the dialog can
    // look it up again when the language changes. The context must stay the class name that tr()
    // uses.
    HelpDialog dialog(parent, QT_TRANSLATE_NOOP("plavendo::HelpDialog", "遊び方"), &HowToPlayHtml);
    dialog.exec();
}

void ShowAbout(QWidget* parent) {
    HelpDialog dialog(parent, QT_TRANSLATE_NOOP("plavendo::HelpDialog", "バージョン情報"),
                      &AboutHtml);
    // Blocks until the dialog is closed, so the dialog can live on the stack.
    dialog.exec();
}

}  // namespace plavendo
