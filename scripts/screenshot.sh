#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opens the window under a virtual X server with a window manager, as a user
# sees it, and saves a screenshot: Example A typed in and calculated, the
# explanation of the eyepiece pupil shown, and the mouse resting on an
# explanation button until its hint shows.  Also prints the caption the window manager
# was given and the window's outer geometry.
#
#   scripts/screenshot.sh [OUTPUT.png]     (default docs/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
BUILD_DIR=${BUILD_DIR:-build}

./build.sh deps xvfb xauth x11-utils xdotool openbox imagemagick
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" --target lumivex -j "$(nproc)" >/dev/null

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT

display=:$((100 + $$ % 400))
Xvfb "$display" -screen 0 1280x960x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

"$BUILD_DIR/ui/lumivex" &
pids+=($!)
win=$(xdotool search --sync --onlyvisible --name '^Lumivex 1\.1e$' | head -1)
sleep 1

echo "caption: $(xprop -id "$win" _NET_WM_NAME | cut -d= -f2-)"
# The client window's place on the screen and the frame around it.
geometry=$(xwininfo -id "$win")
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
width=$(sed -n 's/.*Width: *//p' <<<"$geometry")
height=$(sed -n 's/.*Height: *//p' <<<"$geometry")
read -r left right top bottom < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
outer_width=$((width + left + right))
outer_height=$((height + top + bottom))
echo "outer: ${outer_width} x ${outer_height} at $((x - left)), $((y - top))"

# Example A: Edit2, Edit1, (ComboBox2), Edit3; then Tab on to "Calculate!".
xdotool type --delay 20 "100"
xdotool key Tab
xdotool type --delay 20 "1000"
xdotool key Tab Tab
xdotool type --delay 20 "25"
for _ in $(seq 11); do xdotool key Tab; done
xdotool key Return
sleep 0.5

# Explanation buttons by their places in the client area, below the menu
# bar: SpeedButton6 at 704, 328 is clicked, and the mouse then rests on
# SpeedButton4 at 336, 408.
menu_bar=${MENU_BAR_HEIGHT:-25}
xdotool mousemove --window "$win" 716 $((menu_bar + 340)) click 1
xdotool mousemove --window "$win" 348 $((menu_bar + 420))
sleep 2.6

mkdir -p "$(dirname "$out")"
import -window root -crop "${outer_width}x${outer_height}+$((x - left))+$((y - top))" +repage "$out"
echo "saved $out"
