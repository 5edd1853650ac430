#!/usr/bin/env bash
# The game in a real window under a virtual X server, driven with real X input: keys and clicks
# through XTEST (xdotool), the focus moved away and back, and the window closed as a window
# manager's close button would. The game reports its state changes through --state-log, one line
# each ("state Running"), which this script follows.
#
# Usage: windowed_check.sh SLOWSHOT_BINARY
# Exit: 0 every step as expected, 1 a step was not, 77 (ctest's SKIP_RETURN_CODE) a tool is missing.
#
# What works without a window manager (Xvfb has none):
# - Keys: `xdotool key NAME` sends XTEST events to the window holding the X focus, so the game's
#   window is given it first with `xdotool windowfocus --sync` (the focus Xvfb starts with follows
#   the pointer, which SDL does not count as focus).
# - Focus lost and gained: give the X focus to the root window, then back to the game's. SDL waits
#   about 200 ms before it believes a focus change, so the focus stays away a little longer.
#   (`xdotool windowminimize` needs a window manager and does nothing here.)
# - Closing: a WM_DELETE_WINDOW message (close_window.py); `xdotool windowclose` would destroy the
#   window under the game instead.
# - Full screen (F11) cannot be checked here: the key reaches the game, but SDL asks the window
#   manager for it (_NET_WM_STATE), and without one the window keeps its size.
set -euo pipefail

readonly SKIP=77
here=$(cd "$(dirname "$0")" && pwd)
game=${1:?usage: windowed_check.sh SLOWSHOT_BINARY}

skip() {
    echo "SKIP: $*"
    exit $SKIP
}
for tool in xvfb-run xdotool python3; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/install-deps installs xvfb and xdotool)"
done

# A fresh virtual X server of our own, whatever display the caller has.
if [ -z "${SLOWSHOT_IN_XVFB:-}" ]; then
    SLOWSHOT_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi

# The scenario: one step a line, "action|state expected after it|part it waits for". A step whose
# part is not in the game yet is reported as pending and skipped; SLOWSHOT_WINDOWED_ENABLE (a list,
# e.g. "popups") turns such steps on, and a step's part is cleared once that part is in the game.
# Actions: "key NAME" (an X key name), "click X Y" (window pixels), "focus-away-and-back".
steps=(
    "key space|Running|"            # the tap key starts the run
    "key Escape|Pause|"             # the back key pauses: the back key's table opens PopupPause
    "key Escape|Running|"           # and closes it again
    "focus-away-and-back|Pause|"    # coming back to a running game pauses it and shows the pause
    "click 600 365|Running|"        # the pause popup's resume button (btnResume at 960x540)
    "key Escape|Pause|"             # paused again
    "click 360 365|Start|"          # home (btnHome): the level starts again from the menu
)
enabled=" ${SLOWSHOT_WINDOWED_ENABLE:-} "

work=$(mktemp -d)
log="$work/states.log"
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- state log"
    cat "$log" 2>/dev/null || true
    echo "--- the game's stderr (last lines)"
    tail -n 20 "$work/game.err" 2>/dev/null || true
    exit 1
}

# The leak check is off for this run only: at exit it reports the X11 and D-Bus libraries SDL
# loads and unloads itself, which it cannot even name. The game's own code is leak-checked by
# every other test, the window backend's under SDL's dummy driver.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$game" --data-dir "$work/data" --state-log "$log" >"$work/game.out" 2>"$work/game.err" &
pid=$!

window=$(timeout 60 xdotool search --sync --name '^Slowshot$' | head -n 1) || true
[ -n "$window" ] || fail "no window named Slowshot appeared"

lines() { if [ -f "$log" ]; then wc -l <"$log"; else echo 0; fi; }
last_state() { tail -n 1 "$log" 2>/dev/null | sed 's/^state //'; }

# Waits until the log has more than `$1` lines and its last names state `$2`.
wait_for_state() {
    local before=$1 want=$2 tries
    for tries in $(seq 1 150); do
        if [ "$(lines)" -gt "$before" ] && [ "$(last_state)" = "$want" ]; then return 0; fi
        kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for state $want"
        sleep 0.2
    done
    return 1
}

wait_for_state 0 Start || fail "the game never reached state Start"
xdotool windowfocus --sync "$window"
sleep 2  # the menu fades in; a tap before it is over does not start the run

for step in "${steps[@]}"; do
    IFS='|' read -r action want needs <<<"$step"
    if [ -n "$needs" ] && [[ "$enabled" != *" $needs "* ]]; then
        echo "pending (needs $needs): $action -> state $want"
        continue
    fi
    before=$(lines)
    case "$action" in
        key\ *) xdotool key "${action#key }" ;;
        click\ *)
            read -r x y <<<"${action#click }"
            sleep 0.6  # the popup's opening clip
            xdotool mousemove --window "$window" "$x" "$y" click 1
            ;;
        focus-away-and-back)
            root=$(xdotool search --maxdepth 0 --name '' | head -n 1)
            xdotool windowfocus "$root"
            sleep 0.6
            xdotool windowfocus --sync "$window"
            ;;
        *) fail "unknown action '$action' in the scenario" ;;
    esac
    wait_for_state "$before" "$want" || fail "$action: expected state $want, the game is in $(last_state)"
    echo "ok: $action -> state $want"
done

# From the menu the back key offers to quit; its quit button (btnQuit at 960x540) ends the game.
sleep 1.5  # the new scene's fade-in, before the back key counts
xdotool key Escape
sleep 0.8
xdotool mousemove --window "$window" 360 365 click 1
code=0
for tries in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the game did not end from the quit popup"
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || fail "the game ended with exit code $code from the quit popup"
echo "ok: quit popup -> exit code 0"
