<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>board</name>
    <message>
        <source>盤の大きさ %1×%2 は使えません (3〜10 で指定してください)</source>
        <translation>The board size %1×%2 cannot be used (each side takes 3 to 10)</translation>
    </message>
    <message>
        <source>盤の位置が範囲外です: 行 %1, 列 %2</source>
        <translation>The board position is out of range: row %1, column %2</translation>
    </message>
    <message>
        <source>空きマスの位置 %1 が盤の外です</source>
        <translation>The empty cell %1 is outside the board</translation>
    </message>
    <message>
        <source>マス %1 のパネルは空きマス %2 の隣にありません</source>
        <translation>The panel in cell %1 is not next to the empty cell %2</translation>
    </message>
    <message>
        <source>空きマスが盤 %1 の外にあります</source>
        <translation>The empty cell is outside the %1 board</translation>
    </message>
    <message>
        <source>盤 %1 にない場所のパネルがあります</source>
        <translation>A panel has a home that is not on the %1 board</translation>
    </message>
    <message>
        <source>同じパネルが二枚あります</source>
        <translation>The same panel is there twice</translation>
    </message>
    <message>
        <source>このパネルの並びは完成できません</source>
        <translation>This arrangement of panels can never be completed</translation>
    </message>
    <message>
        <source>空きマスが盤の外にあります</source>
        <translation>The empty cell is outside the board</translation>
    </message>
</context>
<context>
    <name>command line</name>
    <message>
        <source>使い方: plavendo [-d=フォルダ]... [--version] [--help]
スライドパズル Plavendo を始めます。

  -d=フォルダ  データフォルダを移してから始めます。何度でも指定でき、
               それぞれ前のフォルダから見た場所です。
  --version    バージョンを表示して終わります。
  --help       この説明を表示して終わります。

ほかの引数は無視します。
</source>
        <translation>Usage: plavendo [-d=FOLDER]... [--version] [--help]
Starts Plavendo, the sliding puzzle.

  -d=FOLDER    change to the data folder before starting; may be given many
               times, each relative to the folder before
  --version    print the version and exit
  --help       print this help and exit

Any other argument is ignored.
</translation>
    </message>
    <message>
        <source>数ではない値があります: %1</source>
        <translation>A value is not a number: %1</translation>
    </message>
    <message>
        <source>幅と高さがありません</source>
        <translation>The width and height are missing</translation>
    </message>
    <message>
        <source>盤の大きさは 3〜10 × 3〜10 です</source>
        <translation>A board is 3 to 10 × 3 to 10 cells</translation>
    </message>
    <message>
        <source>マスの数が %1 です (%2 のはず)</source>
        <translation>There are %1 cells (there should be %2)</translation>
    </message>
    <message>
        <source>パネルの番号 %1 が範囲外です</source>
        <translation>Panel number %1 is out of range</translation>
    </message>
    <message>
        <source>パネル %1 が二枚あります</source>
        <translation>Panel %1 is there twice</translation>
    </message>
    <message>
        <source>空きマス (0) はちょうど一つです</source>
        <translation>There must be exactly one empty cell (0)</translation>
    </message>
    <message>
        <source>解の手が盤の上で動かせません</source>
        <translation>A move of the solution cannot be made on the board</translation>
    </message>
    <message>
        <source>解で盤が完成しません</source>
        <translation>The solution does not complete the board</translation>
    </message>
    <message>
        <source>--max-seconds には 0 より大きく 86400 以下の秒数を指定します</source>
        <translation>--max-seconds takes a number of seconds above 0 and at most 86400</translation>
    </message>
    <message>
        <source>知らないオプションです: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>使い方: plavendo-solve [--no-cache] [--max-seconds N] [--code] [--version] &lt; 盤の行
  一行に一つの盤: 幅 高さ マス… (パネルの番号、空きマスは 0)、または問題コード
  盤ごとに一行: 手数 動かすパネルの番号…、解けない盤は &quot;error:&quot; で始まる行
  --code           答えの行の最後に、空白に続けてその盤の問題コードを出す
  --no-cache       表を $XDG_CACHE_HOME/plavendo に読み書きしない
  --max-seconds N  一つの盤に N 秒まで。最短が見つからなければ短い解を &quot;~手数&quot; で出す
  --version        バージョンを表示して終わる
</source>
        <translation>Usage: plavendo-solve [--no-cache] [--max-seconds N] [--code] [--version] &lt; BOARDS
  One board a line: width height cell... (panel numbers, 0 for the empty cell),
  or a puzzle code
  One line out a board: steps, then the panels to slide; a line starting
  &quot;error:&quot; for a board it cannot solve
  --code           end each answer with a blank and the board&apos;s puzzle code
  --no-cache       do not read or write tables in $XDG_CACHE_HOME/plavendo
  --max-seconds N  up to N seconds a board; where the shortest is not found,
                   give a short solution as &quot;~steps&quot;
  --version        print the version and exit
</translation>
    </message>
    <message>
        <source>数が範囲外です: %1</source>
        <translation>A number is out of range: %1</translation>
    </message>
    <message>
        <source>空の行です</source>
        <translation>The line is empty</translation>
    </message>
    <message>
        <source>盤の行でも問題コードでもありません (盤の行は数で、問題コードは P で始まります)</source>
        <translation>The line is neither a board nor a puzzle code (a board line starts with a number, a puzzle code with P)</translation>
    </message>
    <message>
        <source>行が長すぎます (%1 バイトまで)</source>
        <translation>The line is too long (at most %1 bytes)</translation>
    </message>
</context>
<context>
    <name>daily</name>
    <message>
        <source>日付 %1-%2-%3 はありません</source>
        <translation>There is no date %1-%2-%3</translation>
    </message>
</context>
<context>
    <name>files</name>
    <message>
        <source>ファイルまたはフォルダーが見つかりません</source>
        <translation>No such file or folder</translation>
    </message>
    <message>
        <source>アクセスが拒否されました</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>ディスクの空き容量が足りません</source>
        <translation>Not enough space on the disk</translation>
    </message>
    <message>
        <source>読み取り専用のドライブです</source>
        <translation>The drive is read-only</translation>
    </message>
    <message>
        <source>ファイルではなくフォルダーです</source>
        <translation>It is a folder, not a file</translation>
    </message>
    <message>
        <source>フォルダーではありません</source>
        <translation>Not a folder</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>シンボリックリンクをたどりきれません</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>入出力エラー (errno %1)</source>
        <translation>Input/output error (errno %1)</translation>
    </message>
    <message>
        <source>ファイル「%1」を読み込めません: %2</source>
        <translation>Cannot read the file “%1”: %2</translation>
    </message>
    <message>
        <source>ファイル「%1」に書き込めません: %2</source>
        <translation>Cannot write the file “%1”: %2</translation>
    </message>
    <message>
        <source>ファイル「%1」に書き込めません: ほかの Plavendo が使用中です</source>
        <translation>Cannot write the file “%1”: another Plavendo is using it</translation>
    </message>
    <message>
        <source>フォルダ「%1」に移動できません: %2</source>
        <translation>Cannot enter the folder “%1”: %2</translation>
    </message>
</context>
<context>
    <name>game</name>
    <message>
        <source>手数が上限に達しました</source>
        <translation>The steps have reached their limit</translation>
    </message>
    <message>
        <source>ステップ数がこれ以上数えられません</source>
        <translation>The steps cannot be counted any higher</translation>
    </message>
</context>
<context>
    <name>history</name>
    <message>
        <source>書き込みが許されていません</source>
        <translation>writing is not permitted</translation>
    </message>
    <message>
        <source>ファイルを作ることも開くこともできません</source>
        <translation>the file can be neither created nor opened</translation>
    </message>
    <message>
        <source>ほかの Plavendo が使い続けています</source>
        <translation>another Plavendo keeps it busy</translation>
    </message>
    <message>
        <source>ゲームの履歴 %1 は、このゲームより新しい版の Plavendo が書いたものです。そのまま残し、この回のゲームは覚えておくだけです</source>
        <translation>The game history %1 was written by a newer version of Plavendo. It is left as it is, and this session&apos;s games are only kept in memory.</translation>
    </message>
    <message>
        <source>ゲームの履歴 %1 はファイルではないので開けません。この回のゲームは履歴に残りません</source>
        <translation>The game history %1 is not a file and cannot be opened. This session&apos;s games are not kept in the history.</translation>
    </message>
    <message>
        <source>ゲームの履歴 %1 を開けません: %2。この回のゲームは履歴に残りません</source>
        <translation>The game history %1 cannot be opened: %2. This session&apos;s games are not kept in the history.</translation>
    </message>
    <message>
        <source>ゲームの履歴 %1 に書き込めません: %2。この回のゲームは書き込めるようになるまで覚えておきます</source>
        <translation>The game history %1 cannot be written: %2. This session&apos;s games are kept in memory until it can be.</translation>
    </message>
    <message>
        <source>ゲームの履歴 %1 は壊れていますが、別の名前にできません: %2。そのまま残し、この回のゲームは履歴に残しません</source>
        <translation>The game history %1 is damaged, but it cannot be renamed: %2. It is left as it is, and this session&apos;s games are not kept in the history.</translation>
    </message>
    <message>
        <source>ゲームの履歴 %1 は壊れていたので %2 として残しました。%3</source>
        <translation>The game history %1 was damaged and has been kept as %2. %3</translation>
    </message>
    <message>
        <source>ゲームの履歴 %1 は壊れていたので %2 として残し、新しい履歴を始めます</source>
        <translation>The game history %1 was damaged: it has been kept as %2, and a new history begins.</translation>
    </message>
    <message>
        <source>ゲームの履歴 %1 を開いていないので、この回のゲームは覚えておくだけです</source>
        <translation>The game history %1 is not open, so this session&apos;s games are only kept in memory.</translation>
    </message>
    <message>
        <source>ゲームの履歴を %1 に書き出せません: %2</source>
        <translation>The game history cannot be exported to %1: %2</translation>
    </message>
</context>
<context>
    <name>moves</name>
    <message>
        <source>手の記録に盤の外のマスがあります</source>
        <translation>The record of moves has a cell outside the board</translation>
    </message>
    <message>
        <source>手の記録の %1 番目の手「%2」: %3</source>
        <translation>Move %1 of the record (&quot;%2&quot;): %3</translation>
    </message>
    <message>
        <source>手の記録の時間が前の手より前か、長すぎます</source>
        <translation>A time in the record of moves is before the one of the move before, or too long</translation>
    </message>
    <message>
        <source>空です (区切りは空白一つです)</source>
        <translation>it is empty (moves are separated by one space)</translation>
    </message>
    <message>
        <source>短すぎます (列、行、時間が要ります)</source>
        <translation>it is too short (a column, a row and a time are needed)</translation>
    </message>
    <message>
        <source>列と行は 1〜9 か a です</source>
        <translation>a column and a row are 1 to 9 or a</translation>
    </message>
    <message>
        <source>マスが盤 %1 x %2 の外です</source>
        <translation>the cell is outside the %1 x %2 board</translation>
    </message>
    <message>
        <source>時間は 0 で始まらない 1〜8 桁の 36 進数です</source>
        <translation>a time is 1 to 8 base-36 digits, not beginning with 0</translation>
    </message>
    <message>
        <source>時間が長すぎます</source>
        <translation>the time is too long</translation>
    </message>
    <message>
        <source>盤がそろった後の手です</source>
        <translation>it comes after the board was complete</translation>
    </message>
    <message>
        <source>空きマスの行にも列にもありません</source>
        <translation>it is neither in the empty cell&apos;s row nor in its column</translation>
    </message>
</context>
<context>
    <name>plavendo::Application</name>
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
    <message>
        <source>Plavendo: 画面(ディスプレイ)に接続できません。DISPLAY(または WAYLAND_DISPLAY)の設定を確かめてください。
</source>
        <translation>Plavendo: cannot connect to the display. Check the setting of DISPLAY (or WAYLAND_DISPLAY).
</translation>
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
    <name>plavendo::BoardView</name>
    <message>
        <source>盤面</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>%1 列 × %2 行</source>
        <translation>%1 columns × %2 rows</translation>
    </message>
    <message>
        <source>%1 列</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>%1 行</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>空き</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>%1 列 %2 行</source>
        <translation>column %1, row %2</translation>
    </message>
    <message>
        <source>正しい位置</source>
        <translation>in place</translation>
    </message>
    <message>
        <source>正しい位置ではない</source>
        <translation>out of place</translation>
    </message>
</context>
<context>
    <name>plavendo::CodeDialog</name>
    <message>
        <source>問題コードで開始</source>
        <translation>Start from Puzzle Code</translation>
    </message>
    <message>
        <source>問題コードを貼り付けるか入力してください:</source>
        <translation>Paste or type a puzzle code:</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>plavendo::GamesModel</name>
    <message>
        <source>あきらめ</source>
        <translation>gave up</translation>
    </message>
    <message>
        <source>あり</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>ステップ</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>最短</source>
        <translation>Shortest</translation>
    </message>
    <message>
        <source>タイム</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>手/秒</source>
        <translation>Moves/s</translation>
    </message>
    <message>
        <source>ヒント</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>問題コード</source>
        <translation>Puzzle code</translation>
    </message>
    <message>
        <source>%1 (%2回目)</source>
        <translation>%1 (play %2)</translation>
    </message>
    <message>
        <source>今日の問題</source>
        <translation>Today&apos;s puzzle</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>no</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>not known</translation>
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
        <translation>Start with File → New game (F2). Choose the board size, the picture and the size of numbers in Settings → Game settings; the frame and background colors, the slide speed and the sound in Settings → Other settings and Sound files.</translation>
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
        <translation>File → Start from puzzle code...</translation>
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
        <translation>Save game / Load game</translation>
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
        <translation>Stuck? Play → Hint moves the next panel. Solve to the end moves the rest to the end (a click or a key stops it). A game finished with help says so and is not recorded in the best scores. On boards of up to 16 cells, once a game is over, Play → Show the shortest way shows the shortest solution from where it began.</translation>
    </message>
    <message>
        <source>問題コード</source>
        <translation>Puzzle codes</translation>
    </message>
    <message>
        <source>問題コードは盤の大きさと並びを表す短い文字列です。問題コードをコピー でいまのゲームの始めの形をコピーして人に渡せば、問題コードで開始… で同じ問題を遊べます。問題コードのゲームは記録されません。</source>
        <translation>A puzzle code is a short text that names the size of a board and how its panels lie. Copy puzzle code copies where the current game began; pass it on, and Start from puzzle code... plays the same puzzle. Games from a puzzle code are not recorded.</translation>
    </message>
    <message>
        <source>追加設定</source>
        <translation>More Settings</translation>
    </message>
    <message>
        <source>設定 → 追加設定… で、時計を隠す、大きな絵を画面に合わせない、矢印キーを空きマスの動く向きにする、離れたパネルをまとめて動かさない、を選べます。</source>
        <translation>Settings → More settings... hides the clock, stops fitting large pictures to the screen, makes the arrow keys move the empty cell the way they point, and turns off sliding a line of panels at once.</translation>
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
    <message>
        <source>成績</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>終わったゲーム（そろえたか、あきらめたもの）はすべて Plavendo.sqlite に残ります。保存しただけのゲームは、読み込んで終えたときに残ります。メニューの 成績 で、盤の大きさごとに回数、タイム、5・12・100 回の平均、ステップ、最短との比とグラフ、ゲームの一覧を見られます。一覧で選んだゲームは 盤で再生 で自分の手をそのときの速さ（2 倍、4 倍も）で見直せ、問題コードもコピーできます。ファイル → 成績を書き出す… は全部を CSV に書きます。</source>
        <translation>Every game that ends (solved or given up) is kept in Plavendo.sqlite. A game that was only saved is kept once it is loaded and ends. Statistics in the menu bar shows, for each board size, the counts, the times, the averages of 5, 12 and 100, the steps, how near the shortest they came, a chart and a list of the games. A game chosen in the list is played again on the board at its own pace (or twice or four times as fast) with Replay on board, and its puzzle code can be copied. File → Export statistics... writes all of it as CSV.</translation>
    </message>
    <message>
        <source>数字の色</source>
        <translation>Number colors</translation>
    </message>
    <message>
        <source>設定 → 追加設定… の 数字の色 で、数字のパネルを解く順の段ごとに色分けできます。外周 は左上から 1 行と 1 列ずつの L 字（最後に残る 2 列か 2 行はひとまとまり）、行 は行ごと、列 は列ごとの色です。単色 はいつもの白いパネルです。絵のパネルには色が付きません。</source>
        <translation>In Settings → More settings..., Number colors colors the number panels by the stage of solving they belong to. Fringe colors L shapes from the top-left corner, one row and one column at a time (the last two rows or columns left are one stage), Rows colors each row and Columns each column. Plain keeps the usual white panels. Picture panels are never colored.</translation>
    </message>
    <message>
        <source>速く解く</source>
        <translation>Fast play</translation>
    </message>
    <message>
        <source>追加設定 の ポインタでなぞって動かす をオンにすると、ポインタが空きマスと同じ行か列のパネルに入るたびに、そこをクリックしたのと同じようにパネルが動きます。最初の一手から時間を計る をオンにすると、最初の一手まで時計は 0:00 のままで、タイムとベストタイムはそこから計ります。どちらでも、動かなかったパネルを押したまま空きマスの方へ引いて離すと、そこまでの列がまとめてすべります。時計の横には 1 秒あたりの手数（手/秒）が出ます。</source>
        <translation>With Move panels by hovering over them in More Settings, a panel moves each time the pointer enters it on the empty cell&apos;s row or column, as a click there would move it. With Start the clock at the first move, the clock stays at 0:00 until the first move, and the time and the best time count from there. Either way, a panel that did not move at the press, dragged toward the empty cell and let go, slides the line up to it. Beside the clock, the strip shows the moves per second.</translation>
    </message>
    <message>
        <source>今日の問題</source>
        <translation>Today&apos;s puzzle</translation>
    </message>
    <message>
        <source>ファイル → 今日の問題 は、その日だけの 4×4 を始めます。同じ日ならだれでも同じ盤です。問題コードのゲームと同じく記録されませんが、成績には日付とともに残ります（同じ日の 2 回目も残ります）。終わると最短のステップ数と比べられ、成績には何日続けて遊んだかが出ます。</source>
        <translation>File → Today&apos;s puzzle starts the day&apos;s own 4×4. On the same day everyone gets the same board. Like a game from a puzzle code it is not recorded, but Statistics keeps it with its date (a second play on the same day too). When it ends, your steps are set against the shortest, and Statistics shows how many days in a row you have played it.</translation>
    </message>
    <message>
        <source>キーボードとスクリーンリーダー</source>
        <translation>Keyboard and screen readers</translation>
    </message>
    <message>
        <source>Tab キーで盤にフォーカスが移ります。矢印キーはこれまでどおりパネルをすべらせます。Shift+矢印キーでフォーカスの印が盤の上を動き、Space か Enter で印の下のパネルがすべります（離れたパネルもまとめて動かす が入っていれば、その列ごと）。</source>
        <translation>Tab takes the focus to the board. The arrow keys slide panels as before. Shift+arrow keys move a focus mark over the board, and Space or Enter slides the panel under it (its whole line, with Slide a line of panels at once on).</translation>
    </message>
    <message>
        <source>スクリーンリーダーは盤を表として読みます。数字のパネルはその数字で、絵のパネルは元の場所で「c 列 r 行」と、空きマスは「空き」と読み、元の場所にあるパネルには「正しい位置」が付きます。ステップ数と時計は変わるたびに、結果はゲームの終わりに読まれます。Linux のスクリーンリーダー Orca には、どのデスクトップでも at-spi2-core が要ります。</source>
        <translation>A screen reader reads the board as a table: a number panel by its number, a picture panel by its home as &quot;column c, row r&quot;, the empty cell as &quot;empty&quot;, and &quot;in place&quot; is added for a panel that is home. The step count and the clock are read when they change, and the result at the end of a game. On Linux, the screen reader Orca needs at-spi2-core, on every desktop.</translation>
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
    <name>plavendo::TCompleteForm</name>
    <message>
        <source>完成！！！</source>
        <translation>Complete!!!</translation>
    </message>
    <message>
        <source>ただいまの記録</source>
        <translation>Your result</translation>
    </message>
    <message>
        <source>ヒント使用</source>
        <translation>Hints used</translation>
    </message>
    <message>
        <source>問題コード</source>
        <translation>Puzzle code</translation>
    </message>
    <message>
        <source>ヒントを使ったゲームは記録しません</source>
        <translation>Games with hints are not recorded.</translation>
    </message>
    <message>
        <source>問題コードのゲームは記録しません</source>
        <translation>Games from codes are not recorded.</translation>
    </message>
    <message>
        <source>ベストタイム！</source>
        <translation>Best time!</translation>
    </message>
    <message>
        <source>%1 手/秒 · %2 回目 · 平均(%3) %4</source>
        <translation>%1 moves/s · game %2 · avg of %3 %4</translation>
    </message>
    <message>
        <source>%1 手/秒 · %2 回目</source>
        <translation>%1 moves/s · game %2</translation>
    </message>
    <message>
        <source>今日の問題</source>
        <translation>Today&apos;s puzzle</translation>
    </message>
    <message>
        <source>最短と比べています</source>
        <translation>Comparing with the shortest</translation>
    </message>
    <message>
        <source>最短達成！</source>
        <translation>Shortest reached!</translation>
    </message>
    <message>
        <source>最短より %1 ステップ多い</source>
        <translation>%1 steps over the shortest</translation>
    </message>
</context>
<context>
    <name>plavendo::THiScoreForm</name>
    <message>
        <source>ハイスコア</source>
        <translation>Best Scores</translation>
    </message>
    <message>
        <source>コース&#x3000;最小記録</source>
        <translation>Board      Steps</translation>
    </message>
    <message>
        <source>ベストタイム</source>
        <translation>Best time</translation>
    </message>
    <message>
        <source>%1 × %2、最小記録 %3 手</source>
        <translation>%1 × %2, fewest steps %3</translation>
    </message>
    <message>
        <source>、ベストタイム %1</source>
        <translation>, best time %1</translation>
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
    <message>
        <source>数字の色</source>
        <translation>Number colors</translation>
    </message>
    <message>
        <source>単色</source>
        <translation>Plain</translation>
    </message>
    <message>
        <source>外周</source>
        <translation>Fringe</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>列</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>ポインタでなぞって動かす</source>
        <translation>Move panels by hovering over them</translation>
    </message>
    <message>
        <source>最初の一手から時間を計る</source>
        <translation>Start the clock at the first move</translation>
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
    <name>plavendo::TStatisticsForm</name>
    <message>
        <source>成績</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>盤の大きさ</source>
        <translation>Board size</translation>
    </message>
    <message>
        <source>解いた回数</source>
        <translation>Solved</translation>
    </message>
    <message>
        <source>あきらめた回数</source>
        <translation>Given up</translation>
    </message>
    <message>
        <source>最速タイム</source>
        <translation>Best time</translation>
    </message>
    <message>
        <source>平均タイム</source>
        <translation>Mean time</translation>
    </message>
    <message>
        <source>中央値</source>
        <translation>Median time</translation>
    </message>
    <message>
        <source>平均の手/秒</source>
        <translation>Mean moves/s</translation>
    </message>
    <message>
        <source>平均(5) 今 / 最高</source>
        <translation>Avg of 5 now / best</translation>
    </message>
    <message>
        <source>平均(12) 今 / 最高</source>
        <translation>Avg of 12 now / best</translation>
    </message>
    <message>
        <source>平均(100) 今 / 最高</source>
        <translation>Avg of 100 now / best</translation>
    </message>
    <message>
        <source>最少ステップ</source>
        <translation>Fewest steps</translation>
    </message>
    <message>
        <source>平均ステップ</source>
        <translation>Mean steps</translation>
    </message>
    <message>
        <source>最短に対するステップ</source>
        <translation>Steps over shortest</translation>
    </message>
    <message>
        <source>最短で解いた回数</source>
        <translation>Solved in the fewest</translation>
    </message>
    <message>
        <source>● 最近のタイム</source>
        <translation>● recent times</translation>
    </message>
    <message>
        <source>― 平均(12)</source>
        <translation>― average of 12</translation>
    </message>
    <message>
        <source>盤で再生</source>
        <translation>Replay on board</translation>
    </message>
    <message>
        <source>最短手順を見る</source>
        <translation>Show shortest way</translation>
    </message>
    <message>
        <source>問題コードをコピー</source>
        <translation>Copy puzzle code</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>× 1</source>
        <translation>× 1</translation>
    </message>
    <message>
        <source>× 2</source>
        <translation>× 2</translation>
    </message>
    <message>
        <source>× 4</source>
        <translation>× 4</translation>
    </message>
    <message>
        <source>1 手ずつ (←→)</source>
        <translation>Step by step (←→)</translation>
    </message>
    <message>
        <source>今日の問題: %1 日連続</source>
        <translation>Today&apos;s puzzle: a run of %1 days</translation>
    </message>
    <message>
        <source>ゲームの一覧</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>再生の速さ</source>
        <translation>Replay speed</translation>
    </message>
</context>
<context>
    <name>plavendo::Texts</name>
    <message>
        <source>タイム %1</source>
        <translation>Time: %1</translation>
    </message>
    <message>
        <source>%1 x %2 コース</source>
        <translation>%1 x %2 board</translation>
    </message>
    <message>
        <source>%1 ステップ</source>
        <translation>Steps: %1</translation>
    </message>
    <message>
        <source>読込みから最短 不明</source>
        <translation>Shortest from load: unknown</translation>
    </message>
    <message>
        <source>最短 不明</source>
        <translation>Shortest: unknown</translation>
    </message>
    <message>
        <source>読込みから最短 %1 ステップ</source>
        <translation>Shortest from load: %1</translation>
    </message>
    <message>
        <source>最短 %1 ステップ</source>
        <translation>Shortest: %1</translation>
    </message>
    <message>
        <source>初めてのクリア</source>
        <translation>First clear!</translation>
    </message>
    <message>
        <source>祝！新記録</source>
        <translation>New record!</translation>
    </message>
    <message>
        <source>タイ記録です</source>
        <translation>Record tied</translation>
    </message>
</context>
<context>
    <name>plavendo::TimageForm</name>
    <message>
        <source>数字の大きさの指定 %1 は使えません</source>
        <translation>The number size setting %1 cannot be used.</translation>
    </message>
    <message>
        <source>画像 (%1 x %2) を作れません: メモリが足りません</source>
        <translation>Cannot make a picture of %1 x %2: not enough memory.</translation>
    </message>
    <message>
        <source>パネルの位置 (%1, %2) は盤の外です</source>
        <translation>The panel position (%1, %2) is outside the board.</translation>
    </message>
    <message>
        <source>画像ファイルをロードできません</source>
        <translation>Cannot load the picture file.</translation>
    </message>
    <message>
        <source>完成図</source>
        <translation>Picture</translation>
    </message>
</context>
<context>
    <name>plavendo::TimeChart</name>
    <message>
        <source>タイムのグラフ</source>
        <translation>Chart of times</translation>
    </message>
    <message>
        <source>ゲームはまだありません</source>
        <translation>No games yet</translation>
    </message>
    <message>
        <source>表示中のゲーム %1、解いた回数 %2</source>
        <translation>Games shown: %1, solved: %2</translation>
    </message>
    <message>
        <source>あきらめ</source>
        <translation>gave up</translation>
    </message>
    <message>
        <source>。最速 %1、平均 %2、最後 %3</source>
        <translation>. Best %1, average %2, last %3</translation>
    </message>
</context>
<context>
    <name>plavendo::TmainForm</name>
    <message>
        <source>考え中…</source>
        <translation>Thinking...</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>ゲーム開始</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>あきらめる</source>
        <translation>Give up</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save game</translation>
    </message>
    <message>
        <source>読込み</source>
        <translation>Load game</translation>
    </message>
    <message>
        <source>問題コードで開始…</source>
        <translation>Start from puzzle code...</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>ゲーム選択</source>
        <translation>Game settings</translation>
    </message>
    <message>
        <source>その他設定</source>
        <translation>Other settings</translation>
    </message>
    <message>
        <source>サウンドファイル</source>
        <translation>Sound files</translation>
    </message>
    <message>
        <source>追加設定…</source>
        <translation>More settings...</translation>
    </message>
    <message>
        <source>完成図</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>ハイスコア</source>
        <translation>Scores</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>最初からやり直す</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>問題コードをコピー</source>
        <translation>Copy puzzle code</translation>
    </message>
    <message>
        <source>ヒント</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>最後まで解く</source>
        <translation>Solve to the end</translation>
    </message>
    <message>
        <source>最短手順を見る</source>
        <translation>Show the shortest way</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>遊び方</source>
        <translation>How to play</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About Plavendo</translation>
    </message>
    <message>
        <source>最初からやり直しますか？</source>
        <translation>Restart from where play began?</translation>
    </message>
    <message>
        <source>近道のヒント</source>
        <translation>Quick hint</translation>
    </message>
    <message>
        <source>最短 %1 / %2</source>
        <translation>Shortest %1 / %2</translation>
    </message>
    <message>
        <source>ゲームを保存して終了しますか？</source>
        <translation>Save the game and stop playing?</translation>
    </message>
    <message>
        <source>ゲーム中です。終了していいですか？</source>
        <translation>A game is in progress. Quit anyway?</translation>
    </message>
    <message>
        <source>コピー済み</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>成績を書き出す…</source>
        <translation>Export statistics...</translation>
    </message>
    <message>
        <source>成績</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>%1 手/秒</source>
        <translation>%1 moves/s</translation>
    </message>
    <message>
        <source>今日の問題</source>
        <translation>Today&apos;s puzzle</translation>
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
    <message>
        <source>移動速度</source>
        <translation>Slide speed</translation>
    </message>
    <message>
        <source>枠線色</source>
        <translation>Frame colour</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Background colour</translation>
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
</context>
<context>
    <name>puzzle code</name>
    <message>
        <source>問題コードの %1 文字目「%2」は使えない文字です (使えるのは 0〜9 と U 以外の A〜Z)</source>
        <translation>Character %1 of the puzzle code, “%2”, cannot be used (codes use 0 to 9 and A to Z but U)</translation>
    </message>
    <message>
        <source>問題コードが長すぎます (いちばん長い 10 × 10 の盤でも %1 文字です)</source>
        <translation>The puzzle code is too long (even that of a 10 × 10 board, the longest, has %1 characters)</translation>
    </message>
    <message>
        <source>問題コードが空です</source>
        <translation>The puzzle code is empty</translation>
    </message>
    <message>
        <source>問題コードの確認文字が合いません。打ち間違いがないか確かめてください</source>
        <translation>The check character of the puzzle code does not match. Check the code for typing mistakes.</translation>
    </message>
    <message>
        <source>問題コードの版「%1」はこのプログラムでは読めません</source>
        <translation>This program cannot read puzzle codes of version “%1”</translation>
    </message>
    <message>
        <source>問題コードが短すぎます</source>
        <translation>The puzzle code is too short</translation>
    </message>
    <message>
        <source>問題コードの盤の大きさ %1 は使えません (3〜10 × 3〜10)</source>
        <translation>The board size %1 of the puzzle code cannot be used (3 to 10 × 3 to 10)</translation>
    </message>
    <message>
        <source>問題コードの長さが合いません: %1 文字 (%2 の盤は %3 文字)</source>
        <translation>The puzzle code has the wrong length: %1 characters (a %2 board takes %3)</translation>
    </message>
    <message>
        <source>問題コードがパネルの並びを表していません</source>
        <translation>The puzzle code does not stand for an arrangement of panels</translation>
    </message>
    <message>
        <source>問題コードのパネルの並びは完成できません</source>
        <translation>The arrangement of panels in the puzzle code can never be completed</translation>
    </message>
    <message>
        <source>問題コードの %1 文字目 (%2) は使えない文字です (使えるのは 0〜9 と U 以外の A〜Z)</source>
        <translation>Character %1 of the puzzle code (%2) cannot be used (codes use 0 to 9 and A to Z but U)</translation>
    </message>
    <message>
        <source>問題コードが表すのは完成した盤面です</source>
        <translation>The puzzle code names a board that is already complete</translation>
    </message>
</context>
<context>
    <name>random</name>
    <message>
        <source>乱数の範囲 %1 は正の数でなければなりません</source>
        <translation>The range of a random number, %1, must be positive</translation>
    </message>
</context>
<context>
    <name>saved game</name>
    <message>
        <source>このゲームは保存できません: %1</source>
        <translation>This game cannot be saved: %1</translation>
    </message>
    <message>
        <source>保存されたゲームのファイルが壊れています: %1</source>
        <translation>The saved game&apos;s file is damaged: %1</translation>
    </message>
    <message>
        <source>盤の大きさ %1×%2 は 3〜10 の範囲にありません</source>
        <translation>The board size %1×%2 is not within 3 to 10</translation>
    </message>
    <message>
        <source>パネルの位置 %1 が盤の外です</source>
        <translation>The panel home %1 is outside the board</translation>
    </message>
    <message>
        <source>パネル %1 が二つあります</source>
        <translation>Panel %1 is there twice</translation>
    </message>
    <message>
        <source>手数 %1 が負の値です</source>
        <translation>The step count %1 is negative</translation>
    </message>
    <message>
        <source>手数 %1 が大きすぎます</source>
        <translation>The step count %1 is too large</translation>
    </message>
    <message>
        <source>%1 バイトしかありません (%2 バイト必要です)</source>
        <translation>It has only %1 bytes (%2 are needed)</translation>
    </message>
</context>
<context>
    <name>solver</name>
    <message>
        <source>盤を解く途中で行き詰まりました</source>
        <translation>The solver got stuck on the board</translation>
    </message>
    <message>
        <source>盤 %1 の最短手数は求められません</source>
        <translation>The shortest solution of a %1 board cannot be worked out</translation>
    </message>
    <message>
        <source>解くのを取りやめました</source>
        <translation>Solving was canceled</translation>
    </message>
</context>
<context>
    <name>text encoding</name>
    <message>
        <source>文字コードの変換(%1 → %2)を準備できません</source>
        <translation>Cannot set up the conversion of text from %1 to %2</translation>
    </message>
    <message>
        <source>「%1」はこの文字コード(CP932)で保存できない文字を含みます</source>
        <translation>“%1” has characters that cannot be stored in this encoding (CP932)</translation>
    </message>
</context>
</TS>
