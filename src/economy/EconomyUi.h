#pragma once
// What the economy's screens share: the screen's top bar (a back button, the title ribbon
// and wallet cards), wallet cards, sound sources and the canvas every screen is laid on.
// Internal to the economy; positions are logical pixels from the parent's centre, y up.

#include "engine/Math.h"

#include <functional>
#include <string>

namespace gild {

class AudioSource;
class Button;
class Engine;
class Node;
class Text;

namespace economy_ui {

/// The screen's canvas ("Canvas") over a full-screen picture ("Canvas/Background"); the
/// picture is a path under the art folder ("ui/bg_casino", "economy/town_bg").
Node* ScreenCanvas(Engine& engine, const std::string& background = "ui/bg_casino");

/// A card with a kit icon ("coin", "gem", "credit", "star") and an amount beside it; the
/// amount text is returned ("<name>/Amount").
Text* WalletCard(Node* parent, const std::string& name, const std::string& icon, Vec2 at,
                 float width, const std::string& amount = "0");

/// The title ribbon at the top of a screen ("Title/Text").
void TitleRibbon(Node* parent, const std::string& title, float width = 420);

/// A round back button at the top-left corner ("Back").
Button* BackButton(Node* parent, std::function<void()> action);

/// An audio source on a child node of `parent`, playing a clip of the sound bank.
AudioSource* Sound(Node* parent, const std::string& name, const char* clip, float volume = 0.8f);

/// Plays a source when it can sound (set and active).
void Play(AudioSource* source);

} // namespace economy_ui
} // namespace gild
