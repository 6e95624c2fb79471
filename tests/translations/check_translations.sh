#!/usr/bin/env bash
# Brings a copy of every shipped .ts file up to date with the sources, as
# the arkvel_lupdate target does, and fails when any text is left without a
# translation (new or changed in the code) or is no longer in the code.
#   check_translations.sh LUPDATE SOURCE_ROOT TS_FOLDER FOLDER...
set -euo pipefail
lupdate=$1 root=$2 ts_folder=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files=()
for ts in "$ts_folder"/arkvel_*.ts; do
  cp "$ts" "$work/"
  files+=("$work/$(basename "$ts")")
done
[ ${#files[@]} -gt 0 ] || { echo "no .ts files in $ts_folder"; exit 1; }
cd "$root"
"$lupdate" -silent -locations none -source-language en -tr-function-alias translate+=Said -I "$root" "$@" -ts "${files[@]}"
status=0
for ts in "${files[@]}"; do
  if grep -n -E 'type="(unfinished|obsolete|vanished)"' "$ts" >"$work/found"; then
    echo "$(basename "$ts"): texts not translated or no longer in the code:"
    # The source text stands a line or two above its translation.
    grep -B3 -E 'type="(unfinished|obsolete|vanished)"' "$ts" | grep '<source>' | sed 's/^ */  /'
    status=1
  fi
done
exit $status
