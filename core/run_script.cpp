#include "core/run_script.h"

#include "core/errors.h"
#include "core/native.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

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

void RunScript::WriteRunBat(const std::string& text) {
    const std::string bytes = RunScriptBytes(text);
    const auto fail = [](const std::string& reason) {
        std::error_code ec;
        const std::u8string folder = std::filesystem::current_path(ec).u8string();
        const std::string where = ec ? std::string("the current folder")
                                     : std::string(reinterpret_cast<const char*>(folder.data()), folder.size());
        throw ActionError("Could not write " + std::string(kRunScriptName) + " in " + where + ": " + reason + ".");
    };
    errno = 0;
    std::ofstream out(kRunScriptName, std::ios::binary | std::ios::trunc);
    if (!out)
        fail(errno ? std::strerror(errno) : "the file cannot be created");
    written_ = true;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        fail(errno ? std::strerror(errno) : "the data could not be written");
}

void RunScript::DeleteRunBat() {
    if (!written_)
        return;
    std::error_code ignored;
    std::filesystem::remove(kRunScriptName, ignored);
    written_ = false;
}

} // namespace arkvel
