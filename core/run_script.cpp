#include "core/run_script.h"

#include "core/errors.h"
#include "core/native.h"
#include "core/printable.h"

namespace arkvel {
namespace {

std::string DoublePercents(std::string_view command) {
    std::string out;
    for (char c : command) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

void CheckEncoding(std::string_view text) {
    if (const std::string problem = RunScriptEncodingProblem(text); !problem.empty())
        throw ActionError("\"" + PrintableName(text) + "\" cannot be passed to the archiver: " + problem + ".");
}

} // namespace

std::string RunScriptLine(const Command& command) {
    for (const std::string& part : PartsOf(command))
        CheckEncoding(part);
    return DoublePercents(Render(command));
}

void CheckOperand(std::string_view text) {
    BuildFolderSource(text);
    CheckEncoding(text);
}

std::string RunScriptBytes(std::string_view command) {
    return EncodeForRunScript("@ECHO OFF\r\n" + DoublePercents(command) + "\r\nPAUSE\r\n");
}

std::string RunScript::WriteRunBat(const Command& command) {
    RunScriptLine(command);
    return WriteRunBat(Render(command));
}

std::string RunScript::WriteRunBat(const std::string& text) {
    std::string bytes = RunScriptBytes(text);
    written_ = ReplaceFileInCurrentFolder(kRunScriptName, bytes);
    return bytes;
}

void RunScript::DeleteRunBat() {
    if (written_.empty())
        return;
    RemoveFileIfSame(kRunScriptName, written_);
    written_ = WrittenFile();
}

} // namespace arkvel
