# The actions every file manager's menu offers, one row each:
#   id | the program's option | what it is offered on (archive: a .qzm;
#   any: files and folders) | label | label for one archive, where the
#   menu can name it ({name}: the archive's name without extension) |
#   the thunar-archive-plugin action it answers, if any
# generate.cmake makes each file manager's files from these rows; the
# menus test checks that every option is one the program knows.
set(ARKVEL_MENU_ACTIONS
  "extract-here|--extract-here|archive|Extract Here||extract-here"
  "extract-to-folder|--extract-to-folder|archive|Extract to Folder|Extract to \"{name}/\"|"
  "list|--list|archive|List Archive||"
  "test|--test|archive|Test Archive||"
  "compress|--compress|any|Compress with Arkvel…||create")
