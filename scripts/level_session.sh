#!/usr/bin/env bash
# level_session.sh [BUILD_DIR] [OUT_DIR]: plays the first level of the real game (BUILD_DIR/fleecewold
# in BUILD_DIR/game) in a window on a private Xvfb screen with xdotool while the game records the
# input (FLEECEWOLD_RECORD): from the title through the quest and its map to the level, its intro,
# play, the pause menu with the Options dialog, Continue, the pause menu again and Give Up, the lost
# window, the quest map, back to the title, quit. The player is made first by a short headless run,
# which also marks the start messages as seen. Screenshots of the level in play, of the pause menu
# and of the quest map after the level go to OUT_DIR (default BUILD_DIR/screenshots) as
# level-play.png, level-pause.png and level-quest-map.png. Then the recording is played headless
# from the same start and must give the same profile and options files. Then a copy of the data
# whose first level is won at once shows the won window with five stars and with one:
# level-won.png and level-won-one-star.png. Last, each shipped level is entered in the same way
# and its first frame in play kept: level-start-NAME.png.
# Exit status 77: skipped, since the data set lacks a file without which the game cannot start.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=${2:-$build/screenshots}
game_dir=$build/game
mkdir -p "$out"
out=$(cd "$out" && pwd)

me=level_session.sh
# shellcheck source=scripts/xvfb_game.sh
source "$top/scripts/xvfb_game.sh"
# A failure keeps the last picture of the window, to see where the session stood.
fail() {
  [ -f "$work/window.png" ] && cp "$work/window.png" "$out/level-session-failed.png"
  echo "$me: $*" >&2
  exit 1
}
need_data files.xml Data/messages.xml Data/quests.xml Data/Quest1/level1.xml Data/Level/background.png

# The player "Rec", made headless: the name, Play, the first quest, the two windows of its intro,
# First Steps' button on the map, the level's first message confirmed, which asks for the level's
# own (from then on all of them count as seen), and the window closed.
start=$work/start
mkdir -p "$start"
cat >"$work/make_player.script" <<'EOF'
4500 text Rec
4700 char 13
5600 move 280 320
5650 press 1
5700 release 1
6500 move 330 222
6550 press 1
6600 release 1
8350 move 402 400
8400 move 400 398
8450 press 1
8500 release 1
9350 move 402 400
9400 move 400 398
9450 press 1
9500 release 1
10650 move 142 332
10700 move 140 330
10750 press 1
10800 release 1
12050 move 401 415
12100 move 400 415
12150 press 1
12200 release 1
12700 close
EOF
(cd "$game_dir" && FLEECEWOLD_HEADLESS=1 FLEECEWOLD_SCRIPT="$work/make_player.script" XDG_DATA_HOME="$start" \
  exec "$build/fleecewold") >"$work/make_player.out" 2>&1 || fail "making the player failed: $(cat "$work/make_player.out")"
[ -f "$start/Fleecewold/Profiles/Rec.usr" ] || fail "the headless run made no player"

# The screen tint, read off a corner of the pasture where nothing stands: the corner's mean
# brightness in per cent of the background picture's.
background=$game_dir/Data/Level/background.png
corner=(4 572 40 24)
crop "$background" "${corner[@]}" "$work/corner.png"
corner_mean=$(convert "$work/corner.png" -format "%[fx:mean]" info:)
tint() {
  grab
  crop "$work/window.png" "${corner[@]}" "$work/now_corner.png"
  convert "$work/now_corner.png" -format "%[fx:int(100*mean/$corner_mean+0.5)]" info:
}
# wait_tint LOW HIGH WHAT: until the tint lies within LOW..HIGH per cent twice in a row.
wait_tint() {
  local t seen=""
  for _ in $(seq 600); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early ($3): $(cat "$work/game.out")"
    t=$(tint)
    if [ "$t" -ge "$1" ] && [ "$t" -le "$2" ]; then
      [ -n "$seen" ] && return 0
      seen=1
    else
      seen=""
    fi
    sleep 0.1
  done
  fail "the tint stayed at $t, not within $1..$2 ($3)"
}

# A click in the level: the level starts with the cursor under the keys' control, and the first
# move of the mouse only takes it back (the pointer jumps to the cursor), so the mouse moves twice.
level_click() {
  xdotool mousemove --window "$window" $(($1 + 1)) "$2"
  sleep 0.2
  click "$1" "$2"
}

# The quest map has come when its "Next >>" button in the bottom right corner shows: that corner
# differs from what it showed at `mark_quest_map`, is not dark (the fades) and holds still for
# two grabs in a row. The map's clouds, sheep and level buttons move, the button does not. Once
# seen, the button is kept: later the map has come only when the corner shows that button again.
panel=(676 540 96 32)
mark_quest_map() {
  grab
  crop "$work/window.png" "${panel[@]}" "$work/before_map.png"
}
wait_quest_map() {
  local d last="" mean
  xdotool mousemove --window "$window" 790 590
  for _ in $(seq 600); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early ($1): $(cat "$work/game.out")"
    grab
    crop "$work/window.png" "${panel[@]}" "$work/now_panel.png"
    d=$(differing "$work/now_panel.png" "$work/before_map.png")
    mean=$(convert "$work/now_panel.png" -format "%[fx:int(100*mean)]" info:)
    if [ -f "$work/map_next.png" ]; then
      [ "$(differing "$work/now_panel.png" "$work/map_next.png")" -lt 100 ] || d=0
    fi
    if [ "${d:-0}" -gt 200 ] && [ "$mean" -ge 30 ] && [ -n "$last" ] &&
      [ "$(differing "$work/now_panel.png" "$work/last_panel.png")" = 0 ]; then
      [ -f "$work/map_next.png" ] || cp "$work/now_panel.png" "$work/map_next.png"
      return 0
    fi
    cp "$work/now_panel.png" "$work/last_panel.png"
    last=1
    sleep 0.1
  done
  fail "the quest map did not show ($1)"
}

# From the title's menu (the profile of the start is loaded) through the quest and its map, whose
# messages were seen at the start, to First Steps' button; then the level's intro, dimmed to three
# quarters, which Space ends. The caller waits for what follows: a level that is won at once may
# be over before two grabs in a row have seen it in play on a loaded machine.
enter_level() {
  wait_title
  mark 0 150 800 300
  click 280 320
  park=1
  settled "the quest list"
  mark_quest_map
  click 330 222
  wait_quest_map "the quest map"
  click 140 330
  wait_tint 70 80 "the intro"
  # The intro window has faded in when its prompt holds still. The fade may be over before the
  # first grab, so stillness alone counts here, not a change first.
  region=(260 300 280 60)
  settled "the intro window" still
  xdotool key --window "$window" space
}

start_xvfb
live=$work/live
cp -r "$start" "$live"
start_game "$game_dir" "$live" FLEECEWOLD_RECORD="$work/session.script"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool mousemove --window "$window" 790 590
enter_level
wait_tint 97 103 "play"
# Play: the pointer leads the dog for a while, the goal sparkles.
for p in "300 300" "500 420" "620 400"; do
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $p
  sleep 0.3
done
import -window "$window" "$out/level-play.png"

# The pause menu over the dimmed level, then its Options dialog, closed with its OK.
xdotool key --window "$window" Escape
wait_tint 47 53 "the pause menu"
import -window "$window" "$out/level-pause.png"
mark 150 60 500 440
level_click 400 264
settled "the Options dialog"
level_click 400 496
wait_tint 97 103 "play after the Options dialog"
# Escape opens the menu again; Continue; once more, and Give Up.
xdotool key --window "$window" Escape
wait_tint 47 53 "the pause menu again"
level_click 400 200
wait_tint 97 103 "play after Continue"
xdotool key --window "$window" Escape
wait_tint 47 53 "the pause menu a third time"
mark_quest_map
level_click 400 328
# The lost window, then the scene fades to black and the quest map follows; Escape goes back to
# the title, Escape quits.
wait_quest_map "the quest map again"
import -window "$window" "$out/level-quest-map.png"
xdotool key --window "$window" Escape
wait_title
xdotool key --window "$window" Escape
wait_game_end

# The recording, played headless from the same start, ends with the same files.
replay=$work/replay
cp -r "$start" "$replay"
(cd "$game_dir" && FLEECEWOLD_HEADLESS=1 FLEECEWOLD_SCRIPT="$work/session.script" XDG_DATA_HOME="$replay" \
  exec "$build/fleecewold") >"$work/replay.out" 2>&1 || fail "the replay failed: $(cat "$work/replay.out")"
for f in "Profiles/Rec.usr" Fleecewold.ini; do
  cmp -s "$live/Fleecewold/$f" "$replay/Fleecewold/$f" ||
    fail "the replay's $f differs: $(diff <(cat "$live/Fleecewold/$f") <(cat "$replay/Fleecewold/$f") || true)"
done
cp "$work/session.script" "$out/level-session.script"

# The won window, from a copy of the data whose first level is won as soon as it is played,
# untimed (its bonus is 2000) and with rank thresholds that give STARS stars: 100 and 1500 give
# five, 100000 and 200000 one. The stars appear once the count is over, in the light window over
# the pasture at full brightness, and show for a few seconds before the scene fades to black;
# one grab that has them ends the watch. A loaded machine can miss those seconds: then the level
# is played again in a new game from the same start, up to three times.
# shellcheck source=scripts/won_stars.sh
source "$top/scripts/won_stars.sh"
# won_frame STARS: grabs the window; true when it shows STARS stars over the level in play.
# Sets `t`, the tint.
won_frame() {
  grab
  crop "$work/window.png" "${corner[@]}" "$work/now_corner.png"
  t=$(convert "$work/now_corner.png" -format "%[fx:int(100*mean/$corner_mean+0.5)]" info:)
  [ "$(won_stars "$work/window.png")" -eq "$1" ] && [ "$t" -ge 97 ] && [ "$t" -le 103 ]
}
# won_shot STARS LOW HIGH NAME: the won window with STARS stars, saved as NAME.
won_shot() {
  local won_data=$work/won_game$1 found="" attempt bright
  cp -r "$game_dir" "$won_data"
  sed -i -e 's|<win id="1"[^>]*>|<win id="1" type="100" number="0">|' -e 's|maxtime="[^"]*"||' \
    -e "s|<rank [^>]*>|<rank score_low=\"$2\" score_high=\"$3\"/>|" "$won_data/Data/Quest1/level1.xml"
  for attempt in 1 2 3; do
    won=$work/won$1-$attempt
    cp -r "$start" "$won"
    start_game "$won_data" "$won"
    xdotool mousemove --window "$window" 790 590
    enter_level
    bright=""
    for _ in $(seq 600); do
      kill -0 "$game_pid" 2>/dev/null || fail "the game ended before the stars: $(cat "$work/game.out")"
      if won_frame "$1"; then found=1; break; fi
      [ "$t" -ge 97 ] && bright=1
      # Bright once, now nearly black: the scene has faded out after the won window. Never bright
      # and darker than the intro: the level is over already (the quest map is dimmed by its
      # message window).
      [ -n "$bright" ] && [ "$t" -lt 30 ] && break
      [ -z "$bright" ] && [ "$t" -lt 65 ] && break
      sleep 0.05
    done
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    [ -n "$found" ] && break
    echo "$me: attempt $attempt missed the window with $1 stars; the level is played again" >&2
  done
  [ -n "$found" ] || fail "the won window showed no $1 stars"
  cp "$work/window.png" "$out/$4"
}
won_shot 5 100 1500 level-won.png
won_shot 1 100000 200000 level-won-one-star.png

# Every shipped level's first frame in play, its pen in view: a copy of the data whose first level
# is that level, entered as the first level is; saved as level-start-NAME.png, NAME the level's
# name in lower case with dashes.
starts=()
pens_data=$work/pens_game
cp -r "$game_dir" "$pens_data"
for file in "$game_dir"/Data/Quest*/level*.xml; do
  name=$(LC_ALL=C sed -n 's/^<level name="\([^"]*\)".*/\1/p' "$file" | LC_ALL=C tr 'A-Z ' 'a-z-' |
    LC_ALL=C tr -cd 'a-z-')
  [ -n "$name" ] || fail "no level name in $file"
  cp "$file" "$pens_data/Data/Quest1/level1.xml"
  cp -r "$start" "$work/pens_$name"
  start_game "$pens_data" "$work/pens_$name"
  xdotool mousemove --window "$window" 790 590
  enter_level
  wait_tint 97 103 "play in $name"
  cp "$work/window.png" "$out/level-start-$name.png"
  starts+=("level-start-$name.png")
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
done
echo "screenshots: $out/level-play.png $out/level-pause.png $out/level-quest-map.png $out/level-won.png" \
  "$out/level-won-one-star.png ${starts[*]};" \
  "the replay matches"
