/*
 * Turns the program's arguments into a CommandLine, and carries out its Open and Compress requests
 * once the main window is up. ParseCommandLine registers help, version, the five file-manager
 * actions and the positional paths. It then settles the result in a fixed order: a parse error,
 * help, version, then the paths and the chosen action. Every failure goes through one lambda that
 * gives status 2 on standard error. RunsWithoutWindow picks out the console-only actions;
 * OpenFromCommandLine reads the other requests' paths, enters their folder and opens a wizard.
 */
#include "app/command_line.h"

#include "app/one_click.h"
#include "app/wiring.h"

#include "ui/app_context.h"
#include "ui/path_request.h"

#include "core/printable.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <utility>
#include <vector>

namespace arkvel::app {
namespace {

// The context this file's texts are translated in.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(arkvel::app::CommandLine)
};

// Read through QLatin1String below, so the build must define ARKVEL_VERSION as a narrow character
// string.
constexpr auto kProgramVersion = ARKVEL_VERSION;

} // namespace

// Runs before any application object exists. main runs it again after choosing a language for the
// printed text, so both runs must reach the same exit status.
CommandLine ParseCommandLine(const QStringList& arguments, const QStringList& notText) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        Text::tr("Arkvel Archiver: create, extract and list qzm archives with the console archiver "
                 "qzm0969.exe.\n\nWith an archive (*.qzm), opens the extract wizard at it; with a "
                 "folder or files of one folder, opens the create wizard with them as the sources."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, Text::tr("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     Text::tr("Show the program's version."));
    parser.addOptions({help, version});
    // The actions a file manager's menu offers.
    const std::vector<std::pair<CommandLine::Action, QCommandLineOption>> actions{
        {CommandLine::Action::ExtractHere,
         QCommandLineOption(QStringLiteral("extract-here"),
                            Text::tr("Extract each archive into its own folder, keeping its stored folders."))},
        {CommandLine::Action::ExtractToFolder,
         QCommandLineOption(QStringLiteral("extract-to-folder"),
                            Text::tr("Extract each archive into a new folder beside it named after it "
                                     "(photos.qzm into photos/), keeping its stored folders."))},
        {CommandLine::Action::List,
         QCommandLineOption(QStringLiteral("list"), Text::tr("List each archive in a console window."))},
        {CommandLine::Action::Test,
         QCommandLineOption(QStringLiteral("test"),
                            Text::tr("Test each archive with the archiver, in a console window."))},
        {CommandLine::Action::Compress,
         QCommandLineOption(QStringLiteral("compress"),
                            Text::tr("Open the create wizard with the paths as its sources, the archive "
                                     "beside them named after the first."))},
    };
    for (const auto& [action, option] : actions)
        parser.addOption(option);
    // A name like "-platform" is one word and an unknown option, refused by
    // name; after "--" it is a path. None of the arguments reaches the
    // application object: Qt's own settings come from the environment only.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addPositionalArgument(QStringLiteral("paths"), Text::tr("An archive, a folder, or files of one folder."),
                                 Text::tr("[paths...]"));

    CommandLine result;
    // Each failure sets status 2 and standard error and returns a copy of result, e.g. "--list,
    // --test cannot be given together." followed by the hint line.
    const auto fail = [&result](const QString& text) {
        result.exitStatus = 2;
        result.toStandardError = true;
        result.text = text + QLatin1Char('\n') + Text::tr("Try 'arkvel --help'.") + QLatin1Char('\n');
        return result;
    };
    // Unknown options fail here before help or version are looked at, and so do single-dash words
    // read as one long name.
    if (!parser.parse(arguments))
        // A name's control characters are escaped, as in every message:
        // printed raw they would drive the terminal.
        return fail(QString::fromStdString(PrintableName(parser.errorText().toStdString())));
    if (parser.isSet(help)) {
        result.exitStatus = 0;
        // The help names the program as it is called on the search path: in
        // place of the usage line's program as Qt writes it there, whatever
        // words its translation puts around it.
        const QString shown = QCoreApplication::instance() ? QCoreApplication::arguments().constFirst()
                                                           : QStringLiteral("<executable_name>");
        result.text = parser.helpText();
        // Only an occurrence before the first newline, in the usage line, is replaced, so "Usage:
        // /usr/bin/arkvel [options]" becomes "Usage: arkvel [options]". With no newline, indexOf
        // gives -1 and nothing changes.
        if (const qsizetype at = result.text.indexOf(shown); at >= 0 && at < result.text.indexOf(QLatin1Char('\n')))
            result.text.replace(at, shown.size(), QStringLiteral("arkvel"));
        return result;
    }
    if (parser.isSet(version)) {
        result.exitStatus = 0;
        result.text = QStringLiteral("Arkvel Archiver %1\n").arg(QLatin1String(kProgramVersion));
        return result;
    }
    result.paths = parser.positionalArguments();
    // Keeps non-text marks only for arguments that became paths, matched by the escaped form
    // ProgramArguments produced.
    for (const QString& path : result.paths)
        if (notText.contains(path))
            result.notText.append(path);
    QStringList given;
    for (const auto& [action, option] : actions)
        if (parser.isSet(option)) {
            result.action = action;
            given << QStringLiteral("--") + option.names().constFirst();
        }
    // Names follow the order of the actions list, not of the command line: "--test --list" reports
    // "--list, --test".
    if (given.size() > 1)
        return fail(Text::tr("%1 cannot be given together.").arg(given.join(QStringLiteral(", "))));
    // An action without paths fails, while plain Open with none succeeds and only the window
    // opens.
    if (given.size() == 1 && result.paths.isEmpty())
        return fail(Text::tr("%1 needs at least one path.").arg(given.constFirst()));
    return result;
}

// Marks each path as text unless notText lists it; duplicate paths stay as separate entries.
QList<ui::GivenPath> GivenPaths(const CommandLine& commandLine) {
    QList<ui::GivenPath> given;
    for (const QString& path : commandLine.paths)
        given.append({path, !commandLine.notText.contains(path)});
    return given;
}

// False whenever exitStatus is set, since main has already printed and returned by then; Open and
// Compress need the main window.
bool RunsWithoutWindow(const CommandLine& commandLine) {
    using Action = CommandLine::Action;
    return commandLine.exitStatus == std::nullopt &&
           (commandLine.action == Action::List || commandLine.action == Action::Test ||
            commandLine.action == Action::ExtractHere || commandLine.action == Action::ExtractToFolder);
}

void OpenFromCommandLine(ui::AppContext& context, const CommandLine& commandLine) {
    if (commandLine.paths.isEmpty())
        return;
    const std::optional<ui::PathRequest> read =
        ReadPathsWaiting(context.forms.owner(), GivenPaths(commandLine), ui::CurrentFolderPath());
    if (!read)
        return;
    // Entered before any wizard starts, so the wizard works in the files' folder when that folder
    // can take run.bat.
    EnterFilesFolder(*read);
    if (commandLine.action == CommandLine::Action::Compress)
        return CompressPaths(context, *read);
    OpenPaths(context, *read);
}

} // namespace arkvel::app
