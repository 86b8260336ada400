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
        <source>使い方: plavendo-solve [--no-cache] [--max-seconds N] [--code] &lt; 盤の行
  一行に一つの盤: 幅 高さ マス… (パネルの番号、空きマスは 0)、または問題コード
  盤ごとに一行: 手数 動かすパネルの番号…、解けない盤は &quot;error:&quot; で始まる行
  --code           答えの行の最後に、空白に続けてその盤の問題コードを出す
  --no-cache       表を $XDG_CACHE_HOME/plavendo に読み書きしない
  --max-seconds N  一つの盤に N 秒まで。最短が見つからなければ短い解を &quot;~手数&quot; で出す
</source>
        <translation>Usage: plavendo-solve [--no-cache] [--max-seconds N] [--code] &lt; BOARDS
  One board a line: width height cell... (panel numbers, 0 for the empty cell),
  or a puzzle code
  One line out a board: steps, then the panels to slide; a line starting
  &quot;error:&quot; for a board it cannot solve
  --code           end each answer with a blank and the board&apos;s puzzle code
  --no-cache       do not read or write tables in $XDG_CACHE_HOME/plavendo
  --max-seconds N  up to N seconds a board; where the shortest is not found,
                   give a short solution as &quot;~steps&quot;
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
    <name>plavendo::Application</name>
    <message>
        <source>予期しないエラーが発生しました。
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原因のわからないエラーが発生しました。</source>
        <translation type="unfinished"></translation>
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
</context>
<context>
    <name>plavendo::Texts</name>
    <message>
        <source>タイム %1</source>
        <translation>Time %1</translation>
    </message>
    <message>
        <source>%1 x %2 コース</source>
        <translation>%1 x %2 board</translation>
    </message>
    <message>
        <source>%1 ステップ</source>
        <translation>%1 steps</translation>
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
        <translation>Shortest from load: %1 steps</translation>
    </message>
    <message>
        <source>最短 %1 ステップ</source>
        <translation>Shortest: %1 steps</translation>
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
    <name>plavendo::TmainForm</name>
    <message>
        <source>考え中…</source>
        <translation>Thinking…</translation>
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
        <translation>Start from puzzle code…</translation>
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
        <translation>More settings…</translation>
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
    <name>plavendo::TsoundForm</name>
    <message>
        <source>テスト</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BGM：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参照</source>
        <translation type="unfinished">Browse</translation>
    </message>
    <message>
        <source>効果音：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation type="unfinished">Cancel</translation>
    </message>
    <message>
        <source>設定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>puzzle code</name>
    <message>
        <source>問題コードの %1 文字目「%2」は使えない文字です (使えるのは 0〜9 と U 以外の A〜Z)</source>
        <translation>Character %1 of the puzzle code, “%2”, cannot be used (codes use 0 to 9 and A to Z but U)</translation>
    </message>
    <message>
        <source>問題コードの %1 文字目は使えない文字です (使えるのは 0〜9 と U 以外の A〜Z)</source>
        <translation>Character %1 of the puzzle code cannot be used (codes use 0 to 9 and A to Z but U)</translation>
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
        <translation>The check character of the puzzle code does not match. Check the code for typing mistakes</translation>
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
