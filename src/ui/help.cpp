// 遊び方 and バージョン情報: plain toolkit dialogs with an OK button, the page in a label.
#include "ui/help.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/startup.h"

namespace plavendo {

HelpDialog::HelpDialog(QWidget* parent, const QString& caption, const QString& html)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    textLabel = new QLabel(html, this);
    textLabel->setTextFormat(Qt::RichText);
    textLabel->setWordWrap(true);
    textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Wide enough for a line of the key table, narrow enough to read.
    textLabel->setMinimumWidth(460);
    layout->addWidget(textLabel);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString HowToPlayHtml() {
    return QStringLiteral(
               "<h3>遊び方</h3>"
               "<p>絵（または数字）のパネルがばらばらに並んでいます。空いているマスの隣のパネルを"
               "クリックすると、そのパネルが空きマスへすべります。空きマスと同じ行か列の離れた"
               "パネルをクリックすると、そこまでのパネルがまとめてすべります（1 枚 1 ステップ）。"
               "すべてのパネルを元の場所に戻せば完成です。まだ元の場所にないパネルには枠が"
               "付きます。</p>"
               "<p>ファイル → ゲーム開始 (F2) で始めます。盤の大きさ・絵・数字の大きさは "
               "設定 → ゲーム選択、枠と背景の色・すべる速さ・音は 設定 → その他設定 と "
               "サウンドファイル で変えられます。</p>"
               "<h4>キー</h4>"
               "<table cellspacing='0' cellpadding='2'>"
               "<tr><td>矢印キー</td><td>空きマスの隣のパネルを矢印の向きにすべらせる</td></tr>"
               "<tr><td>Ctrl+Z</td><td>操作 → 元に戻す（1 ステップと数えます）</td></tr>"
               "<tr><td>Ctrl+Y</td><td>操作 → やり直し（元に戻した手をもう一度）</td></tr>"
               "<tr><td>Ctrl+R</td><td>操作 → 最初からやり直す</td></tr>"
               "<tr><td>Ctrl+Shift+C</td><td>操作 → 問題コードをコピー</td></tr>"
               "<tr><td>Ctrl+Shift+V</td><td>ファイル → 問題コードで開始…</td></tr>"
               "<tr><td>H</td><td>操作 → ヒント（解き方の次の 1 枚を動かす）</td></tr>"
               "<tr><td>F2</td><td>ゲーム開始</td></tr>"
               "<tr><td>Ctrl+S / Ctrl+O</td><td>保存 / 読込み</td></tr>"
               "<tr><td>Ctrl+Q</td><td>終了</td></tr>"
               "</table>"
               "<h4>ヒント</h4>"
               "<p>行き詰まったら 操作 → ヒント で次の 1 枚を動かします。最後まで解く は"
               "残りを最後まで動かします（クリックかキーで止まります）。助けを借りたゲームは"
               "そう表示され、ハイスコアには記録されません。16 マスまでの盤では、ゲームが"
               "終わったあと 操作 → 最短手順を見る で、始めの形からの最短の解き方を見られます。</p>"
               "<h4>問題コード</h4>"
               "<p>問題コードは盤の大きさと並びを表す短い文字列です。問題コードをコピー で"
               "いまのゲームの始めの形をコピーして人に渡せば、問題コードで開始… で同じ問題を"
               "遊べます。問題コードのゲームは記録されません。</p>"
               "<h4>追加設定</h4>"
               "<p>設定 → 追加設定… で、時計を隠す、大きな絵を画面に合わせない、矢印キーを"
               "空きマスの動く向きにする、離れたパネルをまとめて動かさない、を選べます。</p>"
               "<h4>ファイル</h4>"
               "<p>設定 (Plavendo.dat)、ハイスコア (score.dat)、保存したゲーム (game.dat)、"
               "追加設定とベストタイム (Plavendo.ini) はデータフォルダにあります:<br>%1<br>"
               "いつもの絵は images/花.bmp です。</p>")
        .arg(QString::fromStdString(dataDir).toHtmlEscaped());
}

QString AboutHtml() {
    return QStringLiteral(
               "<h3>Plavendo %1</h3>"
               "<p>スライドパズル</p>"
               "<p>MIT ライセンス © Plavendo developers</p>"
               "<p>いつもの絵 (花.bmp)、曲 (bgm.mid)、ファンファーレ (fanfare.wav) は "
               "Plavendo の開発者が作ったもので、同じ MIT ライセンスです。</p>"
               "<p>Qt %2 を使っています。</p>")
        .arg(QString::fromLatin1(ProgramVersion()), QString::fromLatin1(qVersion()));
}

void ShowHowToPlay(QWidget* parent) {
    HelpDialog dialog(parent, QStringLiteral("遊び方"), HowToPlayHtml());
    dialog.exec();
}

void ShowAbout(QWidget* parent) {
    HelpDialog dialog(parent, QStringLiteral("バージョン情報"), AboutHtml());
    dialog.exec();
}

}  // namespace plavendo
