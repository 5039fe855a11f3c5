/*
 * Gathers device reports into state the game can poll, and beside it keeps a list of pointer and
 * touch changes in the order they came. beginFrame has to run before a frame's reports, because it
 * wipes the edge flags, the change list and the ended touches. Press calls raise an edge flag only
 * when the held state flips, so a repeated press is not a new one. Axis settings last until they
 * are set again.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/services/Log.h"

namespace engine {

float Input::axis(std::string_view name) const {
    if (name == "Horizontal") {
        // Zero counts as not set: a stick that returns to 0 hands the axis back to the keys, and
        // any other setting wins over them.
        return horizontal_ != 0 ? horizontal_ : keyboardAxis(Key::LeftArrow, Key::A, Key::RightArrow, Key::D);
    }
    if (name == "Vertical") {
        return vertical_ != 0 ? vertical_ : keyboardAxis(Key::DownArrow, Key::S, Key::UpArrow, Key::W);
    }
    Log::error(std::string("Input axis ") + std::string(name) + " is not set up");
    return 0;
}

float Input::axisSetting(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    Log::error(std::string("Input axis ") + std::string(name) + " is not set up");
    return 0;
}

float Input::keyboardAxis(Key negative, Key negativeAlt, Key positive, Key positiveAlt) const {
    // Opposite keys cancel out: LeftArrow with D gives -1 + 1 = 0. Two keys for the same side do
    // not add up: LeftArrow with A is still -1.
    float v = 0;
    if (key(negative) || key(negativeAlt)) v -= 1;
    if (key(positive) || key(positiveAlt)) v += 1;
    return v;
}

void Input::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    buttonDown_.fill(false);
    buttonUp_.fill(false);
    focusLost_ = focusGained_ = false;
    changes_.clear();
    pad_.beginFrame();
    // An ended touch stays listed for the rest of its frame so that readers can see the lift. It
    // must be erased before the loop below, which would overwrite Ended with Stationary and leave
    // the touch in the list.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   touches_.end());
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}

void Input::pressKey(Key k) {
    if (!held_[index(k)]) down_[index(k)] = true;
    held_[index(k)] = true;
}

void Input::releaseKey(Key k) {
    if (held_[index(k)]) up_[index(k)] = true;
    held_[index(k)] = false;
}

void Input::setAxis(std::string_view name, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    if (name == "Horizontal") {
        horizontal_ = value;
    } else if (name == "Vertical") {
        vertical_ = value;
    } else {
        Log::error(std::string("Input axis ") + std::string(name) + " is not set up");
    }
}

void Input::movePointer(Vec2 position) {
    pointer_ = position;
    pointerPlaced_ = true;
    changes_.push_back({PointerChange::Kind::Move, 0, position});
}

void Input::pressPointer(int button) {
    if (!valid(button)) return;
    lastDevice_ = InputDevice::KeyboardMouse;
    auto b = static_cast<std::size_t>(button);
    if (!buttonHeld_[b]) buttonDown_[b] = true;
    buttonHeld_[b] = true;
    // Recorded even if the button was already held, so changes_ can show a repeat that buttonDown_
    // does not.
    changes_.push_back({PointerChange::Kind::ButtonDown, button, pointer_});
}

void Input::releasePointer(int button) {
    if (!valid(button)) return;
    auto b = static_cast<std::size_t>(button);
    if (buttonHeld_[b]) buttonUp_[b] = true;
    buttonHeld_[b] = false;
    changes_.push_back({PointerChange::Kind::ButtonUp, button, pointer_});
}

void Input::markTouchOverUi(int id) {
    if (Touch* t = findTouch(id)) {
        t->overUi = true;
        return;
    }
    // A tap that went down and up within the frame has ended already.
    for (auto it = touches_.rbegin(); it != touches_.rend(); ++it) {
        // Going from the back finds the newest entry when the same id was used more than once in
        // the frame.
        if (it->id == id) {
            it->overUi = true;
            return;
        }
    }
}

void Input::placePointer(Vec2 position) {
    pointer_ = position;
    pointerPlaced_ = true;
}

// Skips ended touches, so an id that is reused in the frame of its lift gets a fresh entry. The
// result points into touches_ and must not be kept across a push_back or erase.
Touch* Input::findTouch(int id) {
    for (Touch& t : touches_) {
        if (t.id == id && t.phase != TouchPhase::Ended) return &t;
    }
    return nullptr;
}

void Input::touchDown(int id, Vec2 position) {
    lastDevice_ = InputDevice::Touch;
    if (Touch* t = findTouch(id)) {
        // A second down without an up: the device lost the lift; treat it as a move.
        t->position = position;
        t->phase = TouchPhase::Moved;
    } else {
        touches_.push_back({id, position, TouchPhase::Began});
    }
    changes_.push_back({PointerChange::Kind::TouchDown, id, position});
}

void Input::touchMove(int id, Vec2 position) {
    Touch* t = findTouch(id);
    if (!t) return;
    t->position = position;
    // A touch that began this frame stays Began even if it has moved, so its start is not hidden
    // from code that looks once a frame.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    changes_.push_back({PointerChange::Kind::TouchMove, id, position});
}

void Input::touchUp(int id, Vec2 position) {
    Touch* t = findTouch(id);
    if (!t) return;
    t->position = position;
    t->phase = TouchPhase::Ended;
    changes_.push_back({PointerChange::Kind::TouchUp, id, position});
}

// Uses the ordinary release calls, so the up flags and the entries in changes_ appear as usual.
// The axis settings, the aim stick and pad_ keep their values.
void Input::letGo() {
    for (std::size_t k = 0; k < held_.size(); ++k) {
        if (held_[k]) releaseKey(static_cast<Key>(k));
    }
    for (int b = 0; b < pointerButtons; ++b) {
        if (pointerButton(b)) releasePointer(b);
    }
    std::vector<Touch> down;
    for (const Touch& t : touches_) {
        if (t.phase != TouchPhase::Ended) down.push_back(t);
    }
    for (const Touch& t : down) touchUp(t.id, t.position);
}

void Input::loseFocus() {
    if (focused_) focusLost_ = true;
    focused_ = false;
}

void Input::gainFocus() {
    // Losing and regaining the focus within one frame leaves both focusLost_ and focusGained_ set
    // until the next beginFrame.
    if (!focused_) focusGained_ = true;
    focused_ = true;
}

}  // namespace engine
