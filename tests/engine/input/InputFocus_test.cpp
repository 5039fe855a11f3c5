/*
 * Checks how an input object turns focus reports from the platform into a lasting state and two
 * flags that hold for one frame. Each table row gives the starting state, the reports of a single
 * frame and the expected result; one loop plays all rows on a fresh input and then starts another
 * frame to see what persists.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"

using namespace engine;

namespace {

struct FocusCase {
    const char* what;
    bool focusedBefore;
    std::function<void(Input&)> frame;  // what the devices report in one frame
    bool focused, lost, gained;         // after that frame
};

TEST(InputFocus, OnlyAChangeOfTheFocusIsAFocusLossOrGain) {
    // The flags record changes, not the net result: losing and regaining the focus in one frame
    // sets both, so a short absence is still seen. A repeated report changes nothing and sets
    // nothing.
    const FocusCase cases[] = {
        {"nothing happens", true, [](Input&) {}, true, false, false},
        {"lost", true, [](Input& in) { in.loseFocus(); }, false, true, false},
        {"lost as minimised too", true,
         [](Input& in) {
             in.loseFocus();
             in.loseFocus();
         },
         false, true, false},
        {"lost while away already", false, [](Input& in) { in.loseFocus(); }, false, false, false},
        {"gained", false, [](Input& in) { in.gainFocus(); }, true, false, true},
        {"gained while focused already", true, [](Input& in) { in.gainFocus(); }, true, false, false},
        {"lost and back within the frame", true,
         [](Input& in) {
             in.loseFocus();
             in.gainFocus();
         },
         true, true, true},
        {"back and lost again within the frame", false,
         [](Input& in) {
             in.gainFocus();
             in.loseFocus();
         },
         false, true, true},
    };
    for (const FocusCase& c : cases) {
        Input in;
        EXPECT_TRUE(in.hasFocus()) << "a new input has the focus";
        if (!c.focusedBefore) in.loseFocus();
        // Clears the loss flag that setting up an unfocused start has just raised; without it the
        // rows starting unfocused would report that loss as their own.
        in.beginFrame();
        c.frame(in);
        EXPECT_EQ(in.hasFocus(), c.focused) << c.what;
        EXPECT_EQ(in.focusLost(), c.lost) << c.what;
        EXPECT_EQ(in.focusGained(), c.gained) << c.what;
        in.beginFrame();
        EXPECT_EQ(in.hasFocus(), c.focused) << c.what << ": the focus is kept";
        EXPECT_FALSE(in.focusLost() || in.focusGained()) << c.what << ": the flags last one frame";
    }
}

}  // namespace
