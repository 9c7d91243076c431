#!/usr/bin/env bash
# headless_signal.sh [BUILD_DIR]: the real game, headless, as a service manager or a shell sees it.
# SIGTERM, SIGINT and SIGHUP sent while it runs end it in order, as a closed window does: the
# final save of the player's profile and of the options, exit status 0, no temporary file left.
# Then a final save on a full disk: the game ends with the fatal status and says on standard
# error why the save failed (the log cannot take the line then). That part needs a private mount
# namespace for a small disk of its own; without one it is skipped (exit status 77).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
me=headless_signal.sh
fail() { echo "$me: $*" >&2; exit 1; }
[ -x "$build/fleecewold" ] || fail "no game at $build/fleecewold"
[ -f "$build/game/files.xml" ] || fail "no game data at $build/game"

work=$(mktemp -d "/tmp/fleecewold-$me-XXXXXX")
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill -KILL "$game_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

crlf() { printf '%s\r\n' "$@"; }
# player DATA_HOME: a player of an earlier run, named in the options file; the profile lacks its
# key bindings and the options file its settings, so that the final save rewrites both.
player() {
  mkdir -p "$1/Fleecewold/Profiles"
  crlf '<?xml version="1.0"?>' '<profile name="Player" tokens="0" total_tokens="0">' '</profile>' \
    >"$1/Fleecewold/Profiles/Player.usr"
  crlf '<options>' '  <profile name="Player"/>' '</options>' >"$1/Fleecewold/Fleecewold.ini"
}

# A run that would last a day of its clock: it is still running when the signal comes.
echo "86000000 down 27" >"$work/day.script"
for signal in TERM INT HUP; do
  data=$work/data-$signal
  player "$data"
  (cd "$build/game" && exec env FLEECEWOLD_HEADLESS=1 FLEECEWOLD_SCRIPT="$work/day.script" \
    XDG_DATA_HOME="$data" "$build/fleecewold") >"$work/game.out" 2>&1 &
  game_pid=$!
  log=$data/Fleecewold/Fleecewold.log
  # The frame loop runs once the display is set up. Up to a minute, for a sanitizer build.
  for _ in $(seq 1200); do
    grep -q "Using OpenGL driver" "$log" 2>/dev/null && break
    kill -0 "$game_pid" 2>/dev/null || fail "SIG$signal: the game ended before it ran: $(cat "$work/game.out")"
    sleep 0.05
  done
  grep -q "Using OpenGL driver" "$log" 2>/dev/null || fail "SIG$signal: the game did not start: $(cat "$log")"
  kill -s "$signal" "$game_pid"
  for _ in $(seq 600); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$game_pid" 2>/dev/null && fail "SIG$signal did not end the game"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "SIG$signal: exit status $status, not 0: $(cat "$work/game.out")"
  grep -q '<control ' "$data/Fleecewold/Profiles/Player.usr" ||
    fail "SIG$signal: the profile was not saved: $(cat "$data/Fleecewold/Profiles/Player.usr")"
  grep -q '<graphics ' "$data/Fleecewold/Fleecewold.ini" ||
    fail "SIG$signal: the options were not saved: $(cat "$data/Fleecewold/Fleecewold.ini")"
  left=$(find "$data" -name '*.tmp.*')
  [ -z "$left" ] || fail "SIG$signal: a temporary file was left: $left"
  echo "$me: SIG$signal ended the game in order, with its final save"
done

# The full disk: a small file system of its own, filled up after the player's files were made.
if ! unshare -rm true 2>/dev/null; then
  echo "$me: no private mount namespace here; the full disk is not tried"
  exit 77
fi
disk=$work/disk
mkdir -p "$disk"
status=0
unshare -rm bash -c '
  set -eu
  mount -t tmpfs -o size=256k tmpfs "$1"
  mkdir -p "$1/Fleecewold/Profiles"
  printf "%s\r\n" "<?xml version=\"1.0\"?>" "<profile name=\"Player\" tokens=\"0\" total_tokens=\"0\">" "</profile>" \
    >"$1/Fleecewold/Profiles/Player.usr"
  printf "%s\r\n" "<options>" "  <profile name=\"Player\"/>" "</options>" >"$1/Fleecewold/Fleecewold.ini"
  dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null || true
  cd "$2/game"
  exec env FLEECEWOLD_HEADLESS=1 XDG_DATA_HOME="$1" "$2/fleecewold"
' full-disk "$disk" "$build" >"$work/full.out" 2>"$work/full.err" || status=$?
[ "$status" -eq 1 ] || fail "full disk: exit status $status, not 1: $(cat "$work/full.err")"
grep -q "^Error: Could not write file '.*/Profiles/Player.usr'!$" "$work/full.err" ||
  fail "full disk: no error for the profile: $(cat "$work/full.err")"
grep -q "^Fleecewold: Could not .*/Profiles.*: No space left on device$" "$work/full.err" ||
  fail "full disk: the reason is not on standard error: $(cat "$work/full.err")"
echo "$me: on a full disk the failed save says why on standard error"
