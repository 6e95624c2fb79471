#include "core/run_script.h"

#include "core/errors.h"
#include "core/native.h"

namespace arkvel {

std::string RunScriptBytes(std::string_view command) {
    std::string script = "@ECHO OFF\r\n";
    for (char c : command) {
        script += c;
        if (c == '%')
            script += '%';
    }
    script += "\r\nPAUSE\r\n";
    return EncodeForRunScript(script);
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
