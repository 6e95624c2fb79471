# Sourced by the Windows test scripts: starts a virtual X display with a
# window manager and exports DISPLAY; the caller stops them at its end:
#   start_virtual_display
#   trap 'kill "${virtual_display_pids[@]}"' EXIT
# Needs Xvfb, xdpyinfo and openbox (tools/packages.txt).

start_virtual_display() {
  local tries=0 number
  while :; do
    number=$((90 + RANDOM % 400))
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
    tries=$((tries + 1))
    [ "$tries" -lt 50 ] || { echo "virtual display: no free display number" >&2; return 1; }
  done
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  virtual_display_pids=($!)
  export DISPLAY=":$number"
  local start=$SECONDS
  until xdpyinfo >/dev/null 2>&1; do
    if [ $((SECONDS - start)) -ge 20 ] || ! kill -0 "${virtual_display_pids[0]}" 2>/dev/null; then
      echo "virtual display: Xvfb did not start on $DISPLAY" >&2
      return 1
    fi
    sleep 0.1
  done
  openbox >/dev/null 2>&1 &
  virtual_display_pids+=($!)
}
