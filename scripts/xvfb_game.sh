# Sourced by the scripts that play the real game in a window: a private Xvfb screen, the game
# started on it with its output kept, its window found, and everything stopped on exit.
# The sourcing script sets `me` (its name, for messages) before it sources this file.

fail() { echo "$me: $*" >&2; exit 1; }

work=$(mktemp -d "/tmp/fleecewold-$me-XXXXXX")
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# start_xvfb: an X server of our own on a display number it picks and locks itself (-displayfd),
# so that two scripts starting at once, or a lock left behind by a killed run, cannot put two
# games on one screen; sets DISPLAY.
start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local n=""
  for _ in $(seq 200); do
    n=$(head -n 1 "$work/display")
    [ -n "$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.05
  done
  [ -n "$n" ] || fail "Xvfb named no display: $(cat "$work/xvfb.log")"
  export DISPLAY=":$n"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start on $DISPLAY: $(cat "$work/xvfb.log")"
}

# start_game FOLDER DATA_HOME [VAR=VALUE...]: the game in a window, run from FOLDER with its user
# data in DATA_HOME and the extra environment given; its output goes to $work/game.out. Then
# waits for its window, which it puts in `window`.
start_game() {
  local folder=$1 data_home=$2
  shift 2
  (cd "$folder" && exec env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$data_home" \
    "$@" "$build/fleecewold" -w) >"$work/game.out" 2>&1 &
  game_pid=$!
  window=""
  # Up to a minute: a sanitizer build on a loaded machine can take well over ten seconds.
  for _ in $(seq 1200); do
    window=$(xdotool search --name '^Fleecewold$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window opened: $(cat "$work/game.out")"
    sleep 0.05
  done
  fail "no game window appeared on $DISPLAY; its top windows: $(xwininfo -root -children 2>&1 | grep '^ *0x' | head -n 5 | tr '\n' ';'); the game printed: $(tail -n 20 "$work/game.out")"
}

# wait_game_end: the game must end by itself, with status 0.
wait_game_end() {
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on Escape"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/game.out")"
}

# Watching the window: `grab` photographs it into $work/window.png, `crop` cuts a region X Y W H
# of a picture into its own picture, `differing` counts the pixels two pictures differ in.
grab() { import -window "$window" "$work/window.png" 2>/dev/null; }
crop() { convert "$1" -crop "${4}x${5}+${2}+${3}" +repage "$6"; }
differing() { compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 | sed 's/[^0-9].*//' || true; }

# Waits until the region shows something else than it did when `mark` was called and then holds
# still for two grabs in a row (a fade or a fall has finished). With park=1 the pointer goes to
# its corner once the change has begun, so that its trail settles too. `settled WHAT still`
# waits for the stillness alone, in the region set by `region=(X Y W H)`: for a fade that may be
# over before the first grab.
park=""
mark() {
  grab
  crop "$work/window.png" "$@" "$work/marked.png"
  region=("$@")
}
settled() {
  local changed=${2:-} last="" d
  if [ -n "$changed" ] && [ -n "$park" ]; then xdotool mousemove --window "$window" 790 590; park=""; fi
  for _ in $(seq 600); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $(cat "$work/game.out")"
    grab
    crop "$work/window.png" "${region[@]}" "$work/now.png"
    if [ -z "$changed" ]; then
      d=$(differing "$work/now.png" "$work/marked.png")
      if [ "${d:-0}" -gt 200 ]; then
        changed=1
        if [ -n "$park" ]; then xdotool mousemove --window "$window" 790 590; park=""; fi
      fi
    elif [ -n "$last" ]; then
      d=$(differing "$work/now.png" "$work/last.png")
      [ "${d:-1}" -eq 0 ] && return 0
    fi
    cp "$work/now.png" "$work/last.png"
    last=1
    sleep 0.1
  done
  fail "the region ${region[*]} did not change and settle ($1)"
}
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  park=1  # the trail under the pointer would keep the region from settling
}
wait_file() {
  for _ in $(seq 200); do [ -f "$1" ] && return 0; sleep 0.05; done
  fail "no file $1"
}

# wait_title: until the loading is over (the sign in the title picture's corner shows at full
# brightness) and the title's letters have landed. Needs `game_dir`.
wait_title() {
  crop "$game_dir/Data/Title1.png" 10 480 230 110 "$work/sign.png"
  for _ in $(seq 600); do
    grab
    crop "$work/window.png" 10 480 230 110 "$work/now.png"
    d=$(differing "$work/now.png" "$work/sign.png")
    [ "${d:-99999}" -lt 100 ] && break
    sleep 0.1
  done
  crop "$game_dir/Data/Title1.png" 0 60 800 160 "$work/marked.png"
  region=(0 60 800 160)
  settled "the letters"
}

# need_data FILE...: the game at $build/fleecewold and these files of the data set in $game_dir,
# else the script is skipped (status 77: the game could not start without them); then the window
# tools.
need_data() {
  [ -x "$build/fleecewold" ] || fail "no game at $build/fleecewold"
  local f tool
  for f in "$@"; do
    if [ ! -f "$game_dir/$f" ]; then
      echo "$me: skipped: the data set in $game_dir has no $f" >&2
      exit 77
    fi
  done
  for tool in Xvfb xdotool import convert compare xdpyinfo; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
  done
}
