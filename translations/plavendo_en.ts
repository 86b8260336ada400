<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
