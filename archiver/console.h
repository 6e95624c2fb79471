// Everything the program says and asks on its console.
#pragma once

#include "secret.h"

#include <chrono>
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

    // One line rewritten in place on a terminal, at most a few times a
    // second: bytes done of the total, percentage, rate, time left and the
    // name being worked on. Nothing when output is not a terminal.
    void Progress(std::uint64_t done, std::uint64_t total, const std::string& name);
    void EndProgress();

    // The time since the console was made (the program's start), for the
    // summary lines: "0.4 s".
    std::string Took() const;

private:
    std::string ReadLine(const char* what);
    Secret ReadSecret();

    bool inputTerminal_;
    bool outputTerminal_;
    bool progressShown_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_;
};

} // namespace qzm
