#!/usr/bin/env bash
# overlay_screenshots.sh [BUILD_DIR]: builds the game (with its demo data) and shows the Options
# dialog and a message window over a test screen on a virtual X display, saving the screenshots
# BUILD_DIR/overlay_options.png and BUILD_DIR/overlay_message.png.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$top/build}")
"$top/scripts/build.sh" "$dir"
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1024x768x24" "$dir/overlay_xvfb_test"
echo "$dir/overlay_options.png"
echo "$dir/overlay_message.png"
