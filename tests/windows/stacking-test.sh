#!/bin/sh
# The game on a screen exactly its size, under a window manager that follows the desktop
# standards (openbox), beside a desktop panel: the main window covers the screen above the
# panel, and the zoom window, which stays on top of all windows, is stacked above it while the
# main window has the focus, as it is all through play; while the zoom window or a message box
# has the focus, the main window stays above the panel, under them; and so again when the player
# comes back.
#   stacking-test.sh BUILD_FOLDER DOCK_PANEL
set -eu
build=$(cd "$1" && pwd)
dock_panel=$2
tests=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
xvfb= wm= panel_process= game=
cleanup() {
    for process in $game $panel_process $wm $xvfb; do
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

"$dock_panel" 40 > "$work/panel.log" 2>&1 &
panel_process=$!
panel_shown() {
    kill -0 "$panel_process" 2>/dev/null || { wait "$panel_process" || fail "the panel ended ($?): $(cat "$work/panel.log")"; }
    panel=$(xdotool search --onlyvisible --name "^panel\$" 2>/dev/null | head -n 1) && [ -n "$panel" ]
}
wait_for 60 panel_shown || fail "no panel: $(xdotool search --name "^panel\$" 2>&1) $(cat "$work/panel.log")"

# A desktop that cannot open the help file: the game says so in a message box.
mkdir "$work/opener"
printf '#!/bin/sh\nexit 1\n' > "$work/opener/xdg-open"
chmod +x "$work/opener/xdg-open"

PATH="$work/opener:$PATH" LSAN_OPTIONS="suppressions=$tests/install/lsan.supp" "$work/game/garvo" "/d=$work/game/Dictionnaires/Francais.dat" \
    > "$work/game.log" 2>&1 &
game=$!

# The windows the window manager stacks, lowest first, as decimal ids.
stacking() {
    xprop -root -notype _NET_CLIENT_LIST_STACKING 2>/dev/null | tr -c '0-9a-fx\n' ' ' | tr ' ' '\n' \
        | grep '^0x' | while read -r id; do printf '%d\n' "$id"; done
}
active() { printf '%d' "$(xprop -root -notype _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*\(0x[0-9a-f]*\).*/\1/p')"; }
# The game's windows that the window manager stacks.
game_windows() {
    ours=$(xdotool search --pid "$game" 2>/dev/null)
    for id in $(stacking); do
        echo "$ours" | grep -qx "$id" && echo "$id"
    done
}
# Main and Zoom: the game's main window and, at start, its one other window.
find_windows() {
    kill -0 "$game" 2>/dev/null || fail "the game ended: $(cat "$work/game.log")"
    main=$(xdotool search --onlyvisible --name "^Jeu du Garvo\$" 2>/dev/null | head -n 1)
    [ -n "$main" ] || return 1
    zoom=$(game_windows | grep -vx "$main" | tail -n 1)
    [ -n "$zoom" ]
}
main_active() { find_windows && [ "$(active)" = "$main" ]; }
is_active() { kill -0 "$game" 2>/dev/null && [ "$(active)" = "$1" ]; }
# Box: the game's window that has the focus, when it is neither the main nor the zoom window.
box_active() {
    box=$(active)
    [ "$box" != "$main" ] && [ "$box" != "$zoom" ] && game_windows | grep -qx "$box"
}
# The place of Window in the stacking order, from the bottom.
level() { stacking | grep -nx "$1" | cut -d: -f1; }
# Fails, naming When, unless the windows are stacked panel, main window, then the zoom window
# and Window, if given, from the bottom (others may lie between).
check_stacking() {
    order="stacking $(stacking | tr '\n' ' '), panel $panel, main $main, zoom $zoom ${2:+box $2}"
    [ "$(level "$main")" -gt "$(level "$panel")" ] || fail "$1: the panel is over the main window ($order)"
    [ "$(level "$zoom")" -gt "$(level "$main")" ] || fail "$1: the zoom window is below the main window ($order)"
    [ -z "${2:-}" ] || [ "$(level "$2")" -gt "$(level "$main")" ] || fail "$1: the box is below the main window ($order)"
}

wait_for 120 main_active || fail "the main window never had the focus: $(cat "$work/game.log")"
geometry=$(xdotool getwindowgeometry "$main")
echo "$geometry" | grep -q "Geometry: 800x600" || fail "the main window does not cover the screen: $geometry"
check_stacking "at start"

# The player clicks the zoom window, then plays on in the main window.
xdotool windowactivate "$zoom" 2>/dev/null || true
wait_for 30 is_active "$zoom" || fail "the zoom window did not take the focus"
check_stacking "in the zoom window"
xdotool windowactivate "$main" 2>/dev/null || true
wait_for 30 is_active "$main" || fail "the main window did not take the focus back"
check_stacking "back in the main window"

# Help (F1) that the desktop cannot open: the box that says so has the focus.
xdotool key F1
wait_for 60 box_active || fail "no box said that the help could not be opened: $(cat "$work/game.log")"
check_stacking "in a message box" "$box"
xdotool key Escape
wait_for 30 is_active "$main" || fail "the main window did not take the focus back from the box"
check_stacking "back from the box"
echo "the full-screen game stays above the panel and keeps its own windows above it"
