// A busy screen drawn offscreen at 1280x720: 300 UI elements, 60 of them texts that change
// every frame, as a casino screen with counters looks. Update and render together.

#include "BenchRuntime.h"
#include "app/GameRuntime.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/render/Resources.h"
#include "engine/ui/UiBuild.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>

namespace {

using namespace gild;

// Adds 137 on each frame, so the label runs 0, 137, 274 and its string differs every time, which
// keeps the text from staying static during the measurement. The text pointer must be set before
// the first OnFrame, as BuildBusyScreen does in the AddWith callback.
class Counter : public Behaviour {
public:
    Text* text = nullptr;
    int value = 0;
    void OnFrame() override { text->SetText(fmt::format("{}", value += 137)); }
};

// Keeps the total at 300 elements with or without the background, so both benchmarks draw the same
// number. The canvas node itself isn't counted.
void BuildBusyScreen(Engine& engine, bool background) {
    Node* canvas = ui::Canvas(engine, "Canvas");
    if (background) {
        ui::Fill(canvas, "Background")->AddWith<Image>([](Image& i) {
            i.sprite = Resources::LoadSprite("ui/bg_casino");
        });
    }
    const char* buttons[] = {"button_gold", "button_purple", "button_green", "button_red"};
    const char* icons[] = {"coin", "gem", "credit", "star", "lock"};
    int made = background ? 1 : 0;
    // 60 buttons with labels (120 elements), 60 icons, 60 counters, rest static labels.
    for (int i = 0; i < 60; ++i) {
        // Ten columns by six rows: i = 37 gives column 7 and row 3, so x = 315 and y = -30.
        const float x = -560.0f + 125.0f * static_cast<float>(i % 10);
        const float y = 300.0f - 110.0f * static_cast<float>(i / 10);
        ui::Button(canvas, "B" + std::to_string(i),
                   Resources::LoadSprite(std::string("ui/") + buttons[i % 4]), {x, y}, {110, 40},
                   "Bet", 18);
        ui::Image(canvas, "I" + std::to_string(i),
                  Resources::LoadSprite(std::string("ui/") + icons[i % 5]), {x - 40, y - 40},
                  {28, 28});
        Text* t = ui::Text(canvas, "C" + std::to_string(i), "0", {x + 15, y - 40}, {90, 28}, 16);
        t->node().AddWith<Counter>([t](Counter& c) { c.text = t; });
        made += 4;
    }
    // Tops the screen up to 300. The loop above leaves made at 240, or 241 with the background, so
    // 60 or 59 labels are added here.
    for (int i = made; i < 300; ++i) {
        ui::Text(canvas, "L" + std::to_string(i), "Lucky",
                 {-600.0f + 4.0f * static_cast<float>(i), -340}, {60, 20}, 14);
    }
}

void RunBusyScreen(benchmark::State& state, bool background) {
    auto rt = OpenBenchRuntime(state, "gild-ui-bench");
    if (!rt) {
        return;
    }
    SceneDef scene{200, "Busy", {}, [background](Engine& e) { BuildBusyScreen(e, background); }};
    rt->StartScene(scene);
    // Runs one frame before the timed loop, so that first-frame work stays out of the measurement.
    rt->engine().RunFrame(1.0 / 60);
    for (auto _ : state) {
        rt->engine().RunFrame(1.0 / 60);
    }
    // A fixed figure, not a count of nodes: it must change together with the limit in
    // BuildBusyScreen.
    state.counters["elements"] = 300;
    // This is the render time of the last frame alone, not an average over the iterations.
    state.counters["render_ms"] = rt->presentation().renderer().lastRenderSeconds() * 1000;
}

void BM_BusyScreen300Elements(benchmark::State& state) {
    RunBusyScreen(state, false);
}
BENCHMARK(BM_BusyScreen300Elements)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BusyScreenOverFullBackground(benchmark::State& state) {
    RunBusyScreen(state, true);
}
BENCHMARK(BM_BusyScreenOverFullBackground)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
