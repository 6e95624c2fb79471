#pragma once

// The run script's file handling on its own: a line written as given,
// unchecked, so that the tests of replacing and deleting "run.bat" need no
// command. The program writes only commands (RunScript::WriteRunBat).

#include "core/run_script.h"

#include <string>

namespace arkvel {

struct RunScriptSeam {
    // Writes "@ECHO OFF", the line with every "%" doubled, "PAUSE", as
    // RunScriptBytes makes them; returns the bytes.
    static std::string WriteLine(RunScript& script, const std::string& line) {
        return script.Write(RunScriptBytes(line));
    }
};

} // namespace arkvel
