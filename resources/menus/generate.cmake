# Makes the file managers' menu entries from actions.cmake:
#   cmake -DOUT=<folder> -DPROGRAM=arkvel -P generate.cmake
# Each file lands below OUT in the folder it is installed to below the
# prefix's share/ (or lib/ for Thunar's archive plugin).
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/actions.cmake)
set(mime application/x-qzm)
set(icon arkvel)

set(kde_archive "")
set(kde_archive_ids "")
set(kde_any "")
set(kde_any_ids "")
set(nautilus_rows "")
set(tap_cases "")
file(REMOVE_RECURSE ${OUT})
foreach(row IN LISTS ARKVEL_MENU_ACTIONS)
  string(REPLACE "|" ";" fields "${row}")
  list(LENGTH fields count)
  if(NOT count EQUAL 6)
    message(FATAL_ERROR "actions.cmake: a row needs six fields: ${row}")
  endif()
  list(GET fields 0 id)
  list(GET fields 1 option)
  list(GET fields 2 on)
  list(GET fields 3 label)
  list(GET fields 4 named)
  list(GET fields 5 tap)
  if(on STREQUAL "archive")
    set(mimes "${mime};")
    set(extensions "qzm;")
  elseif(on STREQUAL "any")
    set(mimes "all/all;")
    set(extensions "any;")
  else()
    message(FATAL_ERROR "actions.cmake: ${id} is offered on 'archive' or 'any', not '${on}'")
  endif()
  set(exec "${PROGRAM} ${option} %F")

  # KDE: one service menu per kind of selection, an action per row.
  string(MAKE_C_IDENTIFIER "${id}" kde_id)
  set(entry "\n[Desktop Action ${kde_id}]\nName=${label}\nIcon=${icon}\nExec=${exec}\n")
  if(on STREQUAL "archive")
    string(APPEND kde_archive "${entry}")
    string(APPEND kde_archive_ids "${kde_id};")
  else()
    string(APPEND kde_any "${entry}")
    string(APPEND kde_any_ids "${kde_id};")
  endif()

  # Nemo: a file per action.
  file(WRITE ${OUT}/nemo/actions/arkvel-${id}.nemo_action
    "[Nemo Action]\nActive=true\nName=${label}\nComment=Arkvel Archiver: ${label}\nExec=${exec}\n"
    "Icon-Name=${icon}\nSelection=notnone\nExtensions=${extensions}\n")

  # PCManFM, PCManFM-Qt and Caja: the shared file-manager actions.
  file(WRITE ${OUT}/file-manager/actions/arkvel-${id}.desktop
    "[Desktop Entry]\nType=Action\nName=${label}\nTooltip=Arkvel Archiver: ${label}\nIcon=${icon}\n"
    "Profiles=arkvel;\n\n[X-Action-Profile arkvel]\nName=${label}\nMimeTypes=${mimes}\n"
    "SelectionCount=>0\nExec=${exec}\n")

  # Nautilus: the extension's table.
  string(REPLACE "\"" "\\\"" py_label "${label}")
  string(REPLACE "\"" "\\\"" py_named "${named}")
  string(APPEND nautilus_rows "    (\"${id}\", \"${option}\", \"${on}\", \"${py_label}\", \"${py_named}\"),\n")

  if(NOT tap STREQUAL "")
    string(APPEND tap_cases "${tap})\n\texec ${PROGRAM} ${option} \"$@\"\n\t;;\n")
  endif()
endforeach()

set(kde_head "[Desktop Entry]\nType=Service\nX-KDE-ServiceTypes=KonqPopupMenu/Plugin\n")
file(WRITE ${OUT}/kio/servicemenus/arkvel-archive.desktop
  "${kde_head}MimeType=${mime};\nActions=${kde_archive_ids}\nX-KDE-Submenu=Arkvel Archiver\n${kde_archive}")
file(WRITE ${OUT}/kio/servicemenus/arkvel-files.desktop
  "${kde_head}MimeType=all/all;\nActions=${kde_any_ids}\n${kde_any}")

# Thunar's archive plugin runs this with the action, a folder and the files.
# "Extract To..." asks for a destination: the extract wizard does.
file(WRITE ${OUT}/thunar-archive-plugin/arkvel.tap
  "#!/bin/sh\n# Thunar's archive plugin: arkvel.tap ACTION FOLDER FILE...\naction=$1\nshift\nshift\n"
  "case $action in\n${tap_cases}extract-to)\n\texec ${PROGRAM} \"$1\"\n\t;;\n"
  "*)\n\techo \"arkvel.tap: unsupported action '$action'\" >&2\n\texit 1\n\t;;\nesac\n")

configure_file(${CMAKE_CURRENT_LIST_DIR}/nautilus_extension.py.in ${OUT}/nautilus-python/extensions/arkvel.py @ONLY)
