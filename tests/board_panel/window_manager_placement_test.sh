#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kestrum started on the built-in board under a real window manager (openbox on Xvfb) at a
# screen size: when the front panel has opened, the frames of the main window and of the
# panel, as the window manager draws them, do not intersect, and both lie wholly on the
# screen. With a file name after the size, the screen is saved there as a picture (ImageMagick's
# import), for the README's screenshots. DPI (default 96) is the fonts' density: at 192 dpi
# a screen of twice the size gives the same room. PANEL_TITLE is the panel's title in the
# language the test runs in (default the English "Virtual board").
# Usage: [DPI=192] [PANEL_TITLE=...] window_manager_placement_test.sh KESTRUM WIDTHxHEIGHT [PICTURE]
set -uo pipefail
kestrum=$1
size=$2
picture=${3:-}
screen_width=${size%x*}
screen_height=${size#*x}
dir=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT
fail() {
  echo "FAIL ($size): $*" >&2
  exit 1
}

# Xvfb picks a free display number and writes it to the descriptor given.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || { cat "$dir/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$dir/display")"
openbox --sm-disable >"$dir/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"

mkdir "$dir/work"
printf 'SIM:\r\nPico\r\n' >"$dir/work/Kestrum.ini"
(cd "$dir/work" && exec env QT_QPA_PLATFORM=xcb QT_FONT_DPI="${DPI:-96}" "$kestrum" >"$dir/kestrum.log" 2>&1) &
pids+=($!)

# The window with exactly this title, once it is shown.
window_named() {
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n1
}
# The window's frame as "x y width height": its position on the screen and its size with
# the borders and title bar the window manager gave it.
frame_of() {
  local info extents left right top bottom
  info=$(xwininfo -id "$1")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  local x y w h
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

panel=$(window_named "${PANEL_TITLE:-Virtual board}")
[ -n "$panel" ] || { cat "$dir/kestrum.log" >&2; fail "the front panel did not open"; }
main=$(window_named 'Quillet 3\.1  Pico')
[ -n "$main" ] || fail "the main window is not shown"
# The application checks the frames for a few seconds after the panel opens; then until both
# frames stay where they are for half a second.
sleep 3
previous=""
for _ in $(seq 40); do
  now="$(frame_of "$main") $(frame_of "$panel")"
  [ "$now" = "$previous" ] && break
  previous=$now
  sleep 0.5
done
read -r mx my mw mh px py pw ph <<<"$now"
echo "screen $size: main window frame ${mw}x${mh} at $mx,$my; front panel frame ${pw}x${ph} at $px,$py"
[ -z "$picture" ] || import -window root "$picture"

on_screen() {  # x y width height
  [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$screen_width" ] &&
    [ $(($2 + $4)) -le "$screen_height" ]
}
on_screen "$mx" "$my" "$mw" "$mh" || fail "the main window is not wholly on the screen"
on_screen "$px" "$py" "$pw" "$ph" || fail "the front panel is not wholly on the screen"
if [ $((mx + mw)) -gt "$px" ] && [ $((px + pw)) -gt "$mx" ] &&
  [ $((my + mh)) -gt "$py" ] && [ $((py + ph)) -gt "$my" ]; then
  fail "the front panel's frame intersects the main window's"
fi
echo "side by side, both on the screen"
