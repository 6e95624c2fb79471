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

} // namespace arkvel
