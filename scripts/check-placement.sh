#!/usr/bin/env bash
# Starts the simulator under a virtual screen with a light window manager and
# checks where the console lands: with no settings file its outer frame
# touches the screen's bottom-right corner; with a place in the settings
# file it stands there instead. Installs what it needs, builds first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

"$root/scripts/install-missing.sh" openbox xdotool x11-utils

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
cleanup() {
    kill "${app:-}" "${wm:-}" "${xvfb:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# A copy of its own, so the build tree's settings file plays no part.
cp "$root/build/app/517" "$work/517"
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

# Starts the copy, prints the console's outer frame as "left top right
# bottom", and ends the copy again.
console_frame() {
    (cd "$work" && exec env SDL_AUDIODRIVER=dummy ./517 >/dev/null 2>&1) &
    app=$!
    local id
    id=$(xdotool search --sync --name '集中操作盤' | head -1)
    sleep 1
    local info x y width height
    info=$(xwininfo -id "$id")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    width=$(sed -n 's/.*Width: *//p' <<<"$info")
    height=$(sed -n 's/.*Height: *//p' <<<"$info")
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    echo "$((x - left)) $((y - top)) $((x + width + right)) $((y + height + bottom))"
}

read -r screen_width screen_height < <(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\).*/\1 \2/p')

# No settings file: the outer frame touches the bottom-right corner.
read -r left top right bottom < <(console_frame)
if [ "$right $bottom" != "$screen_width $screen_height" ]; then
    echo "without settings the console's frame is at $left $top $right $bottom, not in the corner" >&2
    exit 1
fi
echo "without settings: the console's frame is at $left $top $right $bottom, in the corner"

# A place in the settings file (twips, 15 to a pixel) is where it stays.
echo '{"CtrlDataInfo": {"lngScrollSpeed": 1, "nEntryFrame": 1, "lngLeft": 6000, "lngTop": 3000}}' >"$work/517.json"
"$root/build/tools/faretool/faretool" settings build "$work/517.json" "$work/517.in4" 2>/dev/null
read -r left2 top2 right2 bottom2 < <(console_frame)
if [ "$left2 $top2" != "400 200" ] || [ $((right2 - left2)) -ne $((right - left)) ]; then
    echo "with a stored place the console's frame is at $left2 $top2 $right2 $bottom2, not at 400 200" >&2
    exit 1
fi
echo "with a stored place: the console's frame is at $left2 $top2 $right2 $bottom2"
