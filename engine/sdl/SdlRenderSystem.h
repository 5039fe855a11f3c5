#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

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
    // A sprite or a whole trail, in the order they are drawn.
    struct Drawn {
        int sortingOrder;
        std::uint64_t creationOrder;
        const SpriteRenderer* sprite;
        const SpriteTrail* trail;
    };

    void drawWorld(const Camera& camera);
    // The sprite less the square round the hole's target, then the hole's picture in that square.
    void drawWithHole(const SpriteRenderer& renderer, const SpriteHole& hole, const Camera& camera);
    void drawTrail(const SpriteTrail& trail, const Camera& camera, const WorldRect& view);

    Engine& engine_;
    SdlWindow& window_;
    SdlPainter painter_;
    SdlGroundChunks ground_;
    std::vector<Drawn> drawn_;  // reused every frame
};

}  // namespace engine
