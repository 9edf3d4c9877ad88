#!/usr/bin/env bash
# Runs a test binary on a private session bus of its own that activates no service (so a notification daemon
# installed on the machine never answers in a test's place), with HOME and the XDG folders in a temporary folder
# removed at the end.
set -euo pipefail

binary=${1:?usage: with_session_bus.sh <test binary> [arguments]}
shift
command -v dbus-run-session >/dev/null || { echo "with_session_bus.sh: dbus-run-session is missing (scripts/setup installs it)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"
cat >"$scratch/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$scratch/runtime</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache" \
  XDG_RUNTIME_DIR="$scratch/runtime"
status=0
dbus-run-session --config-file="$scratch/bus.conf" -- "$binary" "$@" || status=$?
exit $status
