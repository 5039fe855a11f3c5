/*
 * Routes the frame's pointer changes to component handlers, then runs key shortcuts and pad
 * navigation, and paints the canvases. afterInput replays the changes in the order Input lists
 * them; the pointer methods ask hitAt what lies under the point, update the hover and then send
 * the event. What a press hit is kept in pointers_ until the up, so drags and the up go to those
 * objects and not to whatever is under the point by then.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Guarded.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/TouchControl.h"

namespace engine {

namespace {
using Hook = void (Component::*)(const PointerEvent&);

// To every active component of the object; a handler may disable or destroy any of them.
void send(GameObject* object, Hook hook, const PointerEvent& event) {
    if (!object) return;
    // The list is copied to handles before any call, since a handler may change the object's
    // components while they are being walked.
    std::vector<Handle<Component>> components;
    for (const auto& c : object->components()) components.emplace_back(c.get());
    for (const auto& h : components) {
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) guarded("a pointer event", [&] { (c->*hook)(event); });
    }
}

void sendPressed(GameObject* hit, GameObject* handler, Hook hook, const PointerEvent& event) {
    send(hit, hook, event);
    // The two are the same object when the graphic itself carries the Button or no Button was
    // found above it; it must get the event once, not twice.
    if (handler != hit) send(handler, hook, event);
}

GameObject* buttonAbove(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        // A disabled Button is passed over and the search goes on, so an enabled one further up
        // can still take the press.
        if (const Button* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) return o;
    }
    return nullptr;
}
}  // namespace

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> found = Canvas::enabledIn(engine_);
    std::sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // Scene order only breaks ties; finding it is the dear part, so only where there are ties.
    for (auto first = found.begin(); first != found.end();) {
        // With sorting orders 0, 0 and 5, the first two form a run and are put in scene order,
        // while the third is a run of one and skips that sort.
        auto last = std::find_if(first, found.end(), [&](const Canvas* c) { return c->sortingOrder != (*first)->sortingOrder; });
        if (last - first > 1) {
            std::vector<Canvas*> tied(first, last);
            engine_.sortInSceneOrder(tied);
            std::copy(tied.begin(), tied.end(), first);
        }
        first = last;
    }
    return found;
}

std::vector<RaycastResult> UiSystem::raycast(Vec2 screenPoint) const {
    std::vector<RaycastResult> hits;
    const std::vector<Canvas*> all = canvases();
    // Canvases come in drawing order, so walking them backwards puts the top-most canvas's hits
    // first; hitAt relies on this when it takes the front one.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (const auto* caster = (*it)->getComponent<GraphicRaycaster>(); caster && caster->isActiveAndEnabled()) {
            caster->raycast(screenPoint, hits);
        }
    }
    return hits;
}

UiSystem::Hit UiSystem::hitAt(Vec2 point) const {
    const std::vector<RaycastResult> hits = raycast(point);
    if (hits.empty()) {
        GameObject* world = worldPicker_ ? worldPicker_(point) : nullptr;
        // A world object is its own handler, with no search for a Button above it, and ui stays
        // false so that the press counts as one on the open field.
        return {world, world};
    }
    GameObject* object = hits.front().gameObject.get();
    GameObject* button = buttonAbove(object);
    return {object, button ? button : object, true};
}

void UiSystem::hover(Pointer& pointer, GameObject* over, const PointerEvent& event) {
    GameObject* was = pointer.hovered.get();
    // Handlers are compared, not graphics, so moving from a button's picture to a label inside the
    // same button sends neither an exit nor an enter.
    if (was == over) return;
    pointer.hovered = over;
    send(was, &Component::onPointerExit, event);
    send(over, &Component::onPointerEnter, event);
}

bool UiSystem::pointerDown(PointerKey key, Vec2 position) {
    Pointer& pointer = pointers_[key];
    if (pointer.down) {
        // A second down without an up: the device lost the lift, as Input treats it.
        pointerMove(key, position);
        return false;
    }
    const PointerEvent event{key.id, position};
    const Hit hit = hitAt(position);
    hover(pointer, hit.handler, event);
    pointer.down = true;
    pointer.pressedHit = hit.object;
    pointer.pressedHandler = hit.handler;
    sendPressed(hit.object, hit.handler, &Component::onPointerDown, event);
    return hit.ui;
}

void UiSystem::pointerMove(PointerKey key, Vec2 position) {
    auto it = pointers_.find(key);
    // A finger is tracked from its down to its up, so a move outside that is dropped. The mouse
    // also hovers unpressed, so its first move may create its entry.
    if (key.touch && it == pointers_.end()) return;
    Pointer& pointer = it == pointers_.end() ? pointers_[key] : it->second;
    const PointerEvent event{key.id, position};
    hover(pointer, hitAt(position).handler, event);
    if (!pointer.down) return;
    // Drags go to what was pressed, not to what is under the point now, so a stick keeps following
    // a thumb that has slid off it.
    if (GameObject* pressed = pointer.pressedHit.get()) {
        for (TouchControl* control : pressed->getComponents<TouchControl>()) {
            if (control->isActiveAndEnabled()) guarded("a pointer drag", [&] { control->onPointerDrag(event); });
        }
    }
}

void UiSystem::pointerUp(PointerKey key, Vec2 position) {
    auto it = pointers_.find(key);
    if (it == pointers_.end() || !it->second.down) return;
    Pointer& pointer = it->second;
    const PointerEvent event{key.id, position};
    // Over first, so a button knows whether the pointer came up on it.
    hover(pointer, hitAt(position).handler, event);
    // The press is taken out of the entry before the up is sent, so the pointer already counts as
    // lifted while the handlers run.
    pointer.down = false;
    GameObject* hit = pointer.pressedHit.get();
    GameObject* handler = pointer.pressedHandler.get();
    pointer.pressedHit = nullptr;
    pointer.pressedHandler = nullptr;
    sendPressed(hit, handler, &Component::onPointerUp, event);
    if (key.touch) {
        // A lifted finger is over nothing any more.
        hover(pointer, nullptr, event);
        // Erased last, because pointer refers to this very entry and the hover above still uses
        // it.
        pointers_.erase(key);
    }
}

void UiSystem::fingerMoved(Input& input, int id, Vec2 position) {
    pointerMove({true, id}, position);
    const auto& touches = input.touches();
    // A finger that went down on a graphic was marked overUi then, so dragging a stick fails this
    // test and leaves the input's pointer where it was.
    const bool onField = std::any_of(touches.begin(), touches.end(),
                                     [&](const Touch& t) { return t.id == id && t.phase != TouchPhase::Ended && !t.overUi; });
    if (onField) input.placePointer(position);
}

void UiSystem::afterInput(Input& input) {
    using Kind = PointerChange::Kind;
    for (const PointerChange& change : input.changesThisFrame()) {
        const PointerKey touch{true, change.id};
        const PointerKey mouse{false, change.id};
        switch (change.kind) {
            case Kind::TouchDown:
                // Tested before calling pointerDown, whose false for a repeated down would read
                // here as a miss of the UI and place the input's pointer under a finger that may
                // be holding a control.
                if (const auto held = pointers_.find(touch); held != pointers_.end() && held->second.down) {
                    fingerMoved(input, change.id, change.position);  // the device lost the lift
                } else if (pointerDown(touch, change.position)) {
                    input.markTouchOverUi(change.id);
                } else {
                    input.placePointer(change.position);
                }
                break;
            case Kind::TouchMove: fingerMoved(input, change.id, change.position); break;
            case Kind::TouchUp: pointerUp(touch, change.position); break;
            case Kind::ButtonDown:
                // Only button 0 presses the UI. Move uses the same id 0, so the mouse's hover and
                // its press share one entry in pointers_.
                if (change.id == 0) pointerDown(mouse, change.position);
                break;
            case Kind::ButtonUp:
                if (change.id == 0) pointerUp(mouse, change.position);
                break;
            case Kind::Move: pointerMove({false, 0}, change.position); break;
        }
    }
    clickShortcuts(input);
    // The canvases are taken again: a click above may have opened or closed one.
    navigator_.update(input, canvases(), engine_.time().unscaledDeltaTime());
}

void UiSystem::clickShortcuts(const Input& input) {
    bool anyDown = false;
    for (int k = 0; k < keyCount && !anyDown; ++k) anyDown = input.keyDown(static_cast<Key>(k));
    // Without a new key there is nothing to match, so the focus candidates are not gathered.
    if (!anyDown) return;
    // All chosen before any clicks: a click that opens a panel must not hand the same press to the panel.
    std::map<Key, Handle<Button>> chosen;
    for (const FocusCandidate& c : FocusCandidate::ofTopCanvas(canvases())) {
        // Plain assignment lets a later candidate replace an earlier one with the same shortcut,
        // which leaves one button for each key.
        if (c.button && c.button->shortcut && input.keyDown(*c.button->shortcut)) chosen[*c.button->shortcut] = c.button;
    }
    for (const auto& entry : chosen) {
        // The handle is looked up at its turn, as an earlier click in this loop may have destroyed
        // the button.
        if (Button* button = entry.second.get()) button->submit();
    }
}

void UiSystem::paintOverlay(Painter& painter) {
    for (const Canvas* canvas : canvases()) {
        canvas->visitGraphics([&](Graphic& g, const CanvasGroup::State& groups) { g.paint(painter, groups.alpha); });
        // Painted straight after its own canvas, so canvases later in the order cover the focus
        // mark as well.
        navigator_.paintFocus(painter, *canvas);
    }
}

}  // namespace engine
