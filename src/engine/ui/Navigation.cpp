#include "engine/ui/Navigation.h"

#include "engine/input/Input.h"
#include "engine/ui/FocusRing.h"

#include <algorithm>

namespace gild {
namespace {

Navigation* gCurrent = nullptr;
// Enabled in the order they opened (main thread only).
std::vector<BackLayer*> gLayers;
std::vector<ScreenKeys*> gScreens;

template <class T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T>
void MoveToTop(std::vector<T*>& list, T* item) {
    Remove(list, item);
    list.push_back(item);
}

// Runs `action` when it is set; true when something took the key.
bool Take(const std::function<void()>& action, bool swallow) {
    if (action) {
        // A copy: the action may close the layer and so destroy what holds it.
        const std::function<void()> run = action;
        run();
        return true;
    }
    return swallow;
}

} // namespace

void ScreenKeys::OnEnable() {
    MoveToTop(gScreens, this);
}
void ScreenKeys::OnDisable() {
    Remove(gScreens, this);
}

void BackLayer::OnEnable() {
    MoveToTop(gLayers, this);
}
void BackLayer::OnDisable() {
    Remove(gLayers, this);
}

Navigation::Navigation(Engine& engine) : engine_(engine) {
    gCurrent = this;
}

Navigation::~Navigation() {
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

Navigation* Navigation::Current() {
    return gCurrent;
}

const std::vector<BackLayer*>& Navigation::OpenLayers() {
    return gLayers;
}

BackLayer* Navigation::TopLayer() {
    return gLayers.empty() ? nullptr : gLayers.back();
}

bool Navigation::ModalOpen() {
    return std::any_of(gLayers.begin(), gLayers.end(), [](BackLayer* l) { return l->modal; });
}

ScreenKeys* Navigation::Screen() {
    return gScreens.empty() ? nullptr : gScreens.back();
}

namespace {

// The topmost layer that answers the key takes it; a modal one without an answer swallows
// it; with no layer answering, the screen's own answer.
bool Answer(std::function<void()> BackLayer::*layerAnswer,
            std::function<void()> ScreenKeys::*screenAnswer) {
    for (auto it = gLayers.rbegin(); it != gLayers.rend(); ++it) {
        BackLayer* layer = *it;
        if (layer->*layerAnswer || layer->modal) {
            return Take(layer->*layerAnswer, true);
        }
    }
    ScreenKeys* screen = Navigation::Screen();
    return screen && Take(screen->*screenAnswer, false);
}

} // namespace

bool Navigation::Back() {
    return Answer(&BackLayer::close, &ScreenKeys::back);
}

bool Navigation::MainAction() {
    return Answer(&BackLayer::mainAction, &ScreenKeys::mainAction);
}

void Navigation::DispatchPointer() {
    Input* input = Input::Current();
    if (!input) {
        return;
    }
    for (std::string_view key : {kBackKey, kPadBackKey}) {
        if (Input::GetKeyDown(key) && Back()) {
            input->ConsumeKey(key);
        }
    }
    // The ring first: Enter (or A) presses the control it marks rather than the main action.
    if (FocusRing* ring = FocusRing::Current()) {
        ring->HandleKeys();
    }
    for (std::string_view key : kPadMainKeys) {
        if (Input::GetKeyDown(key) && MainAction()) {
            input->ConsumeKey(key);
        }
    }
    if (input->textEntry()) {
        return;
    }
    for (std::string_view key : kMainKeys) {
        if (Input::GetKeyDown(key)) {
            if (MainAction()) {
                for (std::string_view k : kMainKeys) {
                    input->ConsumeKey(k);
                }
            }
            break;
        }
    }
}

} // namespace gild
