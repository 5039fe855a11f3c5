/*
 * Paints a whole frame of fixed content: the background first, then a phone lying on its side
 * built from plain shapes, then three centred lines of text. Later shapes cover earlier ones, so
 * the order of the calls is the picture. Positions follow the screen's size, while the text keeps
 * fixed sizes.
 */
#include "engine/sdl/TurnScreen.h"

#include <algorithm>

#include "engine/sdl/SdlPainter.h"

namespace engine {
namespace {

constexpr Color background{0.09f, 0.12f, 0.16f, 1};
constexpr Color ink{0.93f, 0.95f, 0.97f, 1};
constexpr Color faint{0.62f, 0.68f, 0.74f, 1};

// A phone's outline, its screen and its button, lying on its side.
void paintPhone(SdlPainter& painter, Vec2 centre, float length) {
    const float thickness = length * 0.5f;
    // Every inset is a multiple of this. At length 360 it is 10.8, so the display is inset 32.4 at
    // the ends and the button, centred 16.2 from the right end, sits inside that strip.
    const float edge = std::max(4.0f, length * 0.03f);
    const Rect body{centre.x - length / 2, centre.y - thickness / 2, length, thickness};
    painter.fillRect(body, ink);
    painter.fillRect({body.x + edge * 3, body.y + edge, body.w - edge * 6, body.h - 2 * edge}, background);
    painter.fillRing({body.x + body.w - edge * 1.5f, centre.y}, edge * 0.8f, 0, background);
}

}  // namespace

void paintTurnScreen(SdlPainter& painter, Vec2 screen, bool phone) {
    painter.fillRect({0, 0, screen.x, screen.y}, background);
    const float width = screen.x * 0.86f;
    const float left = (screen.x - width) / 2;
    paintPhone(painter, {screen.x / 2, screen.y * 0.36f}, screen.x * 0.5f);
    const char* title = phone ? "Turn your phone sideways" : "Make the window wider";
    const char* detail = phone ? "Snowfront is played sideways." : "Snowfront needs a wide window.";
    // The boxes start 0, 130 and 200 below the same line and the last ends at 260, so all three
    // fit only on a screen at least 542 high.
    painter.drawText(title, {left, screen.y * 0.52f, width, 110}, 72, ink, TextAlign::Center, FontWeight::Bold);
    painter.drawText(detail, {left, screen.y * 0.52f + 130, width, 60}, 40, faint, TextAlign::Center);
    painter.drawText("The game is paused.", {left, screen.y * 0.52f + 200, width, 60}, 40, faint, TextAlign::Center);
}

}  // namespace engine
