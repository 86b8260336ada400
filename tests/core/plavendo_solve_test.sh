#!/usr/bin/env bash
# plavendo-solve end to end: the line format both ways, a refused line among good ones, lines
# that are no board, the exit status, puzzle codes in and out, the options, and its table cache
# under XDG_CACHE_HOME.
#   plavendo_solve_test.sh PATH_TO_PLAVENDO_SOLVE VERSION
set -euo pipefail
bin=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CACHE_HOME=$scratch/cache
# The reasons are checked in the tool's Japanese, through a wrapper, so that the shell itself
# never takes a locale the machine may not have; the language's own checks are at the end.
tool=$scratch/plavendo-solve
printf '#!/bin/sh\nLC_ALL=ja_JP.UTF-8 exec %q "$@"\n' "$bin" >"$tool"
chmod +x "$tool"
fail() { echo "FAIL: $*" >&2; exit 1; }

# A good board, one a line; comment lines are passed over.
printf '3 3 1 2 3 4 5 6 7 0 8\n# comment\n  # another\n3 3 1 2 3 4 0 6 7 5 8\n3 3 1 2 3 4 5 6 7 8 0\n' \
    >"$scratch/good"
"$tool" <"$scratch/good" >"$scratch/out" || fail "exit status $? for good boards"
printf '1 8\n2 5 8\n0\n' | diff - "$scratch/out" || fail "answers for short boards"

# The hardest 3 x 3 takes 31; the empty home need not be the last cell (here panel 5's); the
# panels named are those in the cells pressed, so playing them is checked by the tests of the
# core: here only the count and the first press.
out=$("$tool" <<<'3 3 8 6 7 2 5 4 3 0 1')
[ "${out%% *}" = 31 ] || fail "hardest 3 x 3: $out"
[ "$(wc -w <<<"$out")" = 32 ] || fail "hardest 3 x 3 lists 31 panels: $out"
[ "$("$tool" <<<'3 3 1 2 3 4 0 6 7 8 9')" = 0 ] || fail "empty cell home in the middle"
[ "$("$tool" <<<'3 3 0 1 3 4 2 6 7 8 9')" = '2 1 2' ] || fail "two moves to a middle home"

# Refused lines say why and the tool goes on; the status is then 1.
cat >"$scratch/mixed" <<'IN'
3 3 2 1 3 4 5 6 7 8 0
3 3 1 2 3 4 5 6 7 8
3 3 1 2 3 4 5 6 7 8 8
2 3 1 2 3 4 5 0
3 3 1 2 3 4 5 6 7 x 0
3 3 1 2 3 4 5 6 0 7 8
3 3 1 2 3 4 5 6 7 9 0
IN
set +e
"$tool" <"$scratch/mixed" >"$scratch/out"
status=$?
set -e
[ "$status" = 1 ] || fail "exit status $status with refused lines"
[ "$(wc -l <"$scratch/out")" = 7 ] || fail "one line out per line in: $(cat "$scratch/out")"
[ "$(grep -c '^error: ' "$scratch/out")" = 5 ] || fail "five refusals: $(cat "$scratch/out")"
sed -n 1p "$scratch/out" | grep -q '^error: このパネルの並びは完成できません$' || fail "unsolvable"
[ "$(sed -n 6p "$scratch/out")" = '2 7 8' ] || fail "a good line after refused ones"
# A 9 on a 3 x 3 is panel 9, the empty cell's own home, so that board is one move from home.
[ "$(sed -n 7p "$scratch/out")" = '1 9' ] || fail "the empty home's number as a panel"

# Lines that are no board get an error line each, in their place, so the answers still stand
# beside their lines; the good lines among them are answered. A line of 4096 bytes is read, a
# longer one refused, and the next line read. Rows: line in | line out.
long_board="3 3 1 2 3 4 5 6 7 0 8$(printf '%4075s' '')"
[ ${#long_board} = 4096 ] || fail "the long board line is ${#long_board} bytes"
odd_rows=(
    "3 3 1 2 3 4 5 6 7 0 8|1 8"
    "|error: 空の行です"
    " $(printf '\t')  |error: 空の行です"
    "99999999999999999999 3 1|error: 数が範囲外です: 99999999999999999999"
    "3 3 1 2 3 4 5 6 7 0 -99999999999999999999|error: 数が範囲外です: -99999999999999999999"
    "hello|error: 盤の行でも問題コードでもありません (盤の行は数で、問題コードは P で始まります)"
    "Ｘ３３|error: 盤の行でも問題コードでもありません (盤の行は数で、問題コードは P で始まります)"
    "P3300008J|error: 問題コードが表すのは完成した盤面です"
    "Ｐ３３００００８Ｊ|error: 問題コードが表すのは完成した盤面です"
    "Ｐ３３－００００　Ｇ７|1 8"
    "P33＊000G7|error: 問題コードの 4 文字目「＊」は使えない文字です (使えるのは 0〜9 と U 以外の A〜Z)"
    "P33*000G7|error: 問題コードの 4 文字目「*」は使えない文字です (使えるのは 0〜9 と U 以外の A〜Z)"
    "$long_board|1 8"
    "$long_board |error: 行が長すぎます (4096 バイトまで)"
    "$(printf '1%.0s' {1..50000})|error: 行が長すぎます (4096 バイトまで)"
    "3 3 1 2 3 4 0 6 7 5 8|2 5 8"
)
: >"$scratch/odd"
: >"$scratch/expected"
for row in "${odd_rows[@]}"; do
    printf '%s\n' "${row%%|*}" >>"$scratch/odd"
    printf '%s\n' "${row#*|}" >>"$scratch/expected"
done
set +e
"$tool" <"$scratch/odd" >"$scratch/out"
status=$?
set -e
[ "$status" = 1 ] || fail "exit status $status for odd lines"
diff "$scratch/expected" "$scratch/out" || fail "odd lines"
# An overlong last line with no line end after it is answered too.
[ "$(printf '%*s' 5000 x | "$tool")" = 'error: 行が長すぎます (4096 バイトまで)' ] ||
    fail "an overlong last line"

# Puzzle codes: a line that starts with P is a code. The codes here were worked out from the
# format written in the manual page; a code and its board line give the same answer, in any case
# and grouping.
[ "$("$tool" <<<'p33-2nfj-ep')" = "$("$tool" <<<'3 3 8 6 7 2 5 4 3 0 1')" ] ||
    fail "the hardest 3 x 3 as a code"
[ "$("$tool" <<<'P433NTBK2Z8')" = "$("$tool" <<<'4 3 9 3 10 0 1 11 5 2 7 4 8 6')" ] ||
    fail "a 4 x 3 as a code"
# --code ends each answer with the board's code, which fed back gives the same answer; refused
# lines, a mistyped or unsolvable code among them, stay error lines.
printf '3 3 8 6 7 2 5 4 3 0 1\n4 3 9 3 10 0 1 11 5 2 7 4 8 6\np330b2c8p\n' >"$scratch/boards"
printf 'P332NFJEQ\n3 3 2 1 3 4 5 6 7 8 0\n' >>"$scratch/boards"
set +e
"$tool" --code <"$scratch/boards" >"$scratch/out"
status=$?
set -e
[ "$status" = 1 ] || fail "--code with refused lines: status $status"
[ "$(sed -n 1p "$scratch/out" | awk '{print $1, $NF}')" = '31 P332NFJEP' ] ||
    fail "--code on the hardest 3 x 3: $(sed -n 1p "$scratch/out")"
[ "$(sed -n 2p "$scratch/out" | awk '{print $NF}')" = P433NTBK2Z8 ] || fail "--code on a 4 x 3"
sed -n 3p "$scratch/out" | grep -q '^error: 問題コードのパネルの並びは完成できません$' ||
    fail "an unsolvable code: $(sed -n 3p "$scratch/out")"
sed -n 4p "$scratch/out" | grep -q '^error: 問題コードの確認文字が合いません' ||
    fail "a mistyped code: $(sed -n 4p "$scratch/out")"
sed -n 5p "$scratch/out" | grep -q '^error: このパネルの並びは完成できません$' ||
    fail "--code on an unsolvable board line"
for n in 1 2; do
    line=$(sed -n ${n}p "$scratch/out")
    [ "$("$tool" <<<"${line##* }")" = "${line% *}" ] || fail "the printed code fed back: $line"
done

# A large board completes; the tables it needed are cached for the next run.
"$tool" <<<'5 5 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 0 24' \
    >"$scratch/out" || fail "5 x 5"
[ "$(cat "$scratch/out")" = '1 24' ] || fail "5 x 5 one move from home: $(cat "$scratch/out")"
ls "$XDG_CACHE_HOME"/plavendo/*.tables >/dev/null 2>&1 || fail "no tables in the cache"

# --max-seconds: a board solved in time gives the same line as without it, in either form of
# the option; one whose shortest way takes minutes (80 moves) gives a short way at once, marked
# "~length" (the tool plays every answer through the game's move before printing it). Seconds
# that are no positive decimal number are refused with status 2.
for seconds in '--max-seconds 60' --max-seconds=60 '--max-seconds 0.5' --max-seconds=.5 \
    --max-seconds=30.; do
    # shellcheck disable=SC2086  # the option and its value are two words in the first form
    [ "$("$tool" $seconds <<<'4 3 9 3 10 0 1 11 5 2 7 4 8 6')" = "$("$tool" <<<'4 3 9 3 10 0 1 11 5 2 7 4 8 6')" ] ||
        fail "$seconds changed a line solved in time"
done
out=$("$tool" --max-seconds 0.5 <<<'4 4 0 12 9 13 15 11 10 14 3 7 2 5 4 8 6 1')
[[ "$out" =~ ^~([0-9]+)( [0-9]+)+$ ]] || fail "no marked short way: $out"
length=${BASH_REMATCH[1]}
[ "$length" -ge 80 ] && [ $((length % 2)) = 0 ] || fail "short way of $length moves"
[ "$(wc -w <<<"$out")" = $((length + 1)) ] || fail "a short way of $length lists its panels: $out"
for bad in 0 -1 x 1e999 '' 0x10 1e3 inf nan +1 ' 2' '2 ' . 1.2.3 86401; do
    for form in two equals; do
        set +e
        if [ $form = two ]; then
            "$tool" --max-seconds "$bad" </dev/null >/dev/null 2>"$scratch/err"
        else
            "$tool" "--max-seconds=$bad" </dev/null >/dev/null 2>"$scratch/err"
        fi
        status=$?
        set -e
        [ "$status" = 2 ] || fail "--max-seconds '$bad' ($form): status $status"
        grep -q -- '--max-seconds' "$scratch/err" || fail "--max-seconds '$bad' not explained"
    done
done

# --version: the program's version on stdout, as the game prints its own, whatever follows.
[ "$("$tool" --version </dev/null)" = "plavendo-solve $version" ] ||
    fail "--version: $("$tool" --version </dev/null)"
[ "$("$tool" --version --bogus </dev/null)" = "plavendo-solve $version" ] ||
    fail "--version before another option"

# --no-cache reads and writes nothing; an unknown option is refused with status 2.
rm -rf "$XDG_CACHE_HOME"
[ "$("$tool" --no-cache <<<'3 3 1 2 3 4 5 6 7 0 8')" = '1 8' ] || fail "--no-cache"
[ ! -e "$XDG_CACHE_HOME" ] || fail "--no-cache wrote a cache"
set +e
"$tool" --bogus </dev/null >/dev/null 2>&1
status=$?
set -e
[ "$status" = 2 ] || fail "unknown option: status $status"
# The language follows LC_ALL, then LC_MESSAGES, then LANG; only the words for people change.
# What a script reads (the answers, the "error: " lines where they stand, the exit status) is
# the same in English and in Japanese.
in_english() { env -u LC_ALL -u LC_MESSAGES LANG=C "$bin" "$@"; }
cat "$scratch/mixed" "$scratch/boards" >"$scratch/all"
set +e
env LC_ALL=ja_JP.UTF-8 LANG=C "$bin" --code <"$scratch/all" >"$scratch/ja"  # LC_ALL wins
ja_status=$?
in_english --code <"$scratch/all" >"$scratch/en"
en_status=$?
set -e
[ "$ja_status" = 1 ] && [ "$en_status" = 1 ] || fail "statuses $ja_status and $en_status"
diff <(sed 's/^error: .*/error:/' "$scratch/ja") <(sed 's/^error: .*/error:/' "$scratch/en") ||
    fail "the machine-read lines differ between the languages"
grep -q '^error: このパネルの並びは完成できません$' "$scratch/ja" || fail "Japanese under LC_ALL"
sed -n 1p "$scratch/en" | grep -q '^error: This arrangement of panels can never be completed$' ||
    fail "an English reason: $(sed -n 1p "$scratch/en")"
# A reason with its values in place, nested in the puzzle code's English.
[ "$(in_english <<<'3 3 1 2 3 4 5 6 7 8')" = 'error: There are 8 cells (there should be 9)' ] ||
    fail "an English reason with values: $(in_english <<<'3 3 1 2 3 4 5 6 7 8')"
[ "$(env LC_ALL= LC_MESSAGES=en_US.UTF-8 LANG=ja_JP.UTF-8 "$bin" <<<'P3!')" = \
    'error: Character 3 of the puzzle code, “!”, cannot be used (codes use 0 to 9 and A to Z but U)' ] ||
    fail "LC_MESSAGES before LANG, an empty LC_ALL passed over"
[ "$(env -u LC_ALL -u LC_MESSAGES LANG=ja_JP.UTF-8 "$bin" <<<'P33')" = \
    'error: 問題コードの確認文字が合いません。打ち間違いがないか確かめてください' ] ||
    fail "Japanese by LANG alone"
# The usage: on stdout for --help, after the complaint on stderr for a bad option.
usage_line() { "$@" --help | sed -n 1p; }
[[ "$(usage_line in_english)" == 'Usage: plavendo-solve '* ]] || fail "English --help"
[[ "$(usage_line env -u LC_ALL -u LC_MESSAGES -u LANG "$bin")" == 'Usage: '* ]] ||
    fail "no locale set"
[[ "$(usage_line "$tool")" == '使い方: plavendo-solve '* ]] || fail "Japanese --help"
for language in en ja; do
    set +e
    if [ $language = en ]; then in_english --bogus; else "$tool" --bogus; fi </dev/null 2>"$scratch/err"
    status=$?
    set -e
    [ "$status" = 2 ] || fail "unknown option in $language: status $status"
    expected='plavendo-solve: Unknown option: --bogus|Usage: plavendo-solve '
    [ $language = en ] || expected='plavendo-solve: 知らないオプションです: --bogus|使い方: plavendo-solve '
    [[ "$(sed -n 1p "$scratch/err")|$(sed -n 2p "$scratch/err")" == "$expected"* ]] ||
        fail "the complaint in $language: $(cat "$scratch/err")"
done
echo "plavendo-solve: all checks passed"
