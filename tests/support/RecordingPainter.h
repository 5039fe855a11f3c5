/*
 * Stands in for a real painter and keeps each draw as data, so a test can check what was drawn,
 * where and in which order without a window. Text measuring returns a simple made-up size and
 * leaves no record.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Painter.h"

namespace testing_support {

// Writes down every call, in order.
class RecordingPainter : public engine::Painter {
public:
    struct Call {
        std::string kind;  // "rect", "sprite" or "text"
        engine::Rect rect;
        engine::Color color;
        std::string name;    // sprite name or text
        float fontSize = 0;  // text only
    };
    std::vector<Call> calls;

    void fillRect(const engine::Rect& rect, engine::Color color) override { calls.push_back({"rect", rect, color, ""}); }
    // The unnamed float is not recorded, so a test cannot check it here.
    void drawSprite(std::string_view sprite, const engine::Rect& rect, float, engine::Color color) override {
        calls.push_back({"sprite", rect, color, std::string(sprite)});
    }
    void drawText(std::string_view text, const engine::Rect& rect, float fontSize, engine::Color color, engine::TextAlign) override {
        calls.push_back({"text", rect, color, std::string(text), fontSize});
    }
    engine::Vec2 measureText(std::string_view text, float fontSize) override {
        // Each byte counts as half the font size in width: 4 letters at size 20 measure 40 by 20,
        // whatever fonts are installed.
        return {static_cast<float>(text.size()) * fontSize / 2, fontSize};
    }

    std::vector<std::string> sprites() const {
        std::vector<std::string> out;
        for (const Call& c : calls) {
            if (c.kind == "sprite") out.push_back(c.name);
        }
        return out;
    }
};

}  // namespace testing_support
