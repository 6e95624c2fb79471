// The bundled console archiver: creates, extracts, lists and tests archives for
// the front end, and for anyone who runs it by hand.
#include "actions.h"
#include "command_line.h"
#include "console.h"
#include "interrupt.h"

#include "platform.h"

#include <exception>
#include <string>
#include <vector>

// Exit status: kStatusBadCommandLine for no arguments or a command line that fails to parse,
// kStatusWrongPassphrase, the verb's own result, and otherwise kStatusFailed.
int main(int argc, char** argv) {
    qzm::UseUtf8Locale();
    // Installed before any verb runs, so every verb sees interruptions.
    qzm::InstallInterruptHandler();
    const std::vector<std::string> args = qzm::Arguments(argc, argv);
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
    // Notes from parsing are printed before the work starts.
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
        // Caught ahead of the general handlers, so a wrong passphrase gets its own status.
        console.Warn(std::string("Error: ") + f.what());
        return qzm::kStatusWrongPassphrase;
    } catch (const qzm::Failure& f) {
        console.Warn(std::string("Error: ") + f.what());
    } catch (const std::exception& e) {
        console.Warn(std::string("Error: ") + e.what());
    }
    // Reached after a Failure or std::exception, and when the verb matches no case.
    return qzm::kStatusFailed;
}
