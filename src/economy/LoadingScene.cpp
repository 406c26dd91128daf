// The loading screen on the way home: the wordmark on its medallion and a row of gold
// beads that light one after another.

#include "economy/LoadingScreen.h"
#include "economy/Scenes.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"
#include "shell/SlowSpin.h"

namespace gild {

void BuildLoading(Engine& engine) {
    Node* canvas = ui::Canvas(engine, "Canvas");
    house::Backdrop(canvas, "Background", "bg_loading");
    Image* glow = ui::Image(canvas, "Glow", house::UiArt("burst"), {0, 60}, {560, 560});
    glow->raycastTarget = false;
    glow->color = Color(1, 1, 1, 0.4f);
    glow->node().AddWith<SlowSpin>([](SlowSpin& s) { s.degreesPerSecond = 10; });
    ui::Image(canvas, "Logo", house::UiArt("logo"), {0, 60}, {600, 197})->raycastTarget = false;
    Node* beads = ui::Group(canvas, "Beads", {0, -200}, {640, 40});
    LoadingScreen* screen = canvas->Add<LoadingScreen>();
    // The screen opens home in a moment; Escape goes there at once.
    canvas->AddWith<ScreenKeys>([](ScreenKeys& k) { k.back = [] { Scenes::Load(1); }; });
    constexpr int kBeads = 16;
    for (int i = 0; i < kBeads; ++i) {
        const float x = (static_cast<float>(i) - (kBeads - 1) / 2.0f) * 38.0f;
        ui::Image(beads, "Off" + std::to_string(i), house::UiArt("radio_off"), {x, 0}, {32, 32})
            ->raycastTarget = false;
        Image* on =
            ui::Image(beads, "On" + std::to_string(i), house::UiArt("radio_on"), {x, 0}, {32, 32});
        on->raycastTarget = false;
        on->node().SetActive(false);
        screen->objectsToActivate.push_back(&on->node());
    }
    house::Label(canvas, "Text", "Loading…", {0, -250}, {400, 32}, house::TextRole::Body)->shadow =
        true;
}

} // namespace gild
