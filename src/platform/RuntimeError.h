#pragma once
// The one error type of the program's own failures.
#include <stdexcept>
#include <string>

namespace platform {

// A run-time failure of a handler; what() is the description the program shows.
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const std::string& description) : std::runtime_error(description) {}
};

}  // namespace platform
