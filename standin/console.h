// Everything the program says and asks on its console.
#pragma once

#include "secret.h"

#include <cstdint>
#include <string>

namespace qzm {

class Console {
public:
    Console();

    bool InputIsTerminal() const { return inputTerminal_; }

    void Say(const std::string& line);  // to standard output
    void Warn(const std::string& line); // to standard error

    // Asked with echo off on a terminal (twice when `confirm`); otherwise
    // one line read from standard input. Empty input is refused.
    Secret Passphrase(bool confirm);

    // A yes/no question; only ever asked on a terminal.
    bool AskYesNo(const std::string& question);

    enum class Overwrite { Yes, No, All, Quit };
    Overwrite AskOverwrite(const std::string& name);

    // One self-overwriting line on a terminal; silent otherwise.
    void Progress(std::uint64_t done, std::uint64_t total, const std::string& name);
    void EndProgress();

private:
    std::string ReadLine(const char* what);
    Secret ReadSecret();

    bool inputTerminal_;
    bool outputTerminal_;
    bool progressShown_ = false;
    int lastPercent_ = -1;
    std::string lastName_;
};

} // namespace qzm
