#include "engine/Presentation.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/WorldPass.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>

namespace gild {
namespace {

// Lets text textures that nobody draws any more go.
class FontHousekeeping : public EngineSystem {
public:
    explicit FontHousekeeping(Renderer& r) : renderer_(r) {}
    void EndFrame() override { renderer_.fonts().EndFrame(); }

private:
    Renderer& renderer_;
};

} // namespace

Presentation::Presentation(Engine& engine, const RendererDef& def) : engine_(engine) {
    SDL_SetMainReady();
    renderer_ = std::make_unique<Renderer>(def);
    input_ = std::make_unique<Input>(engine, renderer_.get());
    world_ = std::make_unique<WorldPass>(engine, *renderer_);
    ui_ = std::make_unique<UiSystem>(engine, *renderer_);
    gui_ = std::make_unique<GuiPass>(engine, *renderer_);
    // Where no UI element takes the pointer, the world's colliders may.
    ui_->SetWorldPicker([&engine](Vec2 canvas) -> Node* {
        Physics2D* world = Physics2D::Find(engine);
        if (!world) {
            return nullptr;
        }
        const Vec3 p = Camera::MainCanvasToWorld(canvas);
        const auto hits = world->OverlapPoint({p.x, p.y});
        return hits.empty() ? nullptr : &hits.front()->node();
    });
    navigation_ = std::make_unique<Navigation>(engine);
    focusRing_ = std::make_unique<FocusRing>(engine, *renderer_, *ui_);
    frameEnd_ = std::make_unique<FontHousekeeping>(*renderer_);
    engine.AddSystem(input_.get());
    engine.AddSystem(ui_.get());
    // The keys, after the pointer and before every OnFrame.
    engine.AddSystem(navigation_.get());
    engine.AddSystem(focusRing_.get()); // forgets the controls that go; Navigation drives it
    engine.AddSystem(renderer_.get());
    engine.AddSystem(frameEnd_.get());
    // Sound is mixed last, for exactly the real time the frame took.
    audio_ = AudioSystem::Create(def.headless);
    engine.AddSystem(audio_.get());
}

Presentation::~Presentation() {
    engine_.RemoveSystem(audio_.get());
    engine_.RemoveSystem(frameEnd_.get());
    engine_.RemoveSystem(renderer_.get());
    engine_.RemoveSystem(focusRing_.get());
    engine_.RemoveSystem(navigation_.get());
    engine_.RemoveSystem(ui_.get());
    engine_.RemoveSystem(input_.get());
    audio_.reset();
    gui_.reset();
    focusRing_.reset();
    navigation_.reset();
    ui_.reset();
    world_.reset();
    input_.reset();
    renderer_.reset();
}

} // namespace gild
