#pragma once
// Presentation: what makes the engine seen and played — the renderer (window or
// offscreen), input, the UI, the world and the immediate GUI passes, and sound — created together
// and plugged into the engine in frame order.

#include "engine/render/Renderer.h"

#include <memory>

namespace gild {

class Engine;
class Input;
class UiSystem;
class Navigation;
class FocusRing;
class WorldPass;
class GuiPass;
class AudioSystem;

class Presentation {
public:
    Presentation(Engine& engine, const RendererDef& def);
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    Renderer& renderer() { return *renderer_; }
    Input& input() { return *input_; }
    UiSystem& ui() { return *ui_; }
    Navigation& navigation() { return *navigation_; }
    FocusRing& focusRing() { return *focusRing_; }
    AudioSystem& audio() { return *audio_; }

private:
    Engine& engine_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<WorldPass> world_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Navigation> navigation_;
    std::unique_ptr<FocusRing> focusRing_;
    std::unique_ptr<GuiPass> gui_;
    std::unique_ptr<EngineSystem> frameEnd_;
    std::unique_ptr<AudioSystem> audio_;
};

} // namespace gild
