#!/usr/bin/env bash
# Runs a command with a private X display (Xvfb) and a private D-Bus session bus,
# so tests never touch the developer's own desktop.
set -euo pipefail

bus_dir=$(mktemp -d)
# Xvfb picks a free display number itself and writes it to fd 3, so parallel
# runs never share (or kill) one another's display.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$bus_dir/display" >/dev/null 2>&1 &
xvfb_pid=$!
dbus-daemon --session --nofork --print-address=3 --address="unix:path=$bus_dir/bus" 3>"$bus_dir/address" >/dev/null 2>&1 &
bus_pid=$!
cleanup() { kill "$xvfb_pid" "$bus_pid" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$bus_dir"; }
trap cleanup EXIT

for _ in $(seq 200); do
  [ -s "$bus_dir/display" ] && [ -s "$bus_dir/address" ] && break
  sleep 0.05
done
[ -s "$bus_dir/display" ] || { echo "with-display: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' < "$bus_dir/display")"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$bus_dir/bus"
"$@"
