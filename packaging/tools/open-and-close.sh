#!/usr/bin/env bash
# Starts PROGRAM with a fresh home folder on the current X display, waits for
# its window titled "KAVIO", checks that the window's class is WM_CLASS (what
# the desktop entry promises), closes the window as a user would and expects
# the program to end with status 0.
# usage: open-and-close.sh PROGRAM WINDOW_TOOL WM_CLASS
set -euo pipefail
program=$1 window_tool=$2 expected_class=$3

home=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$home"
}
trap cleanup EXIT

# The program keeps its web storage under the home folder; nothing of the
# caller's own profile is read or written.
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME HOME="$home" "$program" &
pid=$!

window=
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || { echo "FAIL: $program ended before showing its window"; pid=; exit 1; }
  if windows=$(xdotool search --onlyvisible --name '^KAVIO$' 2>/dev/null); then window=${windows%%$'\n'*}; break; fi
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window titled KAVIO within 60 s"; exit 1; }
echo "window titled KAVIO: $window"

wm_class=$("$window_tool" class "$window")
echo "WM_CLASS: $wm_class"
instance=${wm_class% *} class=${wm_class#* }
if [ "$expected_class" != "$instance" ] && [ "$expected_class" != "$class" ]; then
  echo "FAIL: the desktop entry's StartupWMClass '$expected_class' matches neither part of the window's class"
  exit 1
fi

"$window_tool" close "$window"
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "FAIL: still running 30 s after its window was asked to close"; exit 1; fi
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status after closing the window"; exit 1; }
echo "closed; exit status 0"
