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

# start_xvfb FIRST: an X server on the first free display number from FIRST on; sets DISPLAY.
start_xvfb() {
  local n=$1
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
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
  fail "no game window appeared"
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
