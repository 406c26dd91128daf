/*
 * Builds the pieces the economy screens have in common, from the background canvas to the sound
 * sources. Where a caller needs to update or trigger a piece later, the helper returns that inner
 * part.
 */
#include "economy/EconomyUi.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/render/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"

namespace gild::economy_ui {

Node* ScreenCanvas(Engine& engine, const std::string& background) {
    Node* canvas = ui::Canvas(engine, "Canvas");
    SpriteRef sprite = Resources::LoadSprite(background);
    Image* bg =
        ui::Fill(canvas, "Background")->AddWith<Image>([&](Image& i) { i.sprite = sprite; });
    bg->raycastTarget = false;
    return canvas;
}

// Returns the amount text and not the card, so the caller can change the number. With a width of
// 200 the icon spans -91 to -45 and the text -36 to 84, inside the card's edges at -100 and 100.
Text* WalletCard(Node* parent, const std::string& name, const std::string& icon, Vec2 at,
                 float width, const std::string& amount) {
    Image* card = ui::Image(parent, name, house::UiArt("card"), at, {width, 60}, true);
    card->raycastTarget = false;
    house::Icon(&card->node(), "Icon", icon, {-width / 2 + 32, 0}, 46);
    Text* t = house::Label(&card->node(), "Amount", amount, {24, 1}, {width - 80, 40},
                           house::TextRole::Button, house::gold_bright);
    t->bestFit = true;
    return t;
}

void TitleRibbon(Node* parent, const std::string& title, float width) {
    Image* ribbon =
        ui::Image(parent, "Title", house::UiArt("panel_header"), {0, 300}, {width, 88}, true);
    ribbon->raycastTarget = false;
    house::Label(&ribbon->node(), "Text", title, {0, 8}, {width - 100, 44},
                 house::TextRole::Header);
}

Button* BackButton(Node* parent, std::function<void()> action) {
    Button* b = house::IconButton(parent, "Back", "back", {-588, 306}, 72);
    b->onClick.AddListener(std::move(action));
    return b;
}

// Each sound gets a child node of its own, so whether Play lets it sound depends on `parent` being
// active.
AudioSource* Sound(Node* parent, const std::string& name, const char* clip, float volume) {
    Node* n = parent->CreateChild(name);
    AudioSource* s = n->Add<AudioSource>();
    s->SetClip(SoundBank::Get(clip));
    s->SetVolume(volume);
    return s;
}

// A missing source or one on an inactive node is skipped silently, so callers can pass an unset
// field. Play a sound before hiding the node it hangs under.
void Play(AudioSource* source) {
    if (source && source->node().activeInHierarchy()) {
        source->Play();
    }
}

} // namespace gild::economy_ui
