#include "app/command_line.h"

#include "app/wiring.h"

#include "extract/extract_wizard.h"

#include "ui/app_context.h"
#include "ui/path_request.h"

#include "core/printable.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>

namespace arkvel::app {
namespace {

constexpr auto kProgramVersion = ARKVEL_VERSION;

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QStringList& notText) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Arkvel Archiver: create, extract and list qzm archives with the console archiver "
                       "qzm0969.exe.\n\nWith an archive (*.qzm), opens the extract wizard at it; with a folder or "
                       "files of one folder, opens the create wizard with them as the sources."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the program's version."));
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("Open the list dialog at the archive."));
    const QCommandLineOption test(QStringLiteral("test"),
                                  QStringLiteral("Test the archive with the archiver, in a console window."));
    parser.addOptions({help, version, list, test});
    // A name like "-platform" is one word, refused as an unknown option
    // ("arkvel -- -platform" takes it as a path). Qt's own settings come
    // from the environment only: the application object gets no argument.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addPositionalArgument(QStringLiteral("paths"),
                                 QStringLiteral("An archive, a folder, or files of one folder."),
                                 QStringLiteral("[paths...]"));

    CommandLine result;
    const auto fail = [&result](const QString& text) {
        result.exitStatus = 2;
        result.toStandardError = true;
        result.text = text + QStringLiteral("\nTry 'arkvel --help'.\n");
        return result;
    };
    if (!parser.parse(arguments))
        // A name's control characters are escaped, as in every message:
        // printed raw they would drive the terminal.
        return fail(QString::fromStdString(PrintableName(parser.errorText().toStdString())));
    if (parser.isSet(help)) {
        result.exitStatus = 0;
        // The help names the program as it is called on the search path.
        result.text = parser.helpText().replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                                                QStringLiteral("Usage: arkvel"));
        return result;
    }
    if (parser.isSet(version)) {
        result.exitStatus = 0;
        result.text = QStringLiteral("Arkvel Archiver %1\n").arg(QLatin1String(kProgramVersion));
        return result;
    }
    result.paths = parser.positionalArguments();
    for (const QString& path : result.paths) {
        if (notText.contains(path))
            result.notText.append(path);
    }
    if (parser.isSet(list) && parser.isSet(test))
        return fail(QStringLiteral("--list and --test cannot be given together."));
    if (parser.isSet(list) || parser.isSet(test)) {
        result.action = parser.isSet(list) ? CommandLine::Action::List : CommandLine::Action::Test;
        if (result.paths.size() != 1)
            return fail(QStringLiteral("%1 takes one archive.").arg(parser.isSet(list) ? "--list" : "--test"));
    }
    return result;
}

void OpenFromCommandLine(ui::AppContext& context, const CommandLine& commandLine) {
    if (commandLine.paths.isEmpty())
        return;
    QList<ui::GivenPath> given;
    for (const QString& path : commandLine.paths)
        given.append({path, !commandLine.notText.contains(path)});
    const ui::GivenPath base = ui::CurrentFolderPath();
    const std::optional<ui::PathRequest> read = ReadPathsWaiting(context.forms.owner(), given, base);
    if (!read)
        return;
    const ui::PathRequest& request = *read;
    if (commandLine.action == CommandLine::Action::Open)
        return OpenPaths(context, request);
    if (request.kind == ui::PathRequest::Kind::Refused)
        return context.showInfo(request.problem);
    if (request.kind != ui::PathRequest::Kind::Archive)
        return context.showInfo(QStringLiteral("%1 is no archive (*.qzm).")
                                    .arg(QDir::toNativeSeparators(
                                        QDir::cleanPath(QDir(base.path).absoluteFilePath(commandLine.paths[0])))));
    if (commandLine.action == CommandLine::Action::List)
        extract::ShowListDialog(context, request.folder, request.names.value(0));
    else
        extract::TestArchive(context, request.folder, request.names.value(0));
}

} // namespace arkvel::app
