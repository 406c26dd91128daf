#pragma once
// UiFixture: an engine with the presentation headless (renderer offscreen, input, UI),
// so tests build screens with the UI helpers and drive them through real input.

#include "engine/Presentation.h"
#include "engine/input/Input.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace gild::test {

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        presentation = std::make_unique<Presentation>(engine(), RendererDef{.headless = true});
    }
    void TearDown() override {
        engine().DestroyAll();
        presentation.reset();
        EngineFixture::TearDown();
    }
    Input& input() { return presentation->input(); }
    UiSystem& ui() { return presentation->ui(); }

    /// Press and release at a canvas point, three frames.
    void TapAt(Vec2 p) {
        input().QueuePointer(p, Input::PointerAction::Move);
        input().QueuePointer(p, Input::PointerAction::Down);
        input().QueuePointer(p, Input::PointerAction::Up);
        RunFrames(3);
    }
    void PressAt(Vec2 p) {
        input().QueuePointer(p, Input::PointerAction::Move);
        input().QueuePointer(p, Input::PointerAction::Down);
        RunFrames(2);
    }
    void ReleaseAt(Vec2 p) {
        input().QueuePointer(p, Input::PointerAction::Move);
        input().QueuePointer(p, Input::PointerAction::Up);
        RunFrames(2);
    }
    /// The canvas point of a UI position (from the screen centre, y up).
    static Vec2 Screen(float x, float y) { return {640 + x, 360 - y}; }

    std::unique_ptr<Presentation> presentation;
};

} // namespace gild::test
