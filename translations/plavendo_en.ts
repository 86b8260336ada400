<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
</TS>
