<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>plavendo::Application</name>
    <message>
        <source>Plavendo: 画面(ディスプレイ)に接続できません。DISPLAY(または WAYLAND_DISPLAY)の設定を確かめてください。
</source>
        <translation>Plavendo: cannot connect to the display. Check the setting of DISPLAY (or WAYLAND_DISPLAY).
</translation>
    </message>
    <message>
        <source>予期しないエラーが発生しました。
%1</source>
        <translation>An unexpected error occurred.
%1</translation>
    </message>
    <message>
        <source>原因のわからないエラーが発生しました。</source>
        <translation>An error of unknown cause occurred.</translation>
    </message>
</context>
<context>
    <name>plavendo::AudioLibrary</name>
    <message>
        <source>音を鳴らすためのライブラリ %1 を読み込めません（%2）。音なしで続けます。</source>
        <translation>Cannot load the sound library %1 (%2). The game goes on without sound.</translation>
    </message>
    <message>
        <source>理由不明</source>
        <translation>reason unknown</translation>
    </message>
    <message>
        <source>音を鳴らすためのライブラリに %1 がありません。音なしで続けます。</source>
        <translation>The sound library has no %1. The game goes on without sound.</translation>
    </message>
    <message>
        <source>音を鳴らすためのライブラリが指定されていません。</source>
        <translation>No sound library is given.</translation>
    </message>
</context>
<context>
    <name>plavendo::HelpDialog</name>
    <message>
        <source>遊び方</source>
        <translation>How to Play</translation>
    </message>
    <message>
        <source>絵（または数字）のパネルがばらばらに並んでいます。空いているマスの隣のパネルをクリックすると、そのパネルが空きマスへすべります。空きマスと同じ行か列の離れたパネルをクリックすると、そこまでのパネルがまとめてすべります（1 枚 1 ステップ）。すべてのパネルを元の場所に戻せば完成です。まだ元の場所にないパネルには枠が付きます。</source>
        <translation>The panels of a picture (or of numbers) lie shuffled. Click a panel next to the empty cell, and it slides into the empty cell. Click a panel further along the empty cell&apos;s row or column, and the panels up to it slide as one line (each panel a step). Put every panel back in its place, and the picture is complete. A panel not yet in its place has a frame.</translation>
    </message>
    <message>
        <source>ファイル → ゲーム開始 (F2) で始めます。盤の大きさ・絵・数字の大きさは 設定 → ゲーム選択、枠と背景の色・すべる速さ・音は 設定 → その他設定 と サウンドファイル で変えられます。</source>
        <translation>Start with File → New game (F2). Choose the board size, the picture and the size of numbers in Settings → Choose game; the frame and background colors, the slide speed and the sound in Settings → Other settings and Sound files.</translation>
    </message>
    <message>
        <source>キー</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>矢印キー</source>
        <translation>Arrow keys</translation>
    </message>
    <message>
        <source>空きマスの隣のパネルを矢印の向きにすべらせる</source>
        <translation>Slide the panel next to the empty cell the way the arrow points</translation>
    </message>
    <message>
        <source>操作 → 元に戻す（1 ステップと数えます）</source>
        <translation>Play → Undo (counts as a step)</translation>
    </message>
    <message>
        <source>操作 → やり直し（元に戻した手をもう一度）</source>
        <translation>Play → Redo (plays an undone move again)</translation>
    </message>
    <message>
        <source>操作 → 最初からやり直す</source>
        <translation>Play → Restart</translation>
    </message>
    <message>
        <source>操作 → 問題コードをコピー</source>
        <translation>Play → Copy puzzle code</translation>
    </message>
    <message>
        <source>ファイル → 問題コードで開始…</source>
        <translation>File → Start from puzzle code…</translation>
    </message>
    <message>
        <source>操作 → ヒント（解き方の次の 1 枚を動かす）</source>
        <translation>Play → Hint (moves the next panel of a solution)</translation>
    </message>
    <message>
        <source>ゲーム開始</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>保存 / 読込み</source>
        <translation>Save / Load</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>ヒント</source>
        <translation>Hints</translation>
    </message>
    <message>
        <source>行き詰まったら 操作 → ヒント で次の 1 枚を動かします。最後まで解く は残りを最後まで動かします（クリックかキーで止まります）。助けを借りたゲームはそう表示され、ハイスコアには記録されません。16 マスまでの盤では、ゲームが終わったあと 操作 → 最短手順を見る で、始めの形からの最短の解き方を見られます。</source>
        <translation>Stuck? Play → Hint moves the next panel. Solve to the end moves the rest to the end (a click or a key stops it). A game finished with help says so and is not recorded in the best scores. On boards of up to 16 cells, once a game is over, Play → Show shortest way shows the shortest solution from where it began.</translation>
    </message>
    <message>
        <source>問題コード</source>
        <translation>Puzzle codes</translation>
    </message>
    <message>
        <source>問題コードは盤の大きさと並びを表す短い文字列です。問題コードをコピー でいまのゲームの始めの形をコピーして人に渡せば、問題コードで開始… で同じ問題を遊べます。問題コードのゲームは記録されません。</source>
        <translation>A puzzle code is a short text that names the size of a board and how its panels lie. Copy puzzle code copies where the current game began; pass it on, and Start from puzzle code… plays the same puzzle. Games from a puzzle code are not recorded.</translation>
    </message>
    <message>
        <source>追加設定</source>
        <translation>More Settings</translation>
    </message>
    <message>
        <source>設定 → 追加設定… で、時計を隠す、大きな絵を画面に合わせない、矢印キーを空きマスの動く向きにする、離れたパネルをまとめて動かさない、を選べます。</source>
        <translation>Settings → More settings… hides the clock, stops fitting large pictures to the screen, makes the arrow keys move the empty cell the way they point, and turns off sliding a line of panels at once.</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>設定 (Plavendo.dat)、ハイスコア (score.dat)、保存したゲーム (game.dat)、追加設定とベストタイム (Plavendo.ini) はデータフォルダにあります:&lt;br&gt;%1&lt;br&gt;いつもの絵は images/花.bmp です。</source>
        <translation>The settings (Plavendo.dat), the best scores (score.dat), the saved game (game.dat) and More Settings with the best times (Plavendo.ini) are in the data folder:&lt;br&gt;%1&lt;br&gt;The default picture is images/花.bmp.</translation>
    </message>
    <message>
        <source>スライドパズル</source>
        <translation>A sliding-tile puzzle</translation>
    </message>
    <message>
        <source>MIT ライセンス © Plavendo developers</source>
        <translation>MIT License © Plavendo developers</translation>
    </message>
    <message>
        <source>いつもの絵 (花.bmp)、曲 (bgm.mid)、ファンファーレ (fanfare.wav) は Plavendo の開発者が作ったもので、同じ MIT ライセンスです。</source>
        <translation>The default picture (花.bmp), the tune (bgm.mid) and the fanfare (fanfare.wav) are the work of the Plavendo developers, under the same MIT License.</translation>
    </message>
    <message>
        <source>Qt %1 を使っています。</source>
        <translation>Made with Qt %1.</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About Plavendo</translation>
    </message>
</context>
<context>
    <name>plavendo::IniFile</name>
    <message>
        <source>%1 に書き込めません。
追加設定とベストタイムは、終了するまでの間だけ保たれます。</source>
        <translation>Cannot write %1.
More Settings and the best times are kept only until you quit.</translation>
    </message>
</context>
<context>
    <name>plavendo::MediaPlayer</name>
    <message>
        <source>音を出せません: %1</source>
        <translation>Cannot play sound: %1</translation>
    </message>
    <message>
        <source>音声デバイスを使えません（%1）。音なしで続けます。</source>
        <translation>The sound device cannot be used (%1). The game goes on without sound.</translation>
    </message>
    <message>
        <source>サウンドファイルが指定されていません。</source>
        <translation>No sound file is given.</translation>
    </message>
    <message>
        <source>サウンドファイル「%1」を開けません: %2</source>
        <translation>Cannot open the sound file “%1”: %2</translation>
    </message>
    <message>
        <source>ファイルがありません。</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>サウンドファイルが開かれていません。</source>
        <translation>No sound file is open.</translation>
    </message>
</context>
<context>
    <name>plavendo::MessageBox</name>
    <message>
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>plavendo::TOptionsForm</name>
    <message>
        <source>追加設定</source>
        <translation>More Settings</translation>
    </message>
    <message>
        <source>時計を表示する</source>
        <translation>Show the clock</translation>
    </message>
    <message>
        <source>大きな画像を画面に合わせる</source>
        <translation>Fit large pictures to the screen</translation>
    </message>
    <message>
        <source>矢印キー</source>
        <translation>Arrow keys</translation>
    </message>
    <message>
        <source>矢印の向きにパネルが動く</source>
        <translation>The panel moves the way the arrow points</translation>
    </message>
    <message>
        <source>矢印の向きに空きマスが動く</source>
        <translation>The empty cell moves the way the arrow points</translation>
    </message>
    <message>
        <source>離れたパネルもまとめて動かす</source>
        <translation>Slide a line of panels at once</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>plavendo::TSetting2Form</name>
    <message>
        <source>ゲームの設定</source>
        <translation>Game Settings</translation>
    </message>
    <message>
        <source>横方向のパネル数：</source>
        <translation>Panels across:</translation>
    </message>
    <message>
        <source>縦方向のパネル数：</source>
        <translation>Panels down:</translation>
    </message>
    <message>
        <source>パネルのタイプ</source>
        <translation>Panel type</translation>
    </message>
    <message>
        <source>画像ファイル：</source>
        <translation>Picture file:</translation>
    </message>
    <message>
        <source>数字パネルの大きさ：</source>
        <translation>Size of numbers:</translation>
    </message>
    <message>
        <source>縦横同数</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>画像</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>Numbers</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>シャッフリングを見せる</source>
        <translation>Show the shuffle</translation>
    </message>
    <message>
        <source>ランダムにピースを取り除く</source>
        <translation>Remove a random panel</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>小</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>大</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>画像ファイルの名前に、保存できない文字が含まれています。別の名前のファイルを選んでください。
%1</source>
        <translation>The picture file&apos;s name has characters that cannot be stored. Choose a file with another name.
%1</translation>
    </message>
</context>
<context>
    <name>plavendo::Tsetting1Form</name>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>移動速度：</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>速</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>枠線色：</source>
        <translation>Frame:</translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation>Backdrop:</translation>
    </message>
    <message>
        <source>BGM On</source>
        <translation>Music on</translation>
    </message>
    <message>
        <source>効果音On</source>
        <translation>Effects on</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>plavendo::Tsetting1Form::Button2</name>
    <message>
        <source>設定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>plavendo::TsoundForm</name>
    <message>
        <source>テスト</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>WAVファイル</source>
        <translation>WAV files</translation>
    </message>
    <message>
        <source>MIDファイル</source>
        <translation>MIDI files</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>サウンドファイルの設定</source>
        <translation>Sound Files</translation>
    </message>
    <message>
        <source>BGM：</source>
        <translation>Music:</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>効果音：</source>
        <translation>Effect:</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
