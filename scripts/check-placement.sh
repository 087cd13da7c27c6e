#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the simulator on virtual screens, under openbox, xfwm4 and no window
# manager, and checks where its windows go: the first start puts the console's
# outer frame in the bottom-right corner of the work area and the panel in its
# top-left corner; a place saved at quit comes back unchanged over five
# restarts; a saved place off every screen comes back onto one; the folded-out
# console stays on the screen and folds back where it was; desktop scales 1.5
# and 2 draw at a whole 2 and copy the panel at 508 x 254; a window moved to a
# monitor of another scale keeps its logical size and region; under a Wayland
# session with XWayland the program runs on X11; an installed copy, run by
# root and by a user, saves into that one's configuration folder; --send
# drives the running program and a second start brings it forward. Prints its
# figures, fails at the first fault. Installs what it needs, builds first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/install-missing.sh" openbox xfwm4 dbus-bin dbus-daemon xdotool x11-utils x11-xserver-utils wmctrl xclip python3 \
    weston qt6-wayland

faretool=$root/build/tools/faretool/faretool
# The program chooses its own platform here, as on a desktop.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config NO_AT_BRIDGE=1
mkdir -m 700 "$XDG_RUNTIME_DIR"
app="" wm="" xvfb="" weston="" dock=""
stop() {
    local pid
    for pid in "$@"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
cleanup() {
    stop "$app" "$weston" "$dock" "$wm" "$xvfb"
    rm -rf "$work"
}
trap cleanup EXIT
# A copy of its own, so the build tree's settings file plays no part.
cp "$root/build/app/517" "$work/517"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A virtual screen of $1 (WIDTHxHEIGHT) with the window manager $2 (openbox,
# xfwm4 or none) on a display of its own.
desktop() {
    stop "$app" "$weston" "$dock" "$wm" "$xvfb"
    app="" weston="" dock="" wm=""
    local n=$((90 + RANDOM % 100))
    while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    export DISPLAY=:$n
    Xvfb "$DISPLAY" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    case $2 in
    openbox) openbox >/dev/null 2>&1 & wm=$! ;;
    # xfwm4 keeps its settings behind a session bus.
    xfwm4) dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 & wm=$! ;;
    none) return ;;
    esac
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}

# A taskbar of $1 pixels along the bottom of the screen.
bottom_panel() {
    local width height
    read -r width height < <(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    python3 "$root/scripts/strut-dock.py" "$width" "$height" "$1" &
    dock=$!
    for _ in $(seq 50); do
        [ "$(work_area)" = "0 0 $width $((height - $1))" ] && return
        sleep 0.1
    done
    fail "the window manager keeps no room for the dock"
}

# The work area as "left top right bottom", the whole screen without one.
work_area() {
    local area
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    if [ -z "$area" ]; then
        xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\).*/0 0 \1 \2/p'
        return
    fi
    IFS=, read -r x y w h _ <<<"$area"
    echo "$x $y $((x + w)) $((y + h))"
}

# The outer frame of window $1 as "left top right bottom".
frame() {
    local info x y width height left=0 right=0 top=0 bottom=0 extents
    info=$(xwininfo -id "$1")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    width=$(sed -n 's/.*Width: *//p' <<<"$info")
    height=$(sed -n 's/.*Height: *//p' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
    [ -z "$extents" ] || read -r left right top bottom <<<"$extents"
    echo "$((x - left)) $((y - top)) $((x + width + right)) $((y + height + bottom))"
}

# Waits until the frame of window $1 has stood still for half a second.
settle() {
    local last="" now
    for _ in $(seq 40); do
        now=$(frame "$1")
        [ "$now" = "$last" ] && return
        last=$now
        sleep 0.25
    done
}

# Starts the copy (or the command in the array `program`) with the
# environment $@ and waits for both windows.
start_app() {
    local command=("${program[@]:-./517}")
    (cd "$work" && exec env SDL_AUDIODRIVER=dummy "$@" "${command[@]}" >>"$work/app.log" 2>&1) &
    app=$!
    console=$(timeout 60 xdotool search --sync --name '^集中操作盤$' | head -1) || fail "no console window"
    panel=$(timeout 60 xdotool search --sync --name '^ルミカ - 型番' | head -1) || fail "no panel window"
    settle "$console"
    settle "$panel"
}

# Quits through the console's close box and the question, which saves.
quit_app() {
    wmctrl -i -c "$console"
    local box
    box=$(timeout 30 xdotool search --sync --name '^ルミカの終了確認$' | head -1) || fail "no quit question"
    xdotool windowfocus --sync "$box" key y
    wait "$app" || true
    app=""
}

kill_app() {
    stop "$app"
    app=""
}

# The saved places in pixels as "console-left console-top panel-left panel-top".
saved() {
    "$faretool" settings dump "$work/517.in4" 2>/dev/null |
        sed -n 's/.*"lng\(Left\|Top\)": *\(-\?[0-9]*\).*/\2/p' | awk '{ printf "%s ", $1 / 15 }'
    echo
}

# Writes a settings file with the console's and the panel's frame at the
# given pixel places.
save_places() {
    echo "{\"CtrlDataInfo\": {\"lngScrollSpeed\": 1, \"nEntryFrame\": 1, \"lngLeft\": $(($1 * 15)), \"lngTop\": $(($2 * 15))}," \
        "\"FormInfo\": {\"lngLeft\": $(($3 * 15)), \"lngTop\": $(($4 * 15))}}" >"$work/517.json"
    "$faretool" settings build "$work/517.json" "$work/517.in4" 2>/dev/null
}

# True when frame $1 (left top right bottom) lies inside area $2.
inside() {
    local l t r b al at ar ab
    read -r l t r b <<<"$1"
    read -r al at ar ab <<<"$2"
    [ "$l" -ge "$al" ] && [ "$t" -ge "$at" ] && [ "$r" -le "$ar" ] && [ "$b" -le "$ab" ]
}

click_fold() {
    xdotool mousemove --window "$console" 340 13 click 1
    sleep 0.3
    settle "$console"
}

first_start() {
    rm -f "$work/517.in4"
    start_app
    local area c p
    area=$(work_area)
    c=$(frame "$console")
    p=$(frame "$panel")
    echo "$1 first start: work area $area, console frame $c, panel frame $p"
    [ "$(cut -d' ' -f3,4 <<<"$c")" = "$(cut -d' ' -f3,4 <<<"$area")" ] || fail "the console is not in the work area's bottom-right corner"
    [ "$(cut -d' ' -f1,2 <<<"$p")" = "$(cut -d' ' -f1,2 <<<"$area")" ] || fail "the panel is not in the work area's top-left corner"
}

fold_out_and_in() {
    local area before out back
    area=$(work_area)
    before=$(frame "$console")
    click_fold
    out=$(frame "$console")
    click_fold
    back=$(frame "$console")
    echo "$1 fold-out in the corner: frame $before -> $out -> $back"
    inside "$out" "$area" || fail "the folded-out console leaves the work area $area"
    [ "$back" = "$before" ] || fail "folding in did not put the console back"
}

five_restarts() {
    save_places 400 310 40 30
    local places=() run c
    for run in 1 2 3 4 5; do
        start_app
        c=$(frame "$console")
        quit_app
        places+=("$(cut -d' ' -f1,2 <<<"$c") saved $(saved)")
    done
    echo "$1 five restarts from 400 310: ${places[*]/%/;}"
    for c in "${places[@]}"; do
        [ "$c" = "400 310 saved 400 310 40 30 " ] || fail "$1: the console or the panel crept: $c"
    done
}

off_every_screen() {
    save_places 3000 2000 -2000 -900
    start_app
    local area c p
    area=$(work_area)
    c=$(frame "$console")
    p=$(frame "$panel")
    kill_app
    echo "$1 saved off every screen: console frame $c, panel frame $p, work area $area"
    inside "$c" "$area" || fail "$1: the console stays off the screens"
    inside "$p" "$area" || fail "$1: the panel stays off the screens"
}

for manager in openbox xfwm4; do
    desktop 1280x800 "$manager"
    bottom_panel 40
    first_start "$manager"
    fold_out_and_in "$manager"
    quit_app
    five_restarts "$manager"
    off_every_screen "$manager"
done

desktop 1280x800 none
first_start "no window manager"
kill_app
off_every_screen "no window manager"

# Scales 1.5 and 2 both draw at 2: the panel is 1016 x 508 device pixels,
# two to every dot, and its picture copies at 508 x 254.
for dpi in 144 192; do
    desktop 2560x1600 openbox
    echo "Xft.dpi: $dpi" | xrdb -merge
    rm -f "$work/517.in4"
    start_app
    size=$(xwininfo -id "$panel" | sed -n 's/.*Width: *//p; s/.*Height: *//p' | paste -sd x)
    xdotool mousemove --window "$panel" 20 240 click 3
    sleep 0.5
    # 画像をコピー is the fifth entry of the panel menu.
    xdotool key Down Down Down Down Down Return
    sleep 0.5
    xclip -selection clipboard -t image/png -o >"$work/copy.png"
    copy=$(file -b "$work/copy.png" | sed -n 's/.*, \([0-9]* x [0-9]*\),.*/\1/p')
    kill_app
    echo "Xft.dpi $dpi: the panel is $size device pixels, 画像をコピー gives $copy"
    [ "$size" = "1016x508" ] || fail "at Xft.dpi $dpi the panel is $size, not at a whole scale of 2"
    [ "$copy" = "508 x 254" ] || fail "at Xft.dpi $dpi the copy is $copy"
done

# Two monitors side by side, the right one at scale 2: a window moved there
# keeps its logical size and its region, and both come back on the left.
desktop 2560x800 openbox
xrandr --setmonitor left 1280/338x800/211+0+0 screen >/dev/null
xrandr --setmonitor right 1280/338x800/211+1280+0 none >/dev/null
rm -f "$work/517.in4"
start_app QT_SCREEN_SCALE_FACTORS="1;2"
# The panel's size and the extents of its region, in device pixels.
shape() {
    xwininfo -id "$panel" -shape | sed -n 's/.*Width: *//p; s/.*shape extents: *\([0-9x]*\)+.*/\1/p' | paste -sd ' '
}
left_shape=$(shape)
xdotool windowmove "$panel" 1400 100
sleep 1
settle "$panel"
right_shape=$(shape)
xdotool windowmove "$panel" 100 100
sleep 1
settle "$panel"
back_shape=$(shape)
kill_app
echo "two monitors at scales 1 and 2: the panel's width and region $left_shape -> $right_shape -> $back_shape"
[ "$left_shape $right_shape $back_shape" = "508 508x254 1016 1016x508 508 508x254" ] ||
    fail "moved between scales, the panel lost its logical size or its region"

# A Wayland session with XWayland: weston nested in the virtual screen.
desktop 1280x800 openbox
weston --backend=x11-backend.so --socket=wayland-517 --width=800 --height=600 >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/wayland-517" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/wayland-517" ] || fail "weston did not start"
save_places 400 310 40 30
start_app WAYLAND_DISPLAY=wayland-517
c=$(frame "$console")
quit_app
echo "WAYLAND_DISPLAY and DISPLAY set: the console is an X11 window, its frame at $c, saved $(saved)"
[ "$(cut -d' ' -f1,2 <<<"$c")" = "400 310" ] || fail "under Wayland the console is not at its saved place"
# Asked for natively, it runs on Wayland: inside weston, no window of its own on the X screen.
(cd "$work" && exec env SDL_AUDIODRIVER=dummy WAYLAND_DISPLAY=wayland-517 QT_QPA_PLATFORM=wayland ./517 >>"$work/app.log" 2>&1) &
app=$!
sleep 3
kill -0 "$app" 2>/dev/null || fail "natively on Wayland the program did not start"
! xdotool search --name '^集中操作盤$' >/dev/null || fail "QT_QPA_PLATFORM=wayland was not honoured"
kill_app
echo "QT_QPA_PLATFORM=wayland: runs natively inside weston"
# An installed copy, the unpacked Debian package, run by root and by a user
# with a fresh home: each starts from the defaults the package ships and saves
# into its own configuration folder, never beside the executable.
desktop 1280x800 openbox
deb=$(ls "$root"/build/fare-display_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { "$root/scripts/package.sh" >/dev/null; deb=$(ls "$root"/build/fare-display_*.deb | head -1); }
installed=$(mktemp -d)
chmod 755 "$installed"
dpkg -x "$deb" "$installed"
libs="$installed/usr/lib:$installed/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
for user in root nobody; do
    [ "$user" = root ] || [ "$(id -u)" -eq 0 ] || continue
    home=$(mktemp -d) runtime=$(mktemp -d)
    chmod 700 "$runtime"
    chown "$user" "$home" "$runtime"
    program=(setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups "$installed/usr/bin/517")
    start_app HOME="$home" XDG_CONFIG_HOME= XDG_RUNTIME_DIR="$runtime" LD_LIBRARY_PATH="$libs"
    quit_app
    program=()
    saved_file="$home/.config/517/517.in4"
    [ -f "$saved_file" ] || fail "installed and run by $user, the program saved nowhere in its home"
    [ ! -e "$installed/usr/bin/517.in4" ] || fail "installed and run by $user, the program saved beside itself"
    "$faretool" settings dump "$saved_file" | grep -q '"strFareDataDir": "/usr/share/517/demo"' ||
        fail "installed and run by $user, the program did not start from the shipped defaults"
    echo "installed, run by $user: started from the shipped defaults, saved into ${saved_file#"$home"/}"
    rm -rf "$home" "$runtime"
done
rm -rf "$installed"
# The remote control on the demo route: refused before a reset, then a reset
# and a step as the console's buttons do them, and a second start that brings
# the running console to the front and ends.
desktop 1280x800 openbox
echo "{\"CtrlDataInfo\": {\"lngScrollSpeed\": 1}, \"FolderInfo\": {\"strFareDataDir\": \"$root/build/demo\", \"strTapeDataDir\": \"$root/build/demo\"}}" >"$work/517.json"
"$faretool" settings build "$work/517.json" "$work/517.in4" 2>/dev/null
start_app
send() { "$work/517" --send "$@"; }
! send next 2>"$work/refused.txt" || fail "--send next before any reset was not refused"
refused=$(cat "$work/refused.txt")
send reset 12 1
# The lamp test comes first; the start stop follows it.
for _ in $(seq 100); do send next 2>/dev/null && break; sleep 0.1; done
status=$(send status)
echo "remote control: next before a reset: $refused; after reset 12 1 and next: $status"
grep -q '"route":"12"' <<<"$status" && grep -q '"stop":2' <<<"$status" || fail "reset 12 1 and next did not reach stop 2"
xdotool windowactivate --sync "$panel"
(cd "$work" && ./517 2>>"$work/app.log") || fail "a second start did not end with 0"
kill -0 "$app" || fail "a second start ended the running program"
for _ in $(seq 50); do [ "$(xdotool getactivewindow)" = "$console" ] && break; sleep 0.1; done
[ "$(xdotool getactivewindow)" = "$console" ] || fail "a second start did not bring the console to the front"
kill_app
echo "remote control: a second start brings the console to the front and ends"
echo "all placement checks passed"
