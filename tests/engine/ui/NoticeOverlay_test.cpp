/*
 * Paints notices into a recording painter and reads the recorded calls back, so placement,
 * wrapping, fading and paint order are checked without a real screen. A notice goes in through
 * notices().show() with a time stamp, the engine's clock is moved on, and an overlay built on the
 * same engine paints what is due at that moment. Each paint gets a new painter, so its list holds
 * the calls of that paint alone. The last test looks at the installed systems instead and compares
 * their order.
 */
#include "engine/ui/NoticeOverlay.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/setup/EngineSetup.h"
#include "tests/support/RecordingPainter.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::RecordingPainter;

namespace {

// Touching edges count as inside, so a plate flush with the safe area's border passes.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

std::string drawnText(const RecordingPainter& p) {
    std::string text;
    for (const auto& c : p.calls) {
        if (c.kind == "text") text += (text.empty() ? "" : " ") + c.name;
    }
    return text;
}

// A phone's screen with a notch on the left: the notices keep to the top middle
// of what can be seen, away from the touch controls in the bottom corners.
TEST(NoticeOverlay, NoticesStandInTheTopMiddleOfTheSafeAreaWrappedToItUntilTheirTimeIsUp) {
    testing_support::TestEngine t;
    t->screen().setSize(Screen::fit({2400, 1080}));
    const Rect safe{80, 0, t->screen().size().x - 160, t->screen().size().y - 40};
    t->screen().setSafeArea(safe);
    const std::string path = "player-home/.local/share/Snowfront/Snowfront/progress.json.tmp";
    const std::string message = "progress could not be saved: create '" + path + "': No space left on device";
    t->notices().show(message, t->time().unscaledTime());
    NoticeOverlay overlay(*t);

    RecordingPainter painter;
    overlay.paintOverlay(painter);
    ASSERT_FALSE(painter.calls.empty());
    std::string text;
    for (const auto& c : painter.calls) {
        SCOPED_TRACE(c.kind + " " + c.name);
        EXPECT_TRUE(inside(c.rect, safe));
        EXPECT_LT(c.rect.y + c.rect.h, safe.y + safe.h / 2) << "down among the controls";
        EXPECT_GT(c.color.a, 0.0f) << "invisible";
    }
    const auto& plate = painter.calls.front();
    EXPECT_NEAR(plate.rect.x + plate.rect.w / 2, safe.x + safe.w / 2, 0.5f) << "not in the middle";
    std::string joined = drawnText(painter);
    // Wrapping turns spaces into line breaks and may also split the long path where it has none,
    // so spaces are dropped from both texts; what is left must match character for character.
    joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
    std::string expected = message;
    expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
    EXPECT_EQ(joined, expected) << "the whole message, wrapped";
    EXPECT_GT(std::count_if(painter.calls.begin(), painter.calls.end(), [](const auto& c) { return c.kind == "text"; }), 1)
        << "not wrapped";

    // The notice was stamped with the starting time: this leaves 0.25 s of its life, and the 0.5 s
    // step further down carries it 0.25 s past the end.
    t.seconds(Notices::shownSeconds - 0.25);
    RecordingPainter fading;
    overlay.paintOverlay(fading);
    ASSERT_FALSE(fading.calls.empty()) << "gone early";
    EXPECT_LT(fading.calls.front().color.a, plate.color.a) << "not fading";

    t.seconds(0.5);
    RecordingPainter after;
    overlay.paintOverlay(after);
    EXPECT_TRUE(after.calls.empty()) << "still shown after its time";
}

// However long the reason, the plate stays in the top of the screen: the text is cut short.
TEST(NoticeOverlay, ALongNoticeIsCutShortWithAnEllipsis) {
    testing_support::TestEngine t;
    // With no space in the 2000 letters, the wrapping has to break inside a word as well as cut
    // the text.
    const std::string message = "progress could not be saved: " + std::string(2000, 'x');
    t->notices().show(message, t->time().unscaledTime());
    RecordingPainter painter;
    NoticeOverlay(*t).paintOverlay(painter);
    std::vector<RecordingPainter::Call> lines;
    std::copy_if(painter.calls.begin(), painter.calls.end(), std::back_inserter(lines), [](const auto& c) { return c.kind == "text"; });
    ASSERT_GE(lines.size(), 2u);
    EXPECT_LE(lines.size(), 4u);
    EXPECT_TRUE(lines.back().name.ends_with("\u2026")) << lines.back().name;
    for (const auto& c : painter.calls) {
        EXPECT_LT(c.rect.y + c.rect.h, t->screen().size().y / 2) << c.kind << " " << c.name;
        EXPECT_LE(painter.measureText(c.name, c.fontSize).x, c.rect.w) << "wider than its plate: " << c.name;
    }
}

TEST(NoticeOverlay, IsPaintedAfterTheUiSoThatNoCanvasCoversIt) {
    testing_support::TestEngine t;
    installCoreSystems(*t, false);
    int order = 0;
    // -1 stands for not found: a missing UiSystem stops at the assertion, and a missing overlay
    // leaves notices below ui and fails too.
    int ui = -1;
    int notices = -1;
    t->forEachSystem([&](EngineSystem& s) {
        if (dynamic_cast<UiSystem*>(&s)) ui = order;
        if (dynamic_cast<NoticeOverlay*>(&s)) notices = order;
        ++order;
    });
    ASSERT_GE(ui, 0);
    EXPECT_GT(notices, ui);
}

}  // namespace
