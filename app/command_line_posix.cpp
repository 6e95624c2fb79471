#include "app/command_line.h"

#include <QFile>

#include <cstdio>

namespace arkvel::app {

QStringList ProgramArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    return arguments;
}

void PrintCommandLineText(const CommandLine& commandLine) {
    const QByteArray bytes = commandLine.text.toLocal8Bit();
    std::FILE* stream = commandLine.toStandardError ? stderr : stdout;
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace arkvel::app
