#!/usr/bin/env bash
# Runs each case of a keyring test binary in its own process and its own environment, chosen by the case's suite:
#   Unlocked.*  a private session bus (dbus-run-session) with a keyring daemon unlocked by a throwaway password
#   Locked.*    the same, then the daemon replaced without unlocking, so its keyring is locked
#   NoBus.*     neither a session bus nor a display
# HOME and the XDG folders point into a temporary folder removed at the end. The daemon is ended by its pid.
set -euo pipefail

binary=${1:?usage: with_keyring.sh <test binary>}
for tool in dbus-run-session dbus-send gnome-keyring-daemon; do
  command -v "$tool" >/dev/null || { echo "with_keyring.sh: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Inside the private bus: start the daemon, run one case, end the daemon.
inner() {
  local mode=$1 name=$2
  daemon_pid() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets 2>/dev/null | awk '/uint32/ {print $2}'
  }
  printf '%s' "throwaway-$RANDOM$RANDOM" | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
  if [ "$mode" = locked ]; then
    # The login keyring exists now; a new daemon loads it without its password.
    gnome-keyring-daemon --replace --components=secrets --daemonize >/dev/null 2>&1
  fi
  local pid status=0
  for _ in $(seq 50); do pid=$(daemon_pid); [ -n "$pid" ] && break; sleep 0.1; done
  "$binary" --gtest_filter="$name" || status=$?
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  return $status
}
export -f inner
export binary

cases=$("$binary" --gtest_list_tests | awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}')
[ -n "$cases" ] || { echo "with_keyring.sh: $binary lists no case" >&2; exit 1; }
failed=0
for name in $cases; do
  home="$scratch/${name//[^A-Za-z0-9]/_}"
  mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime"
  chmod 700 "$home/runtime"
  export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/runtime"
  case "$name" in
    Unlocked.*) dbus-run-session -- bash -c 'inner unlocked "$0"' "$name" || failed=1 ;;
    Locked.*) dbus-run-session -- bash -c 'inner locked "$0"' "$name" || failed=1 ;;
    NoBus.*) env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY "$binary" --gtest_filter="$name" || failed=1 ;;
    *) echo "with_keyring.sh: $name names no environment" >&2; failed=1 ;;
  esac
done
exit $failed
