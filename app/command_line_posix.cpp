/*
 * Reads the arguments from argv's bytes and prints through the C streams. Each argument goes
 * through GivenPath::FromBytes, whose path is the text form, escaped when the bytes are not valid
 * text. ArgumentsNotText skips the program's name.
 */
#include "app/command_line.h"

#include "ui/path_request.h"

#include <QFile>

#include <cstdio>

namespace arkvel::app {

QStringList ProgramArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(ui::GivenPath::FromBytes(QByteArray(argv[i])).path);
    return arguments;
}

QStringList ArgumentsNotText(int argc, char* argv[]) {
    QStringList notText;
    for (int i = 1; i < argc; ++i) {
        const ui::GivenPath given = ui::GivenPath::FromBytes(QByteArray(argv[i]));
        if (!given.text)
            notText.append(given.path);
    }
    return notText;
}

void PrintCommandLineText(const CommandLine& commandLine) {
    const QByteArray bytes = commandLine.text.toLocal8Bit();
    std::FILE* stream = commandLine.toStandardError ? stderr : stdout;
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace arkvel::app
