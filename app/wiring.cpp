/*
 * Connects the main window's requests to the wizards and turns a read PathRequest into the
 * matching wizard. Dropped paths, like command-line ones, go through ReadPathsWaiting. It reads
 * them in the background, waits quietly first, then in a dialog that can be called off. OpenPaths
 * and CompressPaths choose a wizard by the request's kind and show a refusal's problem.
 * WhenOnScreen delays a call until the window is first exposed.
 */
#include "app/wiring.h"

#include "create/create_wizard.h"
#include "extract/extract_wizard.h"

#include "ui/app_context.h"
#include "ui/main_window.h"
#include "ui/path_request.h"

#include "chooser/wait_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace arkvel::app {
namespace {

// The context this file's texts are translated in.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(arkvel::app::Wiring)
};

} // namespace

void ConnectActions(ui::frmHaupt& window, ui::AppContext& context) {
    // Each connection uses the window as context, so it ends when the window is destroyed.
    QObject::connect(&window, &ui::frmHaupt::createRequested, &window,
                     [&context] { create::StartCreateWizard(context); });
    QObject::connect(&window, &ui::frmHaupt::extractRequested, &window,
                     [&context] { extract::StartExtractWizard(context); });
    QObject::connect(&window, &ui::frmHaupt::listRequested, &window, [&context] { extract::ShowListDialog(context); });
    QObject::connect(&window, &ui::frmHaupt::pathsDropped, &window,
                     [&context, &window](const QList<ui::GivenPath>& paths) {
                         // A drop runs the same read as the command line, and a called-off wait
                         // opens nothing.
                         if (const auto request = ReadPathsWaiting(&window, paths, ui::CurrentFolderPath()))
                             OpenPaths(context, *request);
                     });
}

void OpenPaths(ui::AppContext& context, const ui::PathRequest& request) {
    using Kind = ui::PathRequest::Kind;
    switch (request.kind) {
        case Kind::Archive:
            // An archive opens the extract wizard at its first name.
            return extract::StartExtractWizard(context, request.folder, request.names.value(0));
        case Kind::SourceFolder:
            return create::StartCreateWizard(context, create::SourcePreset{true, request.folder, {}});
        case Kind::SourceFiles:
            return create::StartCreateWizard(context, create::SourcePreset{false, request.folder, request.names});
        case Kind::Refused:
            return context.showInfo(request.problem);
    }
}

void CompressPaths(ui::AppContext& context, const ui::PathRequest& request) {
    using Kind = ui::PathRequest::Kind;
    switch (request.kind) {
        // Unlike OpenPaths, an archive here is a file to pack, not one to extract.
        case Kind::Archive:
        case Kind::SourceFiles:
            return create::StartCompressWizard(context, create::SourcePreset{false, request.folder, request.names});
        case Kind::SourceFolder:
            return create::StartCompressWizard(context, create::SourcePreset{true, request.folder, {}});
        case Kind::Refused:
            return context.showInfo(request.problem);
    }
}

void WhenOnScreen(QWidget& window, std::function<void()> then) {
    QWindow* handle = window.windowHandle();
    // Without a native window yet, or with one already exposed, the call is only queued.
    if (!handle || handle->isExposed()) {
        QTimer::singleShot(0, &window, std::move(then));
        return;
    }
    // Watches the window's first exposure, then goes.
    class Watch : public QObject {
    public:
        Watch(QWidget& window, std::function<void()> then)
            : QObject(&window), window_(window), then_(std::move(then)) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed() && then_) {
                // After the exposure is handled: the window paints first.
                QTimer::singleShot(0, &window_, std::move(then_));
                then_ = nullptr;
                // then_ is cleared and the filter removed so a later exposure does not run it
                // again. deleteLater is used because the object is still inside its own filter
                // call.
                watched->removeEventFilter(this);
                deleteLater();
            }
            return false;
        }

    private:
        QWidget& window_;
        std::function<void()> then_;
    };
    // The watch is a child of the window, so it goes with the window if no exposure ever comes.
    handle->installEventFilter(new Watch(window, std::move(then)));
}

std::optional<ui::PathRequest> ReadPathsWaiting(QWidget* over, const QList<ui::GivenPath>& paths,
                                                const ui::GivenPath& base) {
    std::optional<ui::PathRequest> result;
    chooser::Awaited awaited;
    ui::ReadPathsInBackground(paths, base, &awaited, [&result, &awaited](const ui::PathRequest& request) {
        result = request;
        awaited.finish();
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A path that answers within kQuietWaitMs shows only the wait cursor and no dialog.
    chooser::WaitQuietly(awaited, chooser::kQuietWaitMs);
    QApplication::restoreOverrideCursor();
    if (result)
        return result;
    // The dialog names the first path made absolute, or nothing for an empty list.
    const QString first =
        paths.isEmpty()
            ? QString()
            : QDir::toNativeSeparators(QDir::cleanPath(QDir(base.path).absoluteFilePath(paths.front().path)));
    // A false return means the user called the wait off.
    if (!chooser::WaitInDialog(awaited, over, QStringLiteral("frmSuchen"), Text::tr("Looking up"),
                               Text::tr("%1 does not answer yet.\nThe action goes on once it does.").arg(first)))
        return std::nullopt;
    return result;
}

} // namespace arkvel::app
