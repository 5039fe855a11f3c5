#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/render/Painter.h"
#include "engine/render/WorldRect.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlGroundChunks.h"
#include "engine/sdl/SdlPainter.h"

namespace engine {

class Camera;
class SdlWindow;
class SpriteHole;
class SpriteRenderer;
class SpriteTrail;

// Draws each frame into the window: the main camera's background, every
// active sprite and trail of the scene and of the objects kept across loads
// (by sortingOrder, then creation order; the still ones at the bottom of that
// order from SdlGroundChunks), then every system's overlay through this
// painter, and shows it. Without a camera only the overlays are drawn.
class SdlRenderSystem : public EngineSystem, public Painter {
public:
    SdlRenderSystem(Engine& engine, SdlWindow& window);

    // Rasterises every sprite the scene and its templates can draw, at the
    // sizes their objects give, before the scene's first frame.
    void sceneLoaded(Scene& scene, const SceneAssets& assets) override;
    void draw() override;

    void fillRect(const Rect& rect, Color color) override { painter_.fillRect(rect, color); }
    void drawSprite(std::string_view sprite, const Rect& rect, float rotationDegrees, Color color) override {
        painter_.drawSprite(sprite, rect, rotationDegrees, color);
    }
    void drawText(std::string_view text, const Rect& rect, float fontSize, Color color, TextAlign align) override {
        painter_.drawText(text, rect, fontSize, color, align);
    }
    Vec2 measureText(std::string_view text, float fontSize) override { return painter_.measureText(text, fontSize); }
    void fillRing(Vec2 center, float outer, float inner, Color color) override { painter_.fillRing(center, outer, inner, color); }

    // The last frame, once the window keeps frames (SdlWindow::keepFrames).
    bool readPixels(std::vector<std::uint32_t>& rgba, int& width, int& height) const;
    bool saveScreenshot(const std::filesystem::path& path) const;

    SdlPainter& painter() { return painter_; }
    SdlGroundChunks& groundChunks() { return ground_; }
    // Where the renderer's sprite lands on the game screen, before it is turned.
    static Rect screenRect(const SpriteRenderer& renderer, const Camera& camera);

private:
    // A sprite or a whole trail, in the order they are drawn, and what it covers on the screen.
    struct Drawn {
        int sortingOrder;
        std::uint64_t creationOrder;
        const SpriteRenderer* sprite;
        const SpriteTrail* trail;
        Rect bounds;
    };

    // A flat black layer with a hole over the whole view (a night): its
    // darkness is drawn as a tint of everything beneath it, which blending
    // would give anyway (it is linear in colour), instead of a screenful of
    // blended fill. Only the hole's square is drawn untinted, with the hole's
    // picture over it.
    struct Veil {
        std::size_t index;  // in drawn_
        float keep;         // what of each colour shows through it
        SDL_Rect square;    // the hole's square, in whole game pixels, on the screen
        Color color;
    };

    void drawWorld(const Camera& camera);
    // Finds the leading run of drawn_ that the ground's chunks draw, and where it ends in the draw order.
    SdlGroundChunks::Order grounded();
    std::optional<Veil> findVeil(const Camera& camera);
    void drawVeiled(const Veil& veil, const Camera& camera, const WorldRect& view);
    // drawn_[from, to) with each colour's red, green and blue times `keep`; only those reaching `clip` when given.
    void drawRange(std::size_t from, std::size_t to, const Camera& camera, const WorldRect& view, float keep,
                   const SDL_Rect* clip = nullptr);
    // The sprite less the square round the hole's target, then the hole's picture in that square.
    void drawWithHole(const SpriteRenderer& renderer, const SpriteHole& hole, const Camera& camera, Color color);
    void drawTrail(const SpriteTrail& trail, const Camera& camera, const WorldRect& view, float keep);

    Engine& engine_;
    SdlWindow& window_;
    SdlPainter painter_;
    SdlGroundChunks ground_;
    std::vector<Drawn> drawn_;  // reused every frame
    std::size_t grounded_ = 0;  // how many of drawn_ the ground's chunks draw
};

}  // namespace engine
