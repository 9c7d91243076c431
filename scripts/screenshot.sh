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

me=screenshot.sh
# shellcheck source=scripts/xvfb_game.sh
source "$top/scripts/xvfb_game.sh"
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

start_xvfb
data_home=$work/data
mkdir -p "$data_home"
start_game "$work" "$data_home"

# Differing pixels between the window and the title picture (a few per cent of fuzz for filtering).
differs_from_title() {
  import -window "$window" "$work/window.png" 2>/dev/null || { echo 999999; return; }
  compare -metric AE -fuzz 3% "$work/window.png" "$game_dir/Data/Title1.png" null: 2>&1 || true
}

# The loading screen: its notice over the title picture, in full view once it has faded in (two
# grabs in a row nearly alike, as the tint still ramps slowly; neither dark nor like the title
# picture).
loading=""
for _ in $(seq 600); do
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its loading screen: $(cat "$work/game.out")"
  title_diff=$(differs_from_title)
  bright=$(convert "$work/window.png" -format "%[fx:int(mean*100)]" info: 2>/dev/null || echo 0)
  if [ "${title_diff%%.*}" -gt 1000 ] 2>/dev/null && [ "$bright" -gt 20 ] && [ -f "$work/last.png" ]; then
    still=$(compare -metric AE "$work/window.png" "$work/last.png" null: 2>&1 || true)
    if [ "${still%%.*}" -lt 4800 ] 2>/dev/null; then loading=1; break; fi
  fi
  [ "${title_diff%%.*}" -lt 100 ] 2>/dev/null && fail "the title came before the loading screen was seen"
  cp "$work/window.png" "$work/last.png" 2>/dev/null || true
  sleep 0.05
done
[ -n "$loading" ] || fail "the loading screen did not come to rest"
import -window root "$out/loading.png"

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
wait_game_end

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
