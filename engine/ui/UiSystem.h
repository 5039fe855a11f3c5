#pragma once
#include <compare>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/FocusCandidate.h"
#include "engine/ui/PadNavigator.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Canvas;

// Turns this frame's touches and mouse into UI pointer events, clicks and
// the on-screen controls' axes and keys (in afterInput, so the fixed steps
// of the same frame see them), and draws every canvas over the world.
//
// A down goes to the top-most graphic under the point and to the nearest
// object upward with a Button, which handles it; the up goes to the same
// objects, and the button clicks when the pointer is still over it. Each
// touch and the mouse are tracked apart, so several fingers hold several
// controls at once. A pointer that misses every graphic goes to the world
// object under it, when a world picker is set. A finger that goes down on a
// graphic is marked as the UI's (Touch::overUi); one on the open field puts
// the input's pointer where it is, while it stays down, so that an aimed shot
// has a target on a touch screen too.
//
// A key that goes down clicks the button that has it as its shortcut; of
// several, only the last drawn on the top-most canvas with any pad focus
// candidates clicks, so one press never clicks both the button that opens a
// panel and the one on it that closes it, and a dialog over the HUD keeps the
// HUD's shortcuts from reaching under it. Then the pad navigates (PadNavigator).
class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    void afterInput(Input& input) override;
    void paintOverlay(Painter& painter) override;

    // Active canvases of the scene and the kept objects, in drawing order.
    std::vector<Canvas*> canvases() const;
    // Graphics under the point, top-most first: higher sortingOrder first,
    // then later in drawing order first. Only canvases with a GraphicRaycaster take part.
    std::vector<RaycastResult> raycast(Vec2 screenPoint) const;
    // For game code: a touch or click here belongs to the UI, not the battlefield.
    bool isOverUi(Vec2 screenPoint) const { return !raycast(screenPoint).empty(); }
    // The control the pad's focus rests on, or null.
    GameObject* padFocus() const { return navigator_.focused(); }

    // The world object under a screen point, or null; the engine's setup
    // picks through the main camera with the physics.
    using WorldPicker = std::function<GameObject*(Vec2 screenPoint)>;
    void setWorldPicker(WorldPicker picker) { worldPicker_ = std::move(picker); }

private:
    struct PointerKey {
        bool touch = false;
        int id = 0;
        friend auto operator<=>(const PointerKey&, const PointerKey&) = default;
    };
    struct Pointer {
        Handle<GameObject> hovered;  // the handler the pointer is over
        Handle<GameObject> pressedHit;
        Handle<GameObject> pressedHandler;
        bool down = false;
    };
    struct Hit {
        GameObject* object = nullptr;   // the top-most graphic's object
        GameObject* handler = nullptr;  // the nearest object upward with a Button, else `object`
        bool ui = false;                // a UI graphic, not a world object
    };

    Hit hitAt(Vec2 point) const;
    // Returns whether a UI graphic was under the point.
    bool pointerDown(PointerKey key, Vec2 position);
    void pointerMove(PointerKey key, Vec2 position);
    // A finger that went down on the open field carries the pointer with it.
    void fingerMoved(Input& input, int id, Vec2 position);
    void pointerUp(PointerKey key, Vec2 position);
    void hover(Pointer& pointer, GameObject* over, const PointerEvent& event);
    void clickShortcuts(const Input& input);

    Engine& engine_;
    WorldPicker worldPicker_;
    std::map<PointerKey, Pointer> pointers_;
    PadNavigator navigator_;
};

}  // namespace engine
