#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Thrown by code that must end the running operation at once. The engine
// catches it at every callback boundary, logs it as an error and carries on.
class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
