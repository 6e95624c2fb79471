#!/usr/bin/env bash
# The Windows installer under wine, as a user and an administrator use it:
#   - installed silently for the current user: the program, its archiver and
#     the licences under the user's local programs folder; every registry
#     value (the .qzm type, its menu, Explorer's verbs, the uninstall entry)
#     under HKEY_CURRENT_USER and none under HKEY_LOCAL_MACHINE; the Start
#     menu's shortcut starting in the user's documents and the Send To one;
#     then uninstalled silently: the registry and the files as they were,
#     the keys and the programs folder it had to make removed again; once
#     more beside the user's own files (a programs folder that was there, a
#     run.bat, a file in the installation folder), which are all left;
#   - installed silently for every user (/ALLUSERS): the same under
#     HKEY_LOCAL_MACHINE and the programs folder; a .qzm started through
#     its association (wine start) opens the extract wizard at that
#     archive, which is extracted through it; the List, Test, Extract Here
#     and Extract to Folder verbs, each run by the command line registered
#     for it, open their console and extract where they say, leaving the
#     archive as it was; Compress on a folder and on a file makes the
#     archive beside it through the create wizard; with .qzm taken
#     over by another program, the uninstaller leaves the type to that
#     program and removes all else.
#   tests/windows/installer.sh SETUP LINUX_ARCHIVER
# The Linux archiver makes the archive. Expects ARKVEL_WINE and WINEPREFIX
# set (tools/windows-tests.sh does); uses DISPLAY when set, which needs a
# window manager, or starts a display. Wine reads file types from the
# machine's classes only, so the association is tried with the machine-wide
# installation.
set -euo pipefail

setup=$(realpath "$1")
linux_archiver=$(realpath "$2")
wine=${ARKVEL_WINE:?set ARKVEL_WINE to wine\'s loader}
: "${WINEPREFIX:?set WINEPREFIX}"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The installer's shortcuts and file type would otherwise be copied into
# this machine's own desktop menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=-all

work=$(mktemp -d "${TMPDIR:-/tmp}/arkvel-installer.XXXXXX")
pids=()
virtual_display_pids=()
source "$here/desktop_steps.sh"

headless() { env -u DISPLAY -u WAYLAND_DISPLAY "$wine" "$@"; }
# One server for the test's many short wine commands, not one started for each.
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
"$wineserver" -p 2>/dev/null || true
reg_query() { { headless reg query "$@" 2>/dev/null || true; } | tr -d '\r'; }
win_env() { headless cmd /c echo "%$1%" | tr -d '\r'; }
unix_path() { headless winepath -u "$1" | tr -d '\r'; }

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\ArkvelArchiver'
# The keys the installer writes, below HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE.
our_keys=('Software\Classes\.qzm' 'Software\Classes\Arkvel.qzm' 'Software\Classes\SystemFileAssociations\.qzm'
  'Software\Classes\*\shell\Arkvel.Compress' 'Software\Classes\Directory\shell\Arkvel.Compress' "$uninstall_key")

# An uninstaller left behind by a failed run is run, so that the next run
# starts from a clean prefix.
uninstall_leftovers() {
  local root command
  for root in HKCU HKLM; do
    command=$(reg_query "$root\\$uninstall_key" /v QuietUninstallString |
      sed -n 's/^ *QuietUninstallString *REG_SZ *"\(.*\)" \/S$/\1/p')
    [ -n "$command" ] || continue
    headless "$command" /S >/dev/null 2>&1 || true
    uninstaller_gone() {
      ! pgrep -f 'nsu[^\\]*\.tmp\\Un' >/dev/null && ! headless reg query "$root\\$uninstall_key" >/dev/null 2>&1
    }
    local start=$SECONDS
    until uninstaller_gone || [ $((SECONDS - start)) -ge 60 ]; do sleep 0.2; done
  done
}
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  uninstall_leftovers
  "$wineserver" -k >/dev/null 2>&1 || true
  for pid in "${virtual_display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The keys above the installer's own that it notes as its own when it has to
# make them, deepest first.
shared_keys=('Software\Classes\SystemFileAssociations\.qzm\shell' 'Software\Classes\SystemFileAssociations\.qzm'
  'Software\Classes\SystemFileAssociations' 'Software\Classes\*\shell' 'Software\Classes\*'
  'Software\Classes\Directory\shell' 'Software\Classes\Directory' 'Software\Classes' "${uninstall_key%\\*}")
# Those of them missing below $1 (HKCU or HKLM), one a line.
missing_keys() {
  local key
  for key in "${shared_keys[@]}"; do
    headless reg query "$1\\$key" >/dev/null 2>&1 || echo "$key"
  done
}

# The registry's values under the keys the installer writes, as
# key|name|type|data lines (the size estimate's data left out). Exported
# rather than queried: reg query prints in the console's code page, which
# lacks the menu's "…".
registry_values() {
  local root=$1 key
  for key in "${our_keys[@]}"; do
    rm -f "$work/export.reg"
    headless reg export "$root\\$key" "Z:${work//\//\\}\\export.reg" /y >/dev/null 2>&1 || continue
    iconv -f UTF-16 -t UTF-8 "$work/export.reg" | tr -d '\r'
  done | awk '
    /^\[/ { key = substr($0, 2, length($0) - 2); next }
    /^[@"]/ {
      if (substr($0, 1, 1) == "@") { name = "(Default)"; rest = substr($0, 3) }
      else {
        i = index($0, "\"="); name = substr($0, 2, i - 2); rest = substr($0, i + 2)
        gsub(/\\\\/, "\\", name)
      }
      if (rest ~ /^dword:/) { type = "REG_DWORD"; data = substr(rest, 7) }
      else {
        type = "REG_SZ"
        data = substr(rest, 2, length(rest) - 2)
        gsub(/\\\\/, "\001", data); gsub(/\\"/, "\"", data); gsub(/\001/, "\\", data)
      }
      if (name == "EstimatedSize") data = "*"
      print key "|" name "|" type "|" data
    }' | LC_ALL=C sort
}

# What the installer must have written: $1 the root's full name, $2 the
# installation folder, $3 the Send To shortcut (Windows paths), $4 the keys
# it had to make (missing_keys), $5 the topmost folder it had to make.
expected_values() {
  local c="$1\\Software\\Classes" exe="$2\\arkvel.exe"
  local verb key
  [ -z "$5" ] || echo "$1\\$uninstall_key|CreatedFolder|REG_SZ|$5"
  while IFS= read -r key; do
    [ -z "$key" ] || echo "$1\\$uninstall_key\\CreatedKeys|$key|REG_DWORD|00000001"
  done <<<"$4"
  cat <<EOF
$c\\.qzm|(Default)|REG_SZ|Arkvel.qzm
$c\\.qzm|Content Type|REG_SZ|application/x-qzm
$c\\.qzm|PerceivedType|REG_SZ|compressed
$c\\.qzm\\OpenWithProgids|Arkvel.qzm|REG_SZ|
$c\\Arkvel.qzm|(Default)|REG_SZ|Arkvel archive
$c\\Arkvel.qzm\\DefaultIcon|(Default)|REG_SZ|$exe,0
$c\\Arkvel.qzm\\shell|(Default)|REG_SZ|open
$1\\$uninstall_key|DisplayName|REG_SZ|Arkvel Archiver
$1\\$uninstall_key|DisplayVersion|REG_SZ|$version
$1\\$uninstall_key|DisplayIcon|REG_SZ|$exe,0
$1\\$uninstall_key|InstallLocation|REG_SZ|$2
$1\\$uninstall_key|UninstallString|REG_SZ|"$2\\uninstall.exe"
$1\\$uninstall_key|QuietUninstallString|REG_SZ|"$2\\uninstall.exe" /S
$1\\$uninstall_key|SendToShortcut|REG_SZ|$3
$1\\$uninstall_key|NoModify|REG_DWORD|00000001
$1\\$uninstall_key|NoRepair|REG_DWORD|00000001
$1\\$uninstall_key|EstimatedSize|REG_DWORD|*
$c\\*\\shell\\Arkvel.Compress|MultiSelectModel|REG_SZ|Single
$c\\Directory\\shell\\Arkvel.Compress|MultiSelectModel|REG_SZ|Single
EOF
  while IFS='|' read -r verb label arguments; do
    echo "$verb|(Default)|REG_SZ|$label"
    echo "$verb|Icon|REG_SZ|$exe,0"
    echo "$verb\\command|(Default)|REG_SZ|\"$exe\" $arguments"
  done <<EOF
$c\\Arkvel.qzm\\shell\\open|&Open|"%1"
$c\\Arkvel.qzm\\shell\\list|&List Archive|--list "%1"
$c\\Arkvel.qzm\\shell\\test|&Test Archive|--test "%1"
$c\\SystemFileAssociations\\.qzm\\shell\\Arkvel.ExtractHere|Extract &Here|--extract-here "%1"
$c\\SystemFileAssociations\\.qzm\\shell\\Arkvel.ExtractToFolder|Extract to &Folder|--extract-to-folder "%1"
$c\\*\\shell\\Arkvel.Compress|Compress with Arkvel…|--compress "%1"
$c\\Directory\\shell\\Arkvel.Compress|Compress with Arkvel…|--compress "%1"
EOF
}

# The state an uninstaller must restore: the classes and uninstall entries
# of both roots, and every file outside Windows' own folder and the
# temporary folders.
snapshot() {
  local key
  for key in 'HKCU\Software\Classes' 'HKLM\Software\Classes' "HKCU\\${uninstall_key%\\*}" \
    "HKLM\\${uninstall_key%\\*}"; do
    echo "== $key"
    reg_query "$key" /s
  done
  echo "== files"
  (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print | LC_ALL=C sort)
}

# One silent installation: $1 the mode's options.
install() {
  headless "$setup" /S "$@" >"$work/setup.log" 2>&1 || fail "the setup ended with status $? ($(cat "$work/setup.log"))"
}

# The uninstaller, started by the command line its entry names, copies
# itself away and runs from there; waits for that copy to end.
uninstall() {
  local root=$1 command
  command=$(reg_query "$root\\$uninstall_key" /v QuietUninstallString |
    sed -n 's/^ *QuietUninstallString *REG_SZ *"\(.*\)" \/S$/\1/p')
  [ -n "$command" ] || fail "no QuietUninstallString under $root"
  headless "$command" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller ended with status $?"
  uninstaller_ended() { ! pgrep -f 'nsu[^\\]*\.tmp\\Un' >/dev/null; }
  wait_for "the uninstaller to end" 120 uninstaller_ended
}

shortcut_is() {
  local link=$1 target=$2 arguments=$3 working_dir=$4
  [ -f "$link" ] || fail "no shortcut $link"
  local expected
  expected=$(printf 'target=%s\narguments=%s\nworking_dir=%s' "$target" "$arguments" "$working_dir")
  [ "$(python3 "$here/shortcut_fields.py" "$link")" = "$expected" ] ||
    fail "the shortcut $(basename "$link") holds $(python3 "$here/shortcut_fields.py" "$link" | paste -sd ' '), not $(echo "$expected" | paste -sd ' ')"
}

installed_files_are() {
  local folder=$1
  for file in arkvel.exe qzm0969.exe uninstall.exe licenses/qt licenses/mingw-w64-runtime; do
    [ -e "$folder/$file" ] || fail "no $file in $folder"
  done
  [ ! -e "$folder/README.txt" ] || fail "the zip's README.txt, which tells how to unpack, was installed"
}

version=$(basename "$setup" | sed -n 's/^arkvel-\(.*\)-setup\.exe$/\1/p')
[ -n "$version" ] || fail "$setup is not named arkvel-<version>-setup.exe"

step="checking the prefix"
uninstall_leftovers
snapshot >"$work/before"
documents=$(win_env USERPROFILE)\\Documents
local_programs=$(win_env LOCALAPPDATA)\\Programs
appdata=$(win_env APPDATA)
sendto="$appdata\\Microsoft\\Windows\\SendTo\\Compress with Arkvel.lnk"

step="installing for the current user"
made_keys=$(missing_keys HKCU)
made_folder=
[ -d "$(unix_path "$local_programs")" ] || made_folder=$local_programs
install
folder="$local_programs\\Arkvel Archiver"
installed_files_are "$(unix_path "$folder")"
ok "installed for the current user under $folder"
diff <(expected_values HKEY_CURRENT_USER "$folder" "$sendto" "$made_keys" "$made_folder" | LC_ALL=C sort) \
  <(registry_values HKCU) >&2 || fail "the registry under HKEY_CURRENT_USER differs from the expected (< expected, > found)"
[ -z "$(registry_values HKLM)" ] || fail "a per-user installation wrote under HKEY_LOCAL_MACHINE: $(registry_values HKLM)"
ok "every value under HKEY_CURRENT_USER as expected, none under HKEY_LOCAL_MACHINE"
shortcut_is "$(unix_path "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Arkvel Archiver.lnk")" \
  "$folder\\arkvel.exe" "" "$documents"
shortcut_is "$(unix_path "$sendto")" "$folder\\arkvel.exe" "--compress" "$documents"
ok "the Start menu's shortcut starts in the documents, Send To compresses"

step="uninstalling for the current user"
uninstall HKCU
snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the uninstaller left the registry or the files changed (< before, > after)"
ok "uninstalled: no key, file or shortcut left"

# The user's own: an empty programs folder that was there before, a run.bat
# in the documents, a file put into the installation folder. The installer
# notes no folder as its own, and the uninstaller leaves all three.
step="installing for the current user beside the user's own files"
programs_unix=$(unix_path "$local_programs")
documents_unix=$(unix_path "$documents")
[ ! -e "$programs_unix" ] || fail "$programs_unix is there before the test makes it"
mkdir -p "$programs_unix" "$documents_unix"
printf 'echo the user'"'"'s own\r\n' >"$documents_unix/run.bat"
cp "$documents_unix/run.bat" "$work/own-run.bat"
snapshot >"$work/before-own"
install
folder="$local_programs\\Arkvel Archiver"
folder_unix=$(unix_path "$folder")
installed_files_are "$folder_unix"
! registry_values HKCU | grep -F '|CreatedFolder|' >&2 || fail "the installer noted a folder that was there as its own"
printf 'notes\n' >"$folder_unix/notes.txt"
uninstall HKCU
[ -f "$folder_unix/notes.txt" ] || fail "the uninstaller removed the user's notes.txt from the installation folder"
rm "$folder_unix/notes.txt"
rmdir "$folder_unix" || fail "the uninstaller left more than the user's file in $folder_unix: $(ls -A "$folder_unix")"
cmp -s "$work/own-run.bat" "$documents_unix/run.bat" || fail "the user's run.bat in the documents changed"
snapshot >"$work/after"
diff "$work/before-own" "$work/after" >&2 ||
  fail "the uninstaller left the registry or the files changed (< before, > after)"
rm "$documents_unix/run.bat"
rmdir "$programs_unix"
ok "uninstalled beside the user's own files: the programs folder it found, run.bat and notes.txt left"

step="installing for every user"
made_keys=$(missing_keys HKLM)
install /ALLUSERS
folder="$(win_env ProgramW6432)\\Arkvel Archiver"
installed_files_are "$(unix_path "$folder")"
diff <(expected_values HKEY_LOCAL_MACHINE "$folder" "$sendto" "$made_keys" "" | LC_ALL=C sort) \
  <(registry_values HKLM) >&2 || fail "the registry under HKEY_LOCAL_MACHINE differs from the expected (< expected, > found)"
[ -z "$(registry_values HKCU)" ] || fail "a machine-wide installation wrote under HKEY_CURRENT_USER: $(registry_values HKCU)"
shortcut_is "$(unix_path "$(win_env ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs\\Arkvel Archiver.lnk")" \
  "$folder\\arkvel.exe" "" '%USERPROFILE%\Documents'
shortcut_is "$(unix_path "$sendto")" "$folder\\arkvel.exe" "--compress" '%USERPROFILE%\Documents'
ok "installed for every user under $folder, every value under HKEY_LOCAL_MACHINE"

step="opening an archive through its type"
home="$work/home"
mkdir -p "$home" "$work/source/data/sub"
printf 'first file\n' >"$work/source/data/a.txt"
printf 'second file\n' >"$work/source/data/sub/b.txt"
"$linux_archiver" C -M1 -R "$home/photos" "$work/source/data" >"$work/archiver.log" 2>&1 ||
  fail "the Linux archiver made no archive: $(cat "$work/archiver.log")"
if [ -z "${DISPLAY:-}" ]; then
  source "$here/virtual_display.sh"
  start_virtual_display
fi
program_runs() { pgrep -f 'Program Files.*arkvel\.exe' >/dev/null; }
archiver_runs() { pgrep -f 'Program Files.*qzm0969\.exe' >/dev/null; }
archiver_ended() { ! archiver_runs; }
# The archiver can start and end between two looks at the processes, so its
# start is seen by what it does: it has read the archive once the access
# time set back here has moved (the program itself judges an archive by
# its name alone).
set_unread() { touch -a -d '2000-01-01 00:00 UTC' "$1"; }
was_read() { [ "$(stat -c %X "$1")" -gt 946684800 ]; }
# In the background: start.exe waits on a message when it cannot open
# the file.
(cd "$home" && exec "$wine" start /unix "$home/photos.qzm") >"$work/start.log" 2>&1 &
pids+=($!)
wait_for "the extract wizard" 90 shown "^Open Archive\$"
program_runs || fail "the window is not the installed program's"
activate "^Open Archive\$"
wait_active "Open Archive"
key alt+n
wait_active "Extract to?"
set_unread "$home/photos.qzm"
key alt+a alt+f alt+e
wait_for "the console" 60 shown "Extract photos\\.qzm\$"
wait_for "the archiver to read the archive" 60 was_read "$home/photos.qzm"
wait_for "the archiver to end" 120 archiver_ended
activate "Extract photos\\.qzm\$"
key space
wait_for "the console to close" 30 gone "Extract photos\\.qzm\$"
diff -r "$work/source/data" "$home/data" >&2 || fail "the archive opened through its type was not extracted whole"
ok "wine start photos.qzm opened the extract wizard at it, and it was extracted"
program_ended() { ! program_runs; }
main_shown_or_ended() { shown "^Arkvel Archiver\$" || program_ended; }
close_program() {
  wait_for "the main window, or the program to end" 30 main_shown_or_ended
  if program_runs; then
    activate "^Arkvel Archiver\$"
    wait_active "Arkvel Archiver"
    key alt+F4
  fi
  wait_for "the program to end" 30 program_ended
  [ ! -e "$home/run.bat" ] || fail "the program left its run.bat in $home"
}
close_program
rm -rf "$home/data"

# Starts the command line the registry holds for the verb KEY (below the
# machine's classes) on the Unix path $2, in $home, as Explorer would;
# sets $arguments to the arguments it was given.
start_verb() {
  local key=$1 target_win="Z:${2//\//\\}" command program word words
  command=$(registry_values HKLM | grep -F "HKEY_LOCAL_MACHINE\\Software\\Classes\\$key\\command|(Default)|REG_SZ|" |
    cut -d'|' -f4-)
  [ -n "$command" ] || fail "no command for $key"
  # "program" arguments, none of them with a blank here.
  program=${command#\"}
  program=${program%%\"*}
  read -r -a words <<<"${command#\""$program"\"}"
  arguments=()
  for word in "${words[@]}"; do
    word=${word//%1/$target_win}
    word=${word#\"}
    arguments+=("${word%\"}")
  done
  (cd "$home" && exec "$wine" "$program" "${arguments[@]}") >>"$work/verbs.log" 2>&1 &
  pids+=($!)
}

# Explorer's verbs on the archive: the console each opens, and where the
# archive's files land; the archive itself stays as it was.
step="running the verbs"
cp "$home/photos.qzm" "$work/photos-copy.qzm"
while IFS='|' read -r key title landed; do
  set_unread "$home/photos.qzm"
  start_verb "$key" "$home/photos.qzm"
  wait_for "the console of $key" 60 shown "$title"
  wait_for "the archiver to read the archive" 60 was_read "$home/photos.qzm"
  wait_for "the archiver to end" 120 archiver_ended
  activate "$title"
  key space
  wait_for "the console to close" 30 gone "$title"
  # Without a window of its own, the program ends with its console.
  wait_for "the program to end by itself" 30 program_ended
  [ ! -e "$home/run.bat" ] || fail "$key left its run.bat in $home"
  if [ -n "$landed" ]; then
    diff -r "$work/source/data" "$home/$landed" >&2 || fail "$key did not extract the archive into $landed"
    rm -rf "${home:?}/${landed%%/*}"
  fi
  ok "$key: ${arguments[*]}"
done <<'VERBS'
Arkvel.qzm\shell\list|List photos\.qzm$|
Arkvel.qzm\shell\test|Test photos\.qzm$|
SystemFileAssociations\.qzm\shell\Arkvel.ExtractHere|Extract photos\.qzm$|data
SystemFileAssociations\.qzm\shell\Arkvel.ExtractToFolder|Extract photos\.qzm$|photos/data
VERBS
cmp -s "$work/photos-copy.qzm" "$home/photos.qzm" || fail "the verbs changed the archive they were run on"

# Compress on a folder (its subfolders included in the source step) and on
# a file: the create wizard opens with it as its source and the archive's
# name after it, and the archive made beside it holds it whole.
step="compressing through the verbs"
mkdir -p "$home/docs/sub"
printf 'a document\n' >"$home/docs/letter.txt"
printf 'another\n' >"$home/docs/sub/note.txt"
printf 'loose file\n' >"$home/loose.txt"
while IFS='|' read -r key source name keys; do
  start_verb "$key" "$home/$source"
  wait_for "the create wizard of $key" 90 shown "^Create Archive\$"
  activate "^Create Archive\$"
  wait_active "Create Archive"
  key alt+n
  wait_active "Select source"
  read -r -a keys <<<"$keys"
  key "${keys[@]}"
  wait_for "the console of $key" 60 shown "Create $name\\.qzm\$"
  wait_for "the archiver to make $name.qzm" 60 test -e "$home/$name.qzm"
  wait_for "the archiver to end" 120 archiver_ended
  activate "Create $name\\.qzm\$"
  key space
  wait_for "the console to close" 30 gone "Create $name\\.qzm\$"
  close_program
  [ -f "$home/$name.qzm" ] || fail "$key made no $name.qzm beside $source"
  rm -rf "$work/unpacked"
  "$linux_archiver" X -pn "$home/$name.qzm" "-t$work/unpacked" >"$work/archiver.log" 2>&1 ||
    fail "the Linux archiver could not extract $name.qzm: $(cat "$work/archiver.log")"
  if [ -d "$home/$source" ]; then
    diff -r "$home/$source" "$work/unpacked/$source" >&2 || fail "$name.qzm does not hold $source whole"
  else
    diff "$home/$source" "$work/unpacked/$source" >&2 || fail "$name.qzm does not hold $source"
  fi
  rm -f "$home/$name.qzm"
  ok "$key: ${arguments[*]} made $name.qzm"
done <<'VERBS'
Directory\shell\Arkvel.Compress|docs|docs|alt+s alt+c
*\shell\Arkvel.Compress|loose.txt|loose|alt+c
VERBS

step="uninstalling for every user, .qzm taken over"
headless reg add 'HKLM\Software\Classes\.qzm' /ve /d Other.qzm /f >/dev/null
uninstall HKLM
[ "$(registry_values HKLM)" = "HKEY_LOCAL_MACHINE\\Software\\Classes\\.qzm|(Default)|REG_SZ|Other.qzm
HKEY_LOCAL_MACHINE\\Software\\Classes\\.qzm|Content Type|REG_SZ|application/x-qzm
HKEY_LOCAL_MACHINE\\Software\\Classes\\.qzm|PerceivedType|REG_SZ|compressed" ] ||
  fail "the uninstaller did not leave .qzm to the program that took it, or left more: $(registry_values HKLM)"
headless reg delete 'HKLM\Software\Classes\.qzm' /f >/dev/null
snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the uninstaller left the registry or the files changed (< before, > after)"
ok "uninstalled for every user: .qzm left to the program it points to, nothing else left"
echo "$passed passed, 0 failed"
