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

std::string RunScriptBytes(std::string_view command) { return RunScriptBytes(std::vector{std::string(command)}); }

std::string RunScriptBytes(const std::vector<std::string>& commands) {
    std::string script = "@ECHO OFF\r\n";
    for (const std::string& command : commands)
        script += DoublePercents(command) + "\r\n";
    return EncodeForRunScript(script + "PAUSE\r\n");
}

std::string RunScript::WriteRunBat(const Command& command) {
    RunScriptLine(command);
    return WriteRunBat(Render(command));
}

std::string RunScript::WriteRunBat(const std::vector<Command>& commands) {
    std::vector<std::string> lines;
    for (const Command& command : commands) {
        RunScriptLine(command);
        lines.push_back(Render(command));
    }
    return Write(RunScriptBytes(lines));
}

std::string RunScript::WriteRunBat(const std::string& text) { return Write(RunScriptBytes(text)); }

std::string RunScript::Write(std::string bytes) {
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
