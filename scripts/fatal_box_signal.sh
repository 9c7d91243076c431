#!/usr/bin/env bash
# fatal_box_signal.sh [BUILD_DIR] [OUT_DIR]: the real game in a window on a private Xvfb screen,
# started on a broken "files.xml", shows its fatal error box; SIGTERM, and in a second run SIGHUP,
# sent while the box is up must end the game at once with exit status 1 and the box's log line,
# and take the box with it.
# A photograph of the box goes to OUT_DIR (default BUILD_DIR/screenshots) as fatal-box.png.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=${2:-$build/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)

me=fatal_box_signal.sh
# shellcheck source=scripts/xvfb_game.sh
source "$top/scripts/xvfb_game.sh"
[ -x "$build/fleecewold" ] || fail "no game at $build/fleecewold"
for tool in Xvfb import xdpyinfo xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done

start_xvfb
game=$work/game
mkdir -p "$game"
printf '<files><image id="1" path="x.png"/>\n' >"$game/files.xml"  # does not parse
for signal in HUP TERM; do
  data=$work/data-$signal
  mkdir -p "$data"
  (cd "$game" && exec env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$data" \
    "$build/fleecewold" -w) >"$work/game.out" 2>&1 &
  game_pid=$!
  # The game fails before its display opens: its only window is the box, named as the game
  # (in a UTF-8 name, which xwininfo reads). Up to a minute, for a sanitizer build.
  box=""
  for _ in $(seq 1200); do
    box=$(xwininfo -root -tree 2>/dev/null | grep '"Fleecewold"' || true)
    [ -n "$box" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its box: $(cat "$work/game.out")"
    sleep 0.05
  done
  [ -n "$box" ] || fail "no error box appeared"
  [ "$signal" = HUP ] && import -window root "$out/fatal-box.png" 2>/dev/null
  kill -s "$signal" "$game_pid"
  for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$game_pid" 2>/dev/null && fail "SIG$signal did not end the game while its box was up"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 1 ] || fail "SIG$signal: exit status $status, not 1: $(cat "$work/game.out")"
  # The box goes with the game (it may run in a process of its own).
  for _ in $(seq 100); do xwininfo -root -tree 2>/dev/null | grep -q '"Fleecewold"' || break; sleep 0.05; done
  xwininfo -root -tree 2>/dev/null | grep -q '"Fleecewold"' && fail "SIG$signal: the box stayed up after the game ended"
  log=$data/Fleecewold/Fleecewold.log
  grep -q "^# File 'files.xml' not valid!" "$log" || fail "SIG$signal: the box's log line is missing: $(cat "$log")"
  echo "$me: SIG$signal ended the box with status 1 and its log line"
done
