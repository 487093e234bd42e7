#!/usr/bin/env bash
# Runs a command with a private X display (Xvfb) and a private D-Bus session bus,
# so tests never touch the developer's own desktop.
set -euo pipefail

for n in $(seq 90 140); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
bus_dir=$(mktemp -d)
dbus-daemon --session --nofork --print-address=3 --address="unix:path=$bus_dir/bus" 3>"$bus_dir/address" >/dev/null 2>&1 &
bus_pid=$!
cleanup() { kill "$xvfb_pid" "$bus_pid" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$bus_dir"; }
trap cleanup EXIT

for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && [ -s "$bus_dir/address" ] && break
  sleep 0.05
done
export DISPLAY="$display"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$bus_dir/bus"
"$@"
