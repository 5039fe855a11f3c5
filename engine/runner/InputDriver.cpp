/*
 * Holds one factory for the whole process; makeAutopilot returns null until setAutopilot has
 * stored a non-empty one.
 */
#include "engine/runner/InputDriver.h"

namespace engine {

InputDriver::Factory& InputDriver::autopilot() {
    static Factory factory;
    return factory;
}

void InputDriver::setAutopilot(Factory factory) { autopilot() = std::move(factory); }

std::unique_ptr<InputDriver> InputDriver::makeAutopilot() { return autopilot() ? autopilot()() : nullptr; }

}  // namespace engine
