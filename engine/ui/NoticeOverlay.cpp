#include "engine/ui/NoticeOverlay.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/TextWrap.h"

namespace engine {
namespace {

constexpr float fontSize = 26;
constexpr float lineHeight = 34;
constexpr float padding = 16;
constexpr float margin = 24;      // from the safe area's edges
constexpr float topOffset = 120;  // below the HUD's top row of buttons and bars
constexpr float maxWidth = 600;   // between the HUD's objectives counter and its mini map at 16:9
constexpr float gap = 8;
constexpr double fadeSeconds = 0.5;
// A longer text is cut short, so that the plate stays in the top of the
// screen; the log has every word.
constexpr std::size_t maxLines = 4;
constexpr std::string_view ellipsis = "\u2026";

// The text's lines in `width`, the last one ending in an ellipsis when the text is cut short.
std::vector<std::string> plateLines(const std::string& text, float width, Painter& painter) {
    const auto measure = [&](std::string_view piece) { return painter.measureText(piece, fontSize).x; };
    std::vector<std::string> lines = wrapText(text, width, measure);
    if (lines.size() <= maxLines) return lines;
    lines.resize(maxLines);
    std::string& last = lines.back();
    const auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    while (!last.empty() && measure(last + std::string(ellipsis)) > width) {
        // Back by a whole UTF-8 character: its continuation bytes, then its first.
        while (!last.empty() && continuation(last.back())) last.pop_back();
        if (!last.empty()) last.pop_back();
    }
    last += ellipsis;
    return lines;
}

}  // namespace

void NoticeOverlay::paintOverlay(Painter& painter) {
    const Rect safe = engine_.screen().safeArea();
    const float width = std::min(maxWidth, safe.w - 2 * margin);
    if (width <= 2 * padding) return;
    const double now = engine_.time().unscaledTime();
    float y = safe.y + std::min(topOffset, safe.h / 4);
    for (const Notices::Notice& notice : engine_.notices().shown(now)) {
        const std::vector<std::string> lines = plateLines(notice.text, width - 2 * padding, painter);
        float textWidth = 0;
        for (const std::string& line : lines) textWidth = std::max(textWidth, painter.measureText(line, fontSize).x);
        const float plateWidth = std::min(width, textWidth + 2 * padding);
        const float plateHeight = static_cast<float>(lines.size()) * lineHeight + 2 * padding;
        const float alpha = static_cast<float>(std::clamp((Notices::shownSeconds - (now - notice.shownAt)) / fadeSeconds, 0.0, 1.0));
        const float x = safe.x + (safe.w - plateWidth) / 2;
        painter.fillRect({x, y, plateWidth, plateHeight}, {0.10f, 0.06f, 0.07f, 0.88f * alpha});
        painter.fillRect({x, y, 6, plateHeight}, {0.85f, 0.22f, 0.20f, alpha});
        float lineY = y + padding;
        for (const std::string& line : lines) {
            painter.drawText(line, {x + padding, lineY, plateWidth - 2 * padding, lineHeight}, fontSize, {1, 0.94f, 0.90f, alpha},
                             TextAlign::Center);
            lineY += lineHeight;
        }
        y += plateHeight + gap;
    }
}

}  // namespace engine
