#!/usr/bin/env bash
# campaign.sh [BUILD_DIR] [OUT_DIR]: plays the demo campaign headless from a first start with
# scripts/examples/campaign.script (a new player, the quest maps of all three quests with their
# intros and secret stages, a level bought with tokens, the credits and back to the title,
# quit), then checks that the game ended normally, that every screenshot was taken
# (they go to OUT_DIR, default BUILD_DIR/screenshots/campaign) and that the player's profile and
# the options file hold what the campaign leaves.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd -P)
out=${2:-$build/screenshots/campaign}
script=$top/scripts/examples/campaign.script
me=campaign.sh
fail() { echo "$me: $*" >&2; exit 1; }

[ -x "$build/fleecewold" ] || fail "no game at $build/fleecewold"
[ -f "$build/game/files.xml" ] || fail "no game data in $build/game"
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

data=$work/Fleecewold
profile=$data/Profiles/Shepherd\ Sam.usr
[ -f "$profile" ] || fail "no profile file"
has() { grep -qF -- "$1" "$profile" || fail "the profile lacks '$1': $(cat "$profile")"; }
# 50 tokens from the code, two spent on the Orchard.
has '<profile name="Shepherd Sam" tokens="48" total_tokens="50">'
has '<quest id="1" tokens="0" total_tokens="25">'
has '<level id="2" score="0" rank="0"/>'  # bought
has '<quest id="2" tokens="0" total_tokens="10">'
has '<quest id="3" tokens="0" total_tokens="5">'
# The intros, the first-tokens message and both secret stages were shown, once each.
for id in 20 21 40 3 22 41 23; do
  [ "$(grep -cF "<message id=\"$id\"/>" "$profile")" -eq 1 ] || fail "message $id not shown once"
done
# Every secret is open: the secrets code, and before it the high pasture's.
[ "$(grep -c '<secret id=' "$profile")" -eq 32 ] || fail "not every secret is open"

expected=$(printf '%s\r\n' '<?xml version="1.0"?>' '<options>' '  <profile name="Shepherd Sam"/>' \
  '  <audio sound_volume="1.0000000000000000" music_volume="1.0000000000000000"/>' \
  '  <graphics renderer="1" fullscreen="0"/>' '</options>')
[ "$(cat "$data/Fleecewold.ini")" = "$expected" ] || fail "unexpected options file: $(cat -A "$data/Fleecewold.ini")"
if grep -q "not valid\|Could not" "$data/Fleecewold.log"; then fail "the log reports a problem: $(cat "$data/Fleecewold.log")"; fi
echo "$me: the campaign played through; screenshots in $out"
