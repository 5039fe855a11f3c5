/*
 * Checks the arithmetic that turns a device's pixel size into a game screen, keeps the safe area
 * inside that screen, and reads a size from text. The tables hold ordinary, extreme and invalid
 * input side by side.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Screen.h"

using namespace engine;

namespace {

TEST(Screen, FitsEveryDeviceShapeAroundTheDesignedScreen) {
    struct Case {
        const char* what;
        Vec2 device;
        Vec2 game;
    };
    // The screen grows from 1280x720 along one side only. 2400x1080 keeps the height and gets 720
    // * 2400 / 1080 = 1600 across; 2048x1536 keeps the width and gets 1280 * 1536 / 2048 = 960
    // down. Results are whole numbers (1706.67 becomes 1707), and a side that is not positive
    // gives the plain design size.
    for (const Case& c : {Case{"16:9", {1920, 1080}, {1280, 720}}, Case{"20:9 phone", {2400, 1080}, {1600, 720}},
                          Case{"19.5:9 phone", {2340, 1080}, {1560, 720}}, Case{"21:9", {2560, 1080}, {1707, 720}},
                          Case{"4:3 tablet", {2048, 1536}, {1280, 960}}, Case{"portrait phone", {1080, 2400}, {1280, 2844}},
                          Case{"nothing", {0, 0}, {1280, 720}}, Case{"negative", {-5, 100}, {1280, 720}}}) {
        EXPECT_EQ(Screen::fit(c.device), c.game) << c.what;
    }
}

TEST(Screen, SizeResetsTheSafeAreaWhichStaysOnTheScreen) {
    Screen s;
    s.setSize({1600, 720});
    EXPECT_EQ(s.safeArea(), (Rect{0, 0, 1600, 720}));
    s.setSafeArea({80, -10, 2000, 700});
    // Clipped by edges, not by size: y from -10 to 690 becomes 0 to 690, and x from 80 to 2080
    // becomes 80 to 1600, hence 1520 wide.
    EXPECT_EQ(s.safeArea(), (Rect{80, 0, 1520, 690}));
    EXPECT_FALSE(s.portrait());
    s.setSize({0.5f, 720});  // refused
    EXPECT_EQ(s.size(), (Vec2{1600, 720}));
    s.setSize({720, 1600});
    EXPECT_TRUE(s.portrait());
    EXPECT_EQ(s.safeArea(), (Rect{0, 0, 720, 1600}));
}

TEST(Screen, ParsesWidthByHeight) {
    struct Case {
        const char* text;
        std::optional<Vec2> size;
    };
    // Each side must be 1 to 16384, in plain digits around one lower-case x, with nothing before
    // or after.
    for (const Case& c : {Case{"2400x1080", Vec2{2400, 1080}}, Case{"1x1", Vec2{1, 1}}, Case{"16384x16384", Vec2{16384, 16384}},
                          Case{"16385x100", std::nullopt}, Case{"0x720", std::nullopt}, Case{"1280", std::nullopt},
                          Case{"1280x", std::nullopt}, Case{"x720", std::nullopt}, Case{"1280X720", std::nullopt},
                          Case{"1280x720x3", std::nullopt}, Case{"-1280x720", std::nullopt}, Case{" 1280x720", std::nullopt}}) {
        EXPECT_EQ(Screen::parseSize(c.text), c.size) << c.text;
    }
}

}  // namespace
