#include "app/command_line.h"

#include "app/wiring.h"

#include "extract/extract_wizard.h"

#include "ui/app_context.h"
#include "ui/path_request.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace arkvel::app {
namespace {

// The context this file's texts are translated in.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(arkvel::app::CommandLine)
};

constexpr auto kProgramVersion = ARKVEL_VERSION;

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        Text::tr("Arkvel Archiver: create, extract and list qzm archives with the console archiver "
                 "qzm0969.exe.\n\nWith an archive (*.qzm), opens the extract wizard at it; with a "
                 "folder or files of one folder, opens the create wizard with them as the sources."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, Text::tr("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     Text::tr("Show the program's version."));
    const QCommandLineOption list(QStringLiteral("list"), Text::tr("Open the list dialog at the archive."));
    const QCommandLineOption test(QStringLiteral("test"),
                                  Text::tr("Test the archive with the archiver, in a console window."));
    parser.addOptions({help, version, list, test});
    // Qt's own options ("-platform windows", "-style fusion") are for the
    // application object, which reads them later; they are let through.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "style", "stylesheet",
                             "display", "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "widgetcount"}) {
        QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    for (const char* name : {"reverse", "nograb", "dograb", "sync"}) {
        QCommandLineOption qtOption(QString::fromLatin1(name));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    parser.addPositionalArgument(QStringLiteral("paths"), Text::tr("An archive, a folder, or files of one folder."),
                                 Text::tr("[paths...]"));

    CommandLine result;
    const auto fail = [&result](const QString& text) {
        result.exitStatus = 2;
        result.toStandardError = true;
        result.text = text + QLatin1Char('\n') + Text::tr("Try 'arkvel --help'.") + QLatin1Char('\n');
        return result;
    };
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(help)) {
        result.exitStatus = 0;
        // The help names the program as it is called on the search path: in
        // place of the usage line's program as Qt writes it there, whatever
        // words its translation puts around it.
        const QString shown = QCoreApplication::instance() ? QCoreApplication::arguments().constFirst()
                                                           : QStringLiteral("<executable_name>");
        result.text = parser.helpText();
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
    if (parser.isSet(list) && parser.isSet(test))
        return fail(Text::tr("--list and --test cannot be given together."));
    if (parser.isSet(list) || parser.isSet(test)) {
        result.action = parser.isSet(list) ? CommandLine::Action::List : CommandLine::Action::Test;
        if (result.paths.size() != 1)
            return fail(Text::tr("%1 takes one archive.").arg(parser.isSet(list) ? "--list" : "--test"));
    }
    return result;
}

void OpenFromCommandLine(ui::AppContext& context, const CommandLine& commandLine) {
    if (commandLine.paths.isEmpty())
        return;
    const ui::PathRequest request = ui::ReadPaths(commandLine.paths, QDir::currentPath());
    if (commandLine.action == CommandLine::Action::Open)
        return OpenPaths(context, request);
    if (request.kind == ui::PathRequest::Kind::Refused)
        return context.showInfo(request.problem);
    if (request.kind != ui::PathRequest::Kind::Archive)
        return context.showInfo(Text::tr("%1 is no archive (*.qzm).")
                                    .arg(QDir::toNativeSeparators(
                                        QDir::cleanPath(QDir::current().absoluteFilePath(commandLine.paths[0])))));
    if (commandLine.action == CommandLine::Action::List)
        extract::ShowListDialog(context, request.folder, request.names.value(0));
    else
        extract::TestArchive(context, request.folder, request.names.value(0));
}

} // namespace arkvel::app
