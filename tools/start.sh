#!/usr/bin/env bash
# Installs what is missing, builds the program with its console layer and
# the bundled archiver into build/bin, and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/deps.sh"
source "$root/tools/build-settings.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target arkvel arkvel-console archiver
exec "$root/build/bin/arkvel"
