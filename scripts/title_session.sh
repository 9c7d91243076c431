#!/usr/bin/env bash
# title_session.sh [BUILD_DIR] [OUT_DIR]: plays a first start of the real game (BUILD_DIR/fleecewold
# in BUILD_DIR/game) on a private Xvfb screen with xdotool while the game records the input
# (FLEECEWOLD_RECORD): a name typed, two cheat codes, a second profile made, the first one chosen
# again, the quest list, a quest chosen, back to the title, quit. Screenshots of the name entry
# (with the pointer resting over its window), the main menu and the quest list (letters landed)
# go to OUT_DIR (default BUILD_DIR/screenshots) as title-name-entry.png, title-menu.png and
# title-quests.png. Then the recording is played headless in a fresh data folder and must give
# the same profile files and options file.
# Exit status 77: skipped, since the data set lacks a file without which the game cannot start.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=${2:-$build/screenshots}
game_dir=$build/game
mkdir -p "$out"
out=$(cd "$out" && pwd)

me=title_session.sh
# shellcheck source=scripts/xvfb_game.sh
source "$top/scripts/xvfb_game.sh"
need_data files.xml Data/messages.xml Data/quests.xml

start_xvfb
live=$work/live
mkdir -p "$live"
start_game "$game_dir" "$live" FLEECEWOLD_RECORD="$work/session.script"
xdotool windowfocus --sync "$window" 2>/dev/null || true
# The pointer waits in a corner, so that its trail stays out of the regions watched below.
xdotool mousemove --window "$window" 790 590

# The name entry of the first start, with the pointer resting over its window once its trail
# has piled up under it (a sparkle sinks and fades for 2.5 s): the brightness below the pointer
# has risen and then grown no further for a dozen grabs in a row. Then the pointer goes back
# to its corner.
wait_title
mark 440 296 60 110
base=$(convert "$work/marked.png" -format "%[fx:int(1000*mean)]" info:)
xdotool mousemove --window "$window" 470 300
high=0 calm=0
for _ in $(seq 600); do
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended early (the resting pointer): $(cat "$work/game.out")"
  grab
  crop "$work/window.png" "${region[@]}" "$work/now.png"
  now=$(convert "$work/now.png" -format "%[fx:int(1000*mean)]" info:)
  if [ "$now" -gt $((high + 4)) ]; then
    high=$now calm=0
  else
    calm=$((calm + 1))
  fi
  [ "$high" -gt $((base + 10)) ] && [ "$calm" -ge 12 ] && break
  sleep 0.1
done
[ "$calm" -ge 12 ] || fail "the trail under the resting pointer did not settle"
cp "$work/window.png" "$out/title-name-entry.png"
xdotool mousemove --window "$window" 790 590

profiles=$live/Fleecewold/Profiles
mark 200 290 160 220
xdotool type --window "$window" --delay 30 "Rec One"
xdotool key --window "$window" Return
wait_file "$profiles/Rec One.usr"
settled "the main menu"
import -window "$window" "$out/title-menu.png"
# Two cheat codes: 50 tokens and the dog's top speed, only in this player's file.
xdotool type --window "$window" --delay 30 "plain muffler"
xdotool type --window "$window" --delay 30 "frog jumps"

# A second player, made from the profile list.
mark 200 128 400 300
click 650 500
settled "the profile list"
mark 230 240 340 120
click 316 396
settled "the name entry"
mark 200 128 400 300
xdotool type --window "$window" --delay 30 "Rec Two"
xdotool key --window "$window" Return
wait_file "$profiles/Rec Two.usr"
settled "the main menu again"

# Back to the first player (the rows are in byte order).
mark 200 128 400 300
click 650 500
settled "the profile list again"
mark 200 128 400 300
click 240 206
settled "the menu of the first player"

# The quest list, with the pointer on the first quest.
mark 0 150 800 300
click 280 320
park=1
settled "the quest list"
mark 440 170 340 240
xdotool mousemove --window "$window" 330 222
settled "the quest's window"
import -window "$window" "$out/title-quests.png"

# The first quest leads to its quest map; Escape comes back, Escape quits.
mark 170 240 120 60
click 330 222
settled "the quest map"
mark 0 60 800 160
xdotool key --window "$window" Escape
settled "the title again"
xdotool key --window "$window" Escape
wait_game_end
grep -q 'tokens="50"' "$profiles/Rec One.usr" || fail "the cheat codes did not reach the profile: $(cat "$profiles/Rec One.usr")"
grep -q '<quest id="1"' "$profiles/Rec One.usr" || fail "the chosen quest is not in the profile"

# The recording, played headless in a fresh data folder, ends with the same files.
replay=$work/replay
mkdir -p "$replay"
(cd "$game_dir" && FLEECEWOLD_HEADLESS=1 FLEECEWOLD_SCRIPT="$work/session.script" XDG_DATA_HOME="$replay" \
  exec "$build/fleecewold") >"$work/replay.out" 2>&1 || fail "the replay failed: $(cat "$work/replay.out")"
for f in "Profiles/Rec One.usr" "Profiles/Rec Two.usr" Fleecewold.ini; do
  cmp -s "$live/Fleecewold/$f" "$replay/Fleecewold/$f" ||
    fail "the replay's $f differs: $(diff <(cat "$live/Fleecewold/$f") <(cat "$replay/Fleecewold/$f") || true)"
done
cp "$work/session.script" "$out/title-session.script"
echo "screenshots: $out/title-name-entry.png $out/title-menu.png $out/title-quests.png; the replay matches"
