#pragma once
// Pieces the themed slot screens share: the cabinet around the reel window, the top bar
// (home, credit, title, level), win banners and coin bursts, notices, and the sounds.
// Positions are logical canvas pixels from the centre, y up; the reel window of
// ReelBuild.h sits between the cabinet's top and bottom bands.

#include "engine/Math.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace gild {

class AudioSource;
class Button;
class Engine;
class Image;
class Node;
class Text;
struct BuiltReels;
struct ReelLayout;

namespace slotkit_ui {

/// A picture by path ("ui/coin", "themedslots/reel_back") or, with the prefix "emoji:", a
/// colour emoji ("emoji:🎃").
SpriteRef Picture(const std::string& path, float emojiSize = 128);

/// The world art of a machine: `backdrop` behind everything, the cabinet's opaque top
/// and bottom bands over the strips (they hide the strips outside the window) and a gold
/// frame around the window. `theme` picks the art: "" (purple), "sand" or "night".
void Cabinet(Engine& engine, const ReelLayout& layout, const std::string& backdrop,
             const std::string& theme);

/// The top bar's pieces, as built by TopBar.
struct TopBar {
    Button* home = nullptr;
    Text* credit = nullptr;
    Text* level = nullptr;
    Image* levelBar = nullptr;
    Button* shop = nullptr;
};
/// Home button, credit card, the machine's name and the level with its bar.
TopBar MakeTopBar(Node* canvas, const std::string& title);

/// A big outlined title that pulses while shown ("Pulse" clip; "Rest" stops it).
Text* PulsingTitle(Node* parent, const std::string& name, Vec2 at, Vec2 size, float fontSize);
/// The win banner: a pulsing shadowed title on a dark gold-rimmed plate (`plate`, hidden; shown
/// while the title has text), for a place that hides no symbol.
Text* WinPlate(Node* parent, const std::string& name, Vec2 at, Node** plate);
/// A banner: a turning golden burst behind a big title, hidden.
Node* Banner(Node* parent, const std::string& name, const std::string& text, Vec2 at);
/// A burst of coins thrown up from `at`, played each time it is shown; hidden.
Node* CoinBurst(Node* parent, const std::string& name, Vec2 at, float direction);
/// A notice pill near the bottom, hidden.
Node* Toast(Node* parent, const std::string& name, const std::string& text, Vec2 at);

/// The screen's sound sources: one for one-shots, one loop for the running reels.
struct Speakers {
    AudioSource* oneShots = nullptr;
    AudioSource* reels = nullptr;
};
Speakers MakeSpeakers(Engine& engine);
AudioClipPtr Sound(const char* name);

/// The colour of pay line `i` (its highlight, preview and number).
Color LineColour(size_t i);

/// The pay lines over the reels, hidden, as a group named "Lines": one WinningLine per
/// entry of `lines` (the row on each reel, 0 at the top), each with its highlight
/// ("LineN/Highlight"), reporting to the line slot (`newSlot` not 0) or the zombie slot.
Node* PayLineGroup(Node* parent, const std::vector<std::array<int, 5>>& lines,
                   const ReelLayout& layout, const BuiltReels& reels, int newSlot);

/// A caption over a value on a small box ("BET" 100); the value text goes to `value`.
Node* BetBox(Node* parent, const std::string& name, const std::string& caption, Vec2 at,
             Text** value);

/// A wallet-style card: an icon, a small caption over a value; returns the value's text.
Text* CounterCard(Node* parent, const std::string& name, const std::string& icon,
                  const std::string& caption, Vec2 at, Color colour);

/// The screen's keys: Escape does `back` (what its home or back button does), Space does
/// `main` (spin, tap...).
void ScreenKeysOn(Node* node, std::function<void()> back, std::function<void()> main = {});
/// Makes `panel` a layer while it is shown: Escape does `close`, Space does `main`; an
/// empty `close` swallows Escape (a round that must be played out).
void LayerOn(Node* panel, std::function<void()> close, std::function<void()> main = {});

/// A wide button whose click runs `fn`.
Button* Action(Node* parent, const std::string& name, int kind, const std::string& label, Vec2 at,
               Vec2 size, std::function<void()> fn, float fontSize = 24);

} // namespace slotkit_ui
} // namespace gild
