# Sourced first by the end-to-end scripts, with the tools they need:
#   . "$(dirname "$0")/common.sh" TOOL...
# Skips (77) where a tool is missing; then a scratch folder ($work), a clean-up that leaves no
# program ($app_pid) or server ($xvfb_pid) behind, `fail`, and `traced`.

SKIP=77
for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup installs it)"; exit $SKIP; }
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
case=
cleanup() {
    [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Ends the script, or the case's subshell, with what the program said; no program is left
# running behind a case that failed.
fail() {
    echo "FAIL: ${case:+$case: }$*"
    [ -s "$work/out.log" ] && { echo "--- program output:"; cat "$work/out.log"; }
    [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null
    exit 1
}

# Whether the program's trace holds the event $1 exactly ${2:-1} times.
traced() { [ "$(grep -c " $1\$" "$work/trace" 2>/dev/null)" = "${2:-1}" ]; }
