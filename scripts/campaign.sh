#!/usr/bin/env bash
# campaign.sh BUILD_DIR OUT_DIR SCRIPT KIND: plays a campaign script of scripts/examples headless
# from a first start, then checks that the game ended normally, that every screenshot of the
# script was taken (into OUT_DIR) and that the player's profile and the options file hold what
# the campaign leaves. Each path is absolute or relative to the folder it is started in. KIND says which campaign SCRIPT is:
#   levels   campaign.script: a new player, the Green Hills, First Steps won, a level bought with
#            the tokens it paid, the title's codes (tokens, the dog's top upgrades, every secret),
#            the secret stages, each quest, Raradizeza won with five stars, the credits, back to
#            the title, quit;
#   screens  campaign_screens.script: the same screens without playing a level (for a game whose
#            level screen is not built in), its tokens and secrets from the title's codes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd -P)
out=$2
script=$3
kind=$4
me=campaign.sh
fail() { echo "$me: $*" >&2; exit 1; }

[ -x "$build/fleecewold" ] || fail "no game at $build/fleecewold"
[ -f "$build/game/files.xml" ] || fail "no game data in $build/game"
[ -f "$script" ] || fail "no script $script"
# The game runs in the data folder, so the script's path is made absolute first.
script=$(cd "$(dirname "$script")" && pwd)/$(basename "$script")
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/*.png
work=$(mktemp -d "/tmp/fleecewold-campaign-XXXXXX")
trap 'rm -rf "$work"' EXIT

status=0
(cd "$build/game" && XDG_DATA_HOME="$work" FLEECEWOLD_HEADLESS=1 FLEECEWOLD_SCRIPT="$script" \
  FLEECEWOLD_SHOTS="$out" "$build/fleecewold") >"$work/game.out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/game.out")"

for shot in $(awk '$2 == "shot" { print $3 }' "$script"); do
  [ -s "$out/$shot.png" ] || fail "no screenshot $shot.png"
done
# First Steps' won window is taken once the bonus has counted down: it shows the five stars.
if [ "$kind" = levels ]; then
  # shellcheck source=scripts/won_stars.sh
  source "$top/scripts/won_stars.sh"
  stars=$(won_stars "$out/level-first-steps-won.png")
  [ "$stars" -eq 5 ] || fail "level-first-steps-won.png shows $stars stars, not 5"
fi

data=$work/Fleecewold
profile=$data/Profiles/Shepherd\ Sam.usr
[ -f "$profile" ] || fail "no profile file"
has() { grep -qF -- "$1" "$profile" || fail "the profile lacks '$1': $(cat "$profile")"; }
once() {
  for id in "$@"; do
    [ "$(grep -cF "<message id=\"$id\"/>" "$profile")" -eq 1 ] || fail "message $id not shown once: $(cat "$profile")"
  done
}
# The quests' intros, the first-tokens message and both secret stages, once each; every secret
# open (the secrets code, and before it the high pasture's).
once 20 21 3 40 22 41 23
[ "$(grep -c '<secret id=' "$profile")" -eq 32 ] || fail "not every secret is open"
has '<level id="2" score="0" rank="0"/>'  # the Orchard, bought and not played
has '<quest id="2" tokens="0" total_tokens="10">'
case "$kind" in
  levels)
    # Five tokens from each level won with five stars, 50 from the code, two spent.
    has '<profile name="Shepherd Sam" tokens="58" total_tokens="60" won="1" credits="1">'
    has '<dog range="9" speed="9"/>'
    has '<quest id="1" tokens="5" total_tokens="25">'
    has '<quest id="3" tokens="5" total_tokens="5">'
    [ "$(grep -c '<level id="1" score="[0-9]*" rank="5"/>' "$profile")" -eq 2 ] || fail "not both levels won with five stars"
    once 2 30 56
    ;;
  screens)
    has '<profile name="Shepherd Sam" tokens="48" total_tokens="50">'
    has '<quest id="1" tokens="0" total_tokens="25">'
    has '<quest id="3" tokens="0" total_tokens="5">'
    ;;
  *) fail "unknown campaign kind '$kind'" ;;
esac

expected=$(printf '%s\r\n' '<?xml version="1.0"?>' '<options>' '  <profile name="Shepherd Sam"/>' \
  '  <audio sound_volume="1.0000000000000000" music_volume="1.0000000000000000"/>' \
  '  <graphics renderer="1" fullscreen="0"/>' '</options>')
[ "$(cat "$data/Fleecewold.ini")" = "$expected" ] || fail "unexpected options file: $(cat -A "$data/Fleecewold.ini")"
if grep -q "not valid\|Could not" "$data/Fleecewold.log"; then fail "the log reports a problem: $(cat "$data/Fleecewold.log")"; fi
echo "$me: the campaign played through; screenshots in $out"
