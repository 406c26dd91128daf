#pragma once
// UiDrawFixture: an engine with the headless renderer and the UI system, a canvas to put
// elements on, and a way to read back what the last frame drew.

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <memory>

namespace gild::test {

class UiDrawFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        renderer = std::make_unique<Renderer>(RendererDef{.headless = true});
        renderer->clearColor = Color::Black;
        ui = std::make_unique<UiSystem>(engine(), *renderer);
        engine().AddSystem(renderer.get());
        engine().AddSystem(ui.get());
        canvas = engine().CreateNode("Canvas");
        canvas->Add<Canvas>();
    }
    void TearDown() override {
        engine().DestroyAll();
        engine().RemoveSystem(ui.get());
        engine().RemoveSystem(renderer.get());
        ui.reset();
        renderer.reset();
        EngineFixture::TearDown();
    }

    /// The colour the last frame left at a canvas pixel (top-left origin, y down).
    Color PixelAt(int x, int y) const {
        uint32_t argb = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(renderer->sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
        return Color::Rgb(argb & 0xffffff);
    }

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiSystem> ui;
    Node* canvas = nullptr;
};

} // namespace gild::test
