#!/usr/bin/env bash
# Renders every window of the program on a virtual X display into
# docs/screenshots, the pictures the README shows.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/deps.sh"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target arkvel_screenshots
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$root/build/tools/arkvel_screenshots" "$root/docs/screenshots"
# The main window and the create wizard in each shipped language.
for language in de fr es it pt_BR ru zh_CN ja; do
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$root/build/tools/arkvel_screenshots" --language "$language" "$root/docs/screenshots/$language"
done
