// The bundled console archiver: creates, extracts, lists and tests archives for
// the front end, and for anyone who runs it by hand.
#include "actions.h"
#include "command_line.h"
#include "console.h"
#include "interrupt.h"

#include <clocale>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#endif

namespace {

// Names are handled as UTF-8 throughout; the tar library converts with
// the C library's locale, so make sure that locale speaks UTF-8.
void UseUtf8Locale() {
#ifdef _WIN32
    // Console text goes through the wide console calls, so the console's
    // own code page stays as the user set it. Where the C library has no
    // UTF-8 locale, the system's code page: the tar library then reads
    // every name through wide characters, and can write the names that
    // code page holds (the others are skipped and named).
    if (!std::setlocale(LC_ALL, ".UTF-8"))
        std::setlocale(LC_ALL, "");
#else
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
}

std::vector<std::string> Arguments(int argc, char** argv) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        const int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string s(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, s.data(), n, nullptr, nullptr);
        args.push_back(s);
    }
    LocalFree(wide);
    return args;
#else
    return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

} // namespace

int main(int argc, char** argv) {
    UseUtf8Locale();
    qzm::InstallInterruptHandler();
    const std::vector<std::string> args = Arguments(argc, argv);
    qzm::Console console;
    if (args.empty()) {
        console.Warn(qzm::kUsage);
        return qzm::kStatusBadCommandLine;
    }
    qzm::Request request;
    try {
        request = qzm::ParseCommandLine(args);
    } catch (const qzm::Failure& f) {
        console.Warn(std::string("Error: ") + f.what());
        return qzm::kStatusBadCommandLine;
    }
    for (const auto& note : request.notes)
        console.Say(note);
    try {
        switch (request.verb) {
            case qzm::Request::Verb::Create:
                return qzm::RunCreate(request.create, console);
            case qzm::Request::Verb::Extract:
                return qzm::RunExtract(request.extract, console);
            case qzm::Request::Verb::List:
                return qzm::RunList(request.list, console);
            case qzm::Request::Verb::Test:
                return qzm::RunTest(request.test, console);
        }
    } catch (const qzm::WrongPassphrase& f) {
        console.Warn(std::string("Error: ") + f.what());
        return qzm::kStatusWrongPassphrase;
    } catch (const qzm::Failure& f) {
        console.Warn(std::string("Error: ") + f.what());
    } catch (const std::exception& e) {
        console.Warn(std::string("Error: ") + e.what());
    }
    return qzm::kStatusFailed;
}
