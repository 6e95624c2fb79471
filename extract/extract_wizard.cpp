#include "extract/extract_wizard.h"

#include "extract/extract_to.h"
#include "extract/list_archive.h"
#include "extract/open_archive.h"

#include "ui/app_context.h"
#include "core/commands.h"

#include <QCoreApplication>

namespace arkvel::extract {
namespace {

// The context this file's texts are translated in.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(arkvel::extract::ExtractWizard)
};

// The order of the extract wizard's windows and of the list dialog, each a
// window of its own. The windows only say what the user pressed; this file
// alone decides what follows:
//
//   window           | pressed                  | what follows
//   -----------------+--------------------------+----------------------------------------
//   archive chooser  | Next > (archive chosen)  | the destination step opens over it; the
//                    |                          | chooser is only hidden, so it keeps its
//                    |                          | folder and selection
//   destination step | Extract it! (run)        | the destination step closes
//   list dialog      | List it! (run)           | the list dialog is hidden, keeping its
//                    |                          | folder and selection
//
// The close box closes a window (it starts afresh when it comes again) and
// nothing follows.

void Link(ui::AppContext& context, frmOpen* open);
void Link(ui::AppContext& context, frmXtra* destination);
void Link(ui::AppContext& context, frmLOpen* list);

// The window of that kind, made when it does not exist, its signals
// linked to the order once.
template <class T>
T* Step(ui::AppContext& context) {
    return context.forms.linked<T>([&context](T* form) { Link(context, form); });
}

// Shows the window of that kind, opening over the given window.
template <class T>
T* ShowStep(ui::AppContext& context, const QWidget* over) {
    Step<T>(context);
    return context.forms.show<T>(over);
}

void Link(ui::AppContext& context, frmOpen* open) {
    QObject::connect(open, &frmOpen::nextRequested, open, [&context, open] {
        ShowStep<frmXtra>(context, open);
        context.forms.hide<frmOpen>();
    });
}

void Link(ui::AppContext& context, frmXtra* destination) {
    QObject::connect(destination, &frmXtra::extractionStarted, destination,
                     [&context] { context.forms.close<frmXtra>(); });
}

void Link(ui::AppContext& context, frmLOpen* list) {
    QObject::connect(list, &frmLOpen::listingStarted, list, [&context] { context.forms.hide<frmLOpen>(); });
}

// Shows the window with its lists at the archive, or says why it cannot.
template <class T>
void ShowAt(ui::AppContext& context, const QString& folder, const QString& name) {
    if (!Step<T>(context)->selectArchive(folder, name))
        return context.showInfo(Text::tr("The folder %1 cannot be read.").arg(folder));
    // The archive is what the dialog is about: the focus starts on it.
    ShowStep<T>(context, nullptr)->focusArchive();
}

} // namespace

void StartExtractWizard(ui::AppContext& context) { ShowStep<frmOpen>(context, nullptr); }

void ShowListDialog(ui::AppContext& context) { ShowStep<frmLOpen>(context, nullptr); }

void StartExtractWizard(ui::AppContext& context, const QString& folder, const QString& name) {
    ShowAt<frmOpen>(context, folder, name);
}

void ShowListDialog(ui::AppContext& context, const QString& folder, const QString& name) {
    ShowAt<frmLOpen>(context, folder, name);
}

void TestArchive(ui::AppContext& context, const QString& folder, const QString& name) {
    context.runCommand([&] {
        return BuildTestCommand(context.appFolder,
                                JoinPath(folder.toStdString(), name.toStdString(), context.separator),
                                context.separator);
    });
}

} // namespace arkvel::extract
