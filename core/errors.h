#pragma once

#include <stdexcept>
#include <string>

namespace arkvel {

// An action that cannot go ahead. The message is one plain sentence for the
// user, naming the file or value concerned.
class ActionError : public std::runtime_error {
public:
    explicit ActionError(const std::string& message) : std::runtime_error(message) {}
};

// The user called an action off before it began: nothing was written or
// started, and there is nothing to tell.
class ActionCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "The action was cancelled."; }
};

} // namespace arkvel
