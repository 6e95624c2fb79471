/*
 * Carries out the console-only actions and picks where the run script may be written.
 * RunWithoutWindow first reads every archive and stops at the first path that is no archive. For
 * extracts it checks each archive's folder. It then sets the current folder and hands one command
 * per archive to context.runCommands. done is posted to the main thread at once on a cancel, a
 * refusal or a failed start; otherwise it is posted when the launcher settles.
 */
#include "app/one_click.h"

#include "app/wiring.h"

#include "ui/app_context.h"
#include "ui/path_request.h"

#include "core/commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <string>
#include <vector>

namespace arkvel::app {
namespace {

// The context this file's texts are translated in.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(arkvel::app::OneClick)
};

// The archives of the command line, each read as one archive; the first
// path that is none gives the refusal. Nothing and no problem when the
// wait for a path that does not answer was called off.
std::vector<ui::PathRequest> ReadArchives(const CommandLine& commandLine, QString& problem) {
    std::vector<ui::PathRequest> archives;
    const ui::GivenPath base = ui::CurrentFolderPath();
    for (const ui::GivenPath& given : GivenPaths(commandLine)) {
        // Each path is read alone with no parent window; a called-off wait drops every archive
        // already read and leaves problem empty.
        std::optional<ui::PathRequest> read = ReadPathsWaiting(nullptr, {given}, base);
        if (!read)
            return {};
        if (read->kind == ui::PathRequest::Kind::Refused) {
            problem = read->problem;
            return {};
        }
        if (read->kind != ui::PathRequest::Kind::Archive) {
            // Names the path made absolute: "notes.txt" given in /home/u is reported as
            // /home/u/notes.txt, in native separators.
            problem = Text::tr("%1 is no archive (*.qzm).")
                          .arg(QDir::toNativeSeparators(QDir::cleanPath(QDir(base.path).absoluteFilePath(given.path))));
            return {};
        }
        archives.push_back(std::move(*read));
    }
    return archives;
}

Command BuildFor(const ui::AppContext& context, CommandLine::Action action, const ui::PathRequest& archive) {
    const std::string folder = archive.folder.toStdString();
    const std::string name = archive.names.value(0).toStdString();
    const std::string path = JoinPath(folder, name, context.separator);
    switch (action) {
        // List takes the folder and the name apart; the other commands take the joined path.
        case CommandLine::Action::List:
            return BuildListCommand(context.appFolder, folder, name, context.separator);
        case CommandLine::Action::Test:
            return BuildTestCommand(context.appFolder, path, context.separator);
        case CommandLine::Action::ExtractHere:
            return BuildOneClickExtractCommand(context.appFolder, path, ExtractPlace::Here, context.separator);
        // Any other action, ExtractToFolder among them, falls through to extracting into a folder
        // named after the archive.
        default:
            break;
    }
    return BuildOneClickExtractCommand(context.appFolder, path, ExtractPlace::FolderNamedAfter, context.separator);
}

void OnMainThread(const std::function<void()>& done) {
    // Queued on the application object, so done never runs inside its caller but later, from the
    // event loop.
    QMetaObject::invokeMethod(QCoreApplication::instance(), done, Qt::QueuedConnection);
}

} // namespace

QString OwnScriptFolder() {
    // The runtime location can be empty; the home folder is the fallback and is not checked.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && FolderTakesRunScript(runtime))
        return QDir::toNativeSeparators(runtime);
    return QDir::toNativeSeparators(QDir::homePath());
}

QString FilesFolder(const ui::PathRequest& request) {
    switch (request.kind) {
        case ui::PathRequest::Kind::Refused:
            return {};
        case ui::PathRequest::Kind::SourceFolder: {
            const QFileInfo folder(QDir::fromNativeSeparators(request.folder));
            // For a whole folder the files lie in its parent, so /home/u/photos gives /home/u; a
            // root, whose file name is empty, gives itself.
            return folder.fileName().isEmpty() ? request.folder : QDir::toNativeSeparators(folder.absolutePath());
        }
        default:
            return request.folder;
    }
}

void EnterFilesFolder(const ui::PathRequest& request) {
    const QString folder = FilesFolder(request);
    if (!folder.isEmpty() && FolderTakesRunScript(folder))
        QDir::setCurrent(folder);
}

void RunWithoutWindow(ui::AppContext& context, const CommandLine& commandLine, const std::function<void()>& done) {
    const auto refuse = [&](const QString& problem) {
        context.showInfo(problem);
        OnMainThread(done);
    };
    QString problem;
    const std::vector<ui::PathRequest> archives = ReadArchives(commandLine, problem);
    // Empty with no problem means the wait was called off, and the program just ends.
    if (archives.empty()) {
        if (problem.isEmpty())
            return OnMainThread(done);
        return refuse(problem);
    }

    // For extracts, every archive's folder is checked before anything runs, so one folder that
    // cannot take the script stops them all.
    const bool extracting = commandLine.action == CommandLine::Action::ExtractHere ||
                            commandLine.action == CommandLine::Action::ExtractToFolder;
    // An extraction goes into each archive's folder, or a new folder there.
    if (extracting)
        for (const ui::PathRequest& archive : archives)
            if (!FolderTakesRunScript(archive.folder))
                return refuse(Text::tr("Nothing is extracted into the folder %1: it is read-only or belongs "
                                       "to another user. Choose another folder with Extract Archive.")
                                  .arg(archive.folder));
    // Stays empty when the script goes beside the first archive; otherwise it tells runCommands
    // where the script went.
    std::string note;
    const QString first = archives.front().folder;
    if (FolderTakesRunScript(first)) {
        QDir::setCurrent(first);
    } else {
        const QString own = OwnScriptFolder();
        QDir::setCurrent(own);
        note = Text::tr("run.bat is kept in %1, since %2 is read-only or belongs to another user")
                   .arg(own, first)
                   .toStdString();
    }
    const bool started = context.runCommands(
        [&] {
            std::vector<Command> commands;
            for (const ui::PathRequest& archive : archives)
                commands.push_back(BuildFor(context, commandLine.action, archive));
            return commands;
        },
        note);
    if (!started)
        return OnMainThread(done);
    // done is copied into the callback, which runs after this function has returned.
    context.launcher.WhenSettled([done] { OnMainThread(done); });
}

} // namespace arkvel::app
