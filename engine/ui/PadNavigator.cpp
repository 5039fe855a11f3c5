/*
 * Turns pad input into menu navigation: an update lets go of the key tapped before, yields to
 * pointer presses, reduces stick and d-pad to one step, then moves the focus, nudges a slider or
 * submits. The focus is looked up in a freshly built candidate list, so a control that has gone
 * drops out and the first candidate takes its place. The stick's hold and repeat state lives
 * between updates. Painting only reads the focus and outlines it on the canvas that holds it.
 */
#include "engine/ui/PadNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Painter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchJoystick.h"

namespace engine {
namespace {

// Screen pixels at the reference resolution: a bright edge just outside the control and a soft glow beyond it.
constexpr float edgeGap = 4;
constexpr float edgeWidth = 4;
constexpr float glowWidth = 8;
constexpr Color edgeColor{1.0f, 0.84f, 0.30f, 1.0f};
constexpr Color glowColor{1.0f, 0.74f, 0.20f, 0.35f};
// A control straight ahead beats a nearer one off to the side.
constexpr float sidewaysWeight = 2;

bool joystickShown(const std::vector<Canvas*>& canvases) {
    for (const Canvas* canvas : canvases) {
        bool shown = false;
        canvas->visitGraphics([&](Graphic& g, const CanvasGroup::State& groups) {
            if (groups.alpha > 0 && dynamic_cast<TouchJoystick*>(&g)) shown = true;
        });
        if (shown) return true;
    }
    return false;
}

Rect grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

void frameRect(Painter& painter, const Rect& r, float width, Color color) {
    painter.fillRect({r.x, r.y, r.w, width}, color);
    painter.fillRect({r.x, r.y + r.h - width, r.w, width}, color);
    // The sides stop short of the top and bottom strips; the glow is translucent, and overlapping
    // corners would come out brighter.
    painter.fillRect({r.x, r.y + width, width, r.h - 2 * width}, color);
    painter.fillRect({r.x + r.w - width, r.y + width, width, r.h - 2 * width}, color);
}

}  // namespace

void PadNavigator::update(Input& input, const std::vector<Canvas*>& canvases, float unscaledDt) {
    // Done before any of the early returns below, so a tapped key is let go even when the pad
    // falls idle or a joystick has appeared.
    if (tappedKey_) {
        input.releaseKey(*tappedKey_);
        tappedKey_.reset();
    }
    // Runs before the pad is read: with a touch and a pad press in the same frame the pad stays in
    // use, but its focus starts over.
    for (const PointerChange& change : input.changesThisFrame()) {
        if (change.kind == PointerChange::Kind::TouchDown || change.kind == PointerChange::Kind::ButtonDown) {
            padInUse_ = false;
            focus_ = nullptr;
        }
    }
    const Gamepad& pad = input.pad();
    // The stick is followed even while it plays, so that a stick held on leaving play does not step at once.
    const Step stick = stickStep(pad, unscaledDt);
    const Step dpad = dpadStep(pad);
    // The stick counts as use only once it makes a step, so a slight lean short of the engage
    // point does not bring up a focus.
    if (pad.anyButtonDown() || stick != Step::None) padInUse_ = true;
    if (!padInUse_) return;
    if (joystickShown(canvases)) {
        focus_ = nullptr;
        return;
    }
    const std::vector<FocusCandidate> candidates = FocusCandidate::ofTopCanvas(canvases);
    auto current = std::find_if(candidates.begin(), candidates.end(), [&](const FocusCandidate& c) { return c.object == focus_; });
    if (current == candidates.end()) {
        focus_ = candidates.empty() ? nullptr : candidates.front().object;
        // A alone goes on from here, submitting the first control in the same frame that focuses
        // it.
        if (candidates.empty() || !pad.buttonDown(PadButton::A)) return;
        current = candidates.begin();
    } else if (const Step step = dpad != Step::None ? dpad : stick; step != Step::None) {
        // Sideways on a slider sets it; up and down leave it.
        if (current->slider && (step == Step::Left || step == Step::Right)) {
            current->slider->nudge(step == Step::Left ? -1 : 1);
        } else if (const FocusCandidate* next = nearest(candidates, *current, step)) {
            focus_ = next->object;
            // The candidate found lies in this same vector, so its distance from the start is its
            // index; A below then submits the newly focused control.
            current = candidates.begin() + (next - candidates.data());
        }
    }
    if (pad.buttonDown(PadButton::A)) submit(*current, input);
}

PadNavigator::Step PadNavigator::dpadStep(const Gamepad& pad) const {
    if (pad.buttonDown(PadButton::DpadUp)) return Step::Up;
    if (pad.buttonDown(PadButton::DpadDown)) return Step::Down;
    if (pad.buttonDown(PadButton::DpadLeft)) return Step::Left;
    if (pad.buttonDown(PadButton::DpadRight)) return Step::Right;
    return Step::None;
}

PadNavigator::Step PadNavigator::stepToward(Vec2 stick) {
    // An exact diagonal goes sideways. A centred stick comes out as Right, which does no harm
    // because the caller also checks the reach.
    if (std::fabs(stick.x) >= std::fabs(stick.y)) return stick.x < 0 ? Step::Left : Step::Right;
    return stick.y < 0 ? Step::Up : Step::Down;
}

PadNavigator::Step PadNavigator::stickStep(const Gamepad& pad, float dt) {
    const Vec2 stick{pad.axis(PadAxis::LeftX), pad.axis(PadAxis::LeftY)};
    const float reach = stick.length();
    const Step toward = stepToward(stick);
    // Only the way it already points keeps a stick held below the engage point: a flick across must pass it again.
    const bool held = reach >= stickEngage || (toward == stickHeld_ && reach >= stickRelease);
    if (!held) {
        stickHeld_ = Step::None;
        return Step::None;
    }
    // A new direction steps at once, even when the stick swings there without passing the centre,
    // and starts the longer first wait.
    if (toward != stickHeld_) {
        stickHeld_ = toward;
        repeatIn_ = firstRepeat;
        return toward;
    }
    repeatIn_ -= dt;
    if (repeatIn_ > 0) return Step::None;
    // Set afresh rather than added to, so a long frame gives one step and not a burst. Held from 0
    // s, the stick steps at 0, about 0.45, then about every 0.15 s.
    repeatIn_ = repeatEvery;
    return toward;
}

// Scores a candidate by its distance ahead plus twice its distance aside, and the lowest wins.
// Going right, one 100 ahead and 60 down scores 220 and loses to one 200 straight ahead. The
// starting control has no distance ahead and so rules itself out; null means nothing lies that
// way.
const FocusCandidate* PadNavigator::nearest(const std::vector<FocusCandidate>& candidates, const FocusCandidate& from, Step step) {
    const Vec2 way = step == Step::Up ? Vec2{0, -1} : step == Step::Down ? Vec2{0, 1} : step == Step::Left ? Vec2{-1, 0} : Vec2{1, 0};
    const Vec2 start = from.rect.center();
    const FocusCandidate* best = nullptr;
    float bestScore = 0;
    for (const FocusCandidate& c : candidates) {
        const Vec2 offset = c.rect.center() - start;
        const float ahead = offset.x * way.x + offset.y * way.y;
        if (ahead < 1) continue;  // beside or behind: not that way (a pixel of slack for rounding)
        // With a unit direction the cross product's size is the sideways distance.
        const float score = ahead + sidewaysWeight * std::fabs(offset.x * way.y - offset.y * way.x);
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    return best;
}

// A slider has nothing to submit, so A on it does nothing. A touch button's key is remembered here
// for the next update to release.
void PadNavigator::submit(const FocusCandidate& candidate, Input& input) {
    if (candidate.button) {
        candidate.button->submit();
    } else if (candidate.touchButton) {
        input.pressKey(candidate.touchButton->key);
        tappedKey_ = candidate.touchButton->key;
    }
}

// At scale 1 the bright edge covers 4 to 8 pixels outside the control and the glow 8 to 16, for
// round and square outlines alike.
void PadNavigator::paintFocus(Painter& painter, const Canvas& canvas) const {
    const GameObject* object = focus_.get();
    if (!object || !object->activeInHierarchy() || Canvas::of(*object) != &canvas) return;
    const float scale = Canvas::scaleOf(*object);
    const Graphic* graphic = object->getComponent<Graphic>();
    const Rect rect = graphic ? graphic->drawRect() : RectTransform::rectOf(*object);
    if (object->getComponent<TouchButton>()) {
        // On-screen buttons are round: so is their outline.
        const float r = std::min(rect.w, rect.h) / 2;
        const Vec2 c = rect.center();
        painter.fillRing(c, r + (edgeGap + edgeWidth + glowWidth) * scale, r + (edgeGap + edgeWidth) * scale, glowColor);
        painter.fillRing(c, r + (edgeGap + edgeWidth) * scale, r + edgeGap * scale, edgeColor);
        return;
    }
    const Rect edge = grown(rect, (edgeGap + edgeWidth) * scale);
    frameRect(painter, grown(edge, glowWidth * scale), glowWidth * scale, glowColor);
    frameRect(painter, edge, edgeWidth * scale, edgeColor);
}

}  // namespace engine
