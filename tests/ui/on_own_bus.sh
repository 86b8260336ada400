#!/usr/bin/env bash
# Runs a window test where the toolkit's accessibility bridge is active: against an X server of
# its own, on a session bus of its own with the accessibility bus on it (the toolkit tells of
# nothing while no bridge listens). Skips (77) where a part is missing.
#   on_own_bus.sh TEST [ARGS...]
set -euo pipefail
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-run-session "$launcher"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/setup)"; exit 77; }
done
if [ -z "${PLAVENDO_ON_OWN_BUS:-}" ]; then
  PLAVENDO_ON_OWN_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
"$launcher" --launch-immediately &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 PLAVENDO_ACCESSIBILITY_BUS=1
bash "$(dirname "$0")/on_own_xvfb.sh" "$@"
