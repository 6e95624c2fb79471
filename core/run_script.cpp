/*
 * Builds the run script's bytes and writes or deletes run.bat in the current folder. Every text of
 * a command is checked against the interpreter's encoding before anything is written. The command
 * is then rendered, its percent signs are doubled, and it is framed between @ECHO OFF and PAUSE
 * with CR LF endings and encoded. RunScript keeps the file it wrote so that DeleteRunBat removes
 * run.bat only while it is still that file.
 */
#include "core/run_script.h"
#include "core/texts.h"

#include "core/errors.h"
#include "core/native.h"
#include "core/printable.h"

namespace arkvel {
namespace {

// Each % becomes %%: 50% is written as 50%%, which the interpreter reads back as 50%.
std::string DoublePercents(std::string_view command) {
    std::string out;
    for (char c : command) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

std::string EncodingProblem(std::string_view text) {
    if (const std::string problem = RunScriptEncodingProblem(text); !problem.empty())
        return Fill(Said("arkvel::Core", "\"%1\" cannot be passed to the archiver: %2."),
                    {PrintableName(text), problem});
    return {};
}

// The script around its second line, which has its "%" doubled already.
std::string Framed(std::string_view line) {
    return EncodeForRunScript("@ECHO OFF\r\n" + std::string(line) + "\r\nPAUSE\r\n");
}

} // namespace

std::string RunScriptLine(const Command& command) {
    // Each part is checked on its own, so the error names the one text that fails rather than the
    // whole line.
    for (const std::string& part : PartsOf(command)) {
        if (const std::string problem = EncodingProblem(part); !problem.empty())
            throw ActionError(problem);
    }
    return DoublePercents(Render(command));
}

std::string OperandProblem(std::string_view text) {
    // The quote and control-character rule is checked first, so a text that breaks both gets that
    // sentence.
    if (std::string problem = UncarriableProblem(text); !problem.empty())
        return problem;
    return EncodingProblem(text);
}

std::string RunScriptBytes(std::string_view command) { return Framed(DoublePercents(command)); }

std::string RunScriptBytes(const std::vector<std::string>& commands) {
    std::string lines;
    for (const std::string& command : commands)
        lines += (lines.empty() ? "" : "\r\n") + DoublePercents(command);
    return Framed(lines);
}

std::string RunScript::WriteRunBat(const Command& command) { return Write(Framed(RunScriptLine(command))); }

std::string RunScript::WriteRunBat(const std::vector<Command>& commands) {
    std::string lines;
    for (const Command& command : commands)
        lines += (lines.empty() ? "" : "\r\n") + RunScriptLine(command);
    return Write(Framed(lines));
}

std::string RunScript::Write(std::string bytes) {
    // The identity of the file just written is kept here, and DeleteRunBat compares against it.
    written_ = ReplaceFileInCurrentFolder(kRunScriptName, bytes);
    return bytes;
}

void RunScript::DeleteRunBat() {
    if (written_.empty())
        return;
    RemoveFileIfSame(kRunScriptName, written_);
    // Resetting to an empty WrittenFile makes a second DeleteRunBat return at once.
    written_ = WrittenFile();
}

} // namespace arkvel
