/*
 * Lists every program window by object name, each paired with a function that opens it. The main
 * window is shown directly; every other form is shown through the context's form registry.
 * ProgramWindowNames reads the same table in the same order.
 */
#include "tests/gui_support/program_windows.h"

#include "create/options_dialog.h"
#include "create/source_step.h"
#include "create/target_step.h"
#include "extract/extract_to.h"
#include "extract/list_archive.h"
#include "extract/open_archive.h"
#include "ui/app_context.h"
#include "ui/info_dialog.h"
#include "ui/main_window.h"

namespace arkvel::testing {

namespace {

template <class T>
QWidget* Show(ui::AppContext& context, ui::frmHaupt&) {
    // The main window parameter is unused here. It is there so that both kinds of opener fit one
    // function type.
    return context.forms.show<T>();
}

QWidget* ShowMain(ui::AppContext&, ui::frmHaupt& main) {
    main.show();
    return &main;
}

} // namespace

const std::vector<ProgramWindow>& ProgramWindows() {
    // The table is built once, on the first call, as a function-local static.
    static const std::vector<ProgramWindow> windows{
        {"frmHaupt", ShowMain},
        {"frmInfo", Show<ui::frmInfo>},
        {"frmZiel", Show<create::frmZiel>},
        {"frmOptionen", Show<create::frmOptionen>},
        {"frmQuell", Show<create::frmQuell>},
        {"frmOpen", Show<extract::frmOpen>},
        {"frmXtra", Show<extract::frmXtra>},
        {"frmLOpen", Show<extract::frmLOpen>},
    };
    return windows;
}

QStringList ProgramWindowNames() {
    QStringList names;
    for (const ProgramWindow& window : ProgramWindows())
        names << window.name;
    return names;
}

} // namespace arkvel::testing
