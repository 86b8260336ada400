# Shared by the install tests: named checks that are counted, and the verdict at the end.
passed=0
failed=0

# check NAME COMMAND...: runs the command; its failure is reported under NAME.
check() {
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $name" >&2
    fi
}

# quietly COMMAND...: runs the command, showing what it printed only when it fails.
quietly() {
    local out
    out=$("$@" 2>&1) && return 0
    printf '%s\n' "$out" >&2
    return 1
}

# The installed paths listed in installed_files, and in installed_files_solver where the solver's
# tool is built, without their comment lines.
installed_files() {
    local here
    here=$(dirname "${BASH_SOURCE[0]}")
    grep -hv '^#' "$here/installed_files"
    if [ "${PLAVENDO_WITH_SOLVER:-0}" = 1 ]; then grep -hv '^#' "$here/installed_files_solver"; fi
}

# The programs an install puts on the path.
installed_programs() {
    installed_files | sed -n 's#^games/##p'
}

verdict() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
