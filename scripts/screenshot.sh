#!/usr/bin/env bash
# screenshot.sh [BUILD_DIR] [OUT_DIR]: starts the real game (BUILD_DIR/fleecewold, from a folder
# without game data, so that it finds its data in BUILD_DIR/game beside it and logs that it does)
# on a private Xvfb screen with a fresh user data folder, takes a screenshot of the
# loading screen and one of the title, closes the window with Escape, and checks that the game
# ended normally (Escape quits the first start's name entry), wrote its options file and left a
# clean log. The screenshots go to OUT_DIR
# (default BUILD_DIR/screenshots) as loading.png and title.png. Exit status 77: skipped, since the
# data set lacks a file without which the game cannot start.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd -P)  # as the game names its own folder: no links
out=${2:-$build/screenshots}
game_dir=$build/game
mkdir -p "$out"
out=$(cd "$out" && pwd)

fail() { echo "screenshot.sh: $*" >&2; exit 1; }
[ -x "$build/fleecewold" ] || fail "no game at $build/fleecewold"
[ -f "$game_dir/files.xml" ] || fail "no game data in $game_dir"
if [ ! -f "$game_dir/Data/messages.xml" ]; then
  # The game would stop at its start with an error box.
  echo "screenshot.sh: skipped: the data set in $game_dir has no Data/messages.xml" >&2
  exit 77
fi
for tool in Xvfb xdotool import compare xdpyinfo; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done

work=$(mktemp -d /tmp/fleecewold-shots-XXXXXX)
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
n=91
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$n"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

data_home=$work/data
mkdir -p "$data_home"
(cd "$work" && LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$data_home" \
  exec "$build/fleecewold" -w) >"$work/game.out" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 200); do
  window=$(xdotool search --name '^Fleecewold$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window opened: $(cat "$work/game.out")"
  sleep 0.05
done
[ -n "$window" ] || fail "no game window appeared"

# Differing pixels between the window and the title picture (a few per cent of fuzz for filtering).
differs_from_title() {
  import -window "$window" "$work/window.png" 2>/dev/null || { echo 999999; return; }
  compare -metric AE -fuzz 3% "$work/window.png" "$game_dir/Data/Title1.png" null: 2>&1 || true
}

# The loading picture is in full view from half a second on.
sleep 0.6
import -window root "$out/loading.png"
loading_diff=$(differs_from_title)
[ "${loading_diff%%.*}" -gt 1000 ] 2>/dev/null || fail "the loading screen looks like the title ($loading_diff pixels differ)"

# The title: the picture at full brightness where nothing stands over it (the sign in the lower
# left corner) once every resource is loaded, and the falling letters over the sky.
region_differs() {  # X Y W H: differing pixels between that part of the window and of the picture
  convert "$work/window.png" -crop "${3}x${4}+${1}+${2}" +repage "$work/a.png" 2>/dev/null &&
    convert "$game_dir/Data/Title1.png" -crop "${3}x${4}+${1}+${2}" +repage "$work/b.png" &&
    compare -metric AE -fuzz 3% "$work/a.png" "$work/b.png" null: 2>&1 || true
}
title=""
for _ in $(seq 600); do
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before the title: $(cat "$work/game.out")"
  if import -window "$window" "$work/window.png" 2>/dev/null; then
    sign=$(region_differs 10 480 230 110)
    letters=$(region_differs 0 60 800 160)
    if [ "${sign%%.*}" -lt 100 ] 2>/dev/null && [ "${letters%%.*}" -gt 2000 ] 2>/dev/null; then title=1; break; fi
  fi
  sleep 0.1
done
[ -n "$title" ] || fail "the title did not appear within a minute"
import -window root "$out/title.png"

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on Escape"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/game.out")"

folder=$data_home/Fleecewold
[ -f "$folder/Fleecewold.ini" ] || fail "no options file written"
grep -q '<graphics renderer="1" fullscreen="0"/>' "$folder/Fleecewold.ini" || fail "unexpected options file: $(cat "$folder/Fleecewold.ini")"
log=$(tr -d '\r' <"$folder/Fleecewold.log")
lines=$(printf '%s\n' "$log" | wc -l)
printf '%s\n' "$log" | head -n 1 | grep -q '^# Fleecewold started ' || fail "unexpected log: $log"
[ "$lines" -eq 4 ] &&
  printf '%s\n' "$log" | sed -n 2p | grep -qxF "# No 'files.xml' in the working directory, using '$game_dir'" &&
  printf '%s\n' "$log" | tail -n 1 | grep -qx ' - Using OpenGL driver (800x600 Windowed)' ||
  fail "the log is not clean: $log"
echo "screenshots: $out/loading.png $out/title.png"
