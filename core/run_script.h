#pragma once

#include <string>
#include <string_view>

namespace arkvel {

// The run script lies in the process's current folder under this bare name.
inline constexpr const char* kRunScriptName = "run.bat";

// "@ECHO OFF", the command, "PAUSE", each ended by CR LF. Every "%" of the
// command is written as "%%" so that the interpreter hands it on as typed.
// The result is in the encoding the platform's interpreter reads; throws
// ActionError when the command holds a character that encoding cannot carry.
std::string RunScriptBytes(std::string_view command);

// Writes and deletes "run.bat" in the current folder. Deletes only a script
// this object wrote, so a user's own "run.bat" is never touched.
class RunScript {
public:
    // Creates or replaces "run.bat" with the command as its second line.
    // Throws ActionError naming the file and the reason when it cannot.
    void WriteRunBat(const std::string& text);
    // Deletes "run.bat" if this object wrote it; quiet when it is gone.
    void DeleteRunBat();

private:
    bool written_ = false;
};

} // namespace arkvel
