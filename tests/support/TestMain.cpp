#include <gtest/gtest.h>

#include "engine/services/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; echoing every line only adds noise.
    engine::Log::setEchoToStderr(false);
    return RUN_ALL_TESTS();
}
