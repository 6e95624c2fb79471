#pragma once

#include "core/commands.h"
#include "core/script_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace arkvel {

// The run script lies in the process's current folder under this bare name.
inline constexpr const char* kRunScriptName = "run.bat";

// The command as the run script's second line holds it: the rendered line
// with every "%" written as "%%" so that the interpreter hands it on as
// typed. Throws ActionError, naming the path or operand, when a text of the
// command holds a character the run script's encoding cannot carry.
std::string RunScriptLine(const Command& command);

// The sentence that names the text and says why it cannot go into the run
// script as one operand (UncarriableProblem, or a character the run
// script's encoding cannot carry), or "" when it can.
std::string OperandProblem(std::string_view text);

// "@ECHO OFF", the command, "PAUSE", each ended by CR LF. Every "%" of the
// command is written as "%%" so that the interpreter hands it on as typed.
// The result is in the encoding the platform's interpreter reads; throws
// ActionError when the command holds a character that encoding cannot carry.
std::string RunScriptBytes(std::string_view command);
// The same with one line for each command.
std::string RunScriptBytes(const std::vector<std::string>& commands);

// Writes and deletes "run.bat" in the current folder. Deletes only the file
// this object wrote last, so a user's own "run.bat", or one put in its
// place since, is never touched.
class RunScript {
public:
    // Creates or replaces "run.bat" with RunScriptLine(command) as its
    // second line and returns the bytes written. A command the encoding
    // cannot carry is refused, naming the text, before anything is written.
    // Whatever "run.bat" was (a link, a pipe) is replaced as a name, never
    // written through. Throws ActionError naming the file and the reason
    // when it cannot.
    std::string WriteRunBat(const Command& command);
    // Several commands run in turn, one line each, before the one "PAUSE".
    std::string WriteRunBat(const std::vector<Command>& commands);
    // Deletes "run.bat" if it is still the file this object wrote; quiet
    // when it is gone.
    void DeleteRunBat();

private:
    // The tests' way to write a line as given, unchecked, to try the file's
    // handling on its own (tests/support/run_script_seam.h).
    friend struct RunScriptSeam;
    // Writes the script's bytes as given.
    std::string Write(std::string bytes);

    WrittenFile written_;
};

} // namespace arkvel
