#!/bin/sh
# The game on a screen exactly its size, under a window manager that follows the desktop
# standards (openbox): the main window covers the screen, and the zoom window, which stays on
# top of all windows, is stacked above it while the main window has the focus, as it is all
# through play; the same once the player has clicked the zoom window and comes back.
#   stacking-test.sh BUILD_FOLDER
set -eu
build=$(cd "$1" && pwd)
tests=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
xvfb= wm= game=
cleanup() {
    for process in $game $wm $xvfb; do
        kill "$process" 2>/dev/null || true
        wait "$process" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Polls Condition (a command) until it holds or Seconds have passed.
wait_for() {
    seconds=$1
    shift
    deadline=$(( $(date +%s) + seconds ))
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

mkdir -p "$work/run" "$work/home"
chmod 700 "$work/run"
cp -R "$build/bin" "$work/game"
rm -f "$work/game/garvo.ini" "$work/game/scores.ini"
printf '[Theme]\r\nLanguage=Francais\r\n[General]\r\nZoomWindow.Visible=1\r\n' > "$work/game/garvo.ini"

Xvfb -displayfd 3 -screen 0 800x600x24 -noreset -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
wait_for 60 test -s "$work/display" || fail "no display: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")" HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
unset XDG_CONFIG_HOME XDG_DATA_HOME WAYLAND_DISPLAY QT_QPA_PLATFORM

openbox > "$work/openbox.log" 2>&1 &
wm=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wait_for 60 wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"

LSAN_OPTIONS="suppressions=$tests/install/lsan.supp" "$work/game/garvo" "/d=$work/game/Dictionnaires/Francais.dat" \
    > "$work/game.log" 2>&1 &
game=$!

# The windows the window manager stacks, lowest first, as decimal ids.
stacking() {
    xprop -root -notype _NET_CLIENT_LIST_STACKING 2>/dev/null | tr -c '0-9a-fx\n' ' ' | tr ' ' '\n' \
        | grep '^0x' | while read -r id; do printf '%d\n' "$id"; done
}
active() { printf '%d' "$(xprop -root -notype _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*\(0x[0-9a-f]*\).*/\1/p')"; }
# Main and Zoom: the game's main window and its other window that the window manager stacks.
find_windows() {
    kill -0 "$game" 2>/dev/null || fail "the game ended: $(cat "$work/game.log")"
    main=$(xdotool search --onlyvisible --name "^Jeu du Garvo\$" 2>/dev/null | head -n 1)
    [ -n "$main" ] || return 1
    zoom=
    for id in $(stacking); do
        [ "$id" != "$main" ] && xdotool search --pid "$game" 2>/dev/null | grep -qx "$id" && zoom=$id
    done
    [ -n "$zoom" ]
}
main_active() { find_windows && [ "$(active)" = "$main" ]; }
# The place of Window in the stacking order, from the bottom.
level() { stacking | grep -nx "$1" | cut -d: -f1; }
zoom_above_main() {
    [ "$(level "$zoom")" -gt "$(level "$main")" ] \
        || fail "$1: the zoom window is below the main window (stacking: $(stacking | tr '\n' ' '), main $main, zoom $zoom)"
}

wait_for 120 main_active || fail "the main window never had the focus: $(cat "$work/game.log")"
geometry=$(xdotool getwindowgeometry "$main")
echo "$geometry" | grep -q "Geometry: 800x600" || fail "the main window does not cover the screen: $geometry"
zoom_above_main "at start"

# The player clicks the zoom window, then plays on in the main window.
xdotool windowactivate --sync "$zoom" 2>/dev/null || true
xdotool windowactivate --sync "$main" 2>/dev/null || true
wait_for 30 main_active || fail "the main window did not take the focus back"
zoom_above_main "back in the main window"
echo "the zoom window stays above the full-screen game"
