# Sourced by the Windows test scripts that drive programs on a display: the
# steps' bookkeeping, bounded waits and the keyboard (xdotool). A failure
# names the step ($step), the windows shown and the active one, and ends
# the script.
#   source desktop_steps.sh; step="starting"; ...; ok "what passed"

step="starting"
passed=0
fail() {
  echo "FAILED while $step: $*" >&2
  echo "windows shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sort -u | paste -sd '|')" >&2
  echo "active window: $(xdotool getactivewindow getwindowname 2>/dev/null)" >&2
  echo "$passed passed, 1 failed"
  exit 1
}
ok() {
  passed=$((passed + 1))
  echo "ok: $* (${SECONDS}s)"
}

# Waits up to $2 seconds for a condition given as a command.
wait_for() {
  local what=$1 limit=$2 start=$SECONDS
  shift 2
  until "$@"; do
    [ $((SECONDS - start)) -lt "$limit" ] || fail "waited ${limit}s for $what"
    sleep 0.1
  done
}

active_is() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }
# Waits for the window of that title to be the active one.
wait_active() { wait_for "the window \"$1\" to be active" 30 active_is "$1"; }
key() { xdotool key --clearmodifiers "$@"; }
type_text() { xdotool type --delay 20 "$1"; }
# Empty when no such window is shown, which is no error.
window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true; }
shown() { [ -n "$(window_of "$1")" ]; }
gone() { [ -z "$(window_of "$1")" ]; }
activate() {
  local window
  window=$(window_of "$1")
  [ -n "$window" ] || fail "no window \"$1\""
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
}
