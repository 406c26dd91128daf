#pragma once
// Small helpers that make scene-building code read like a layout:
//
//   Node* canvas = ui::Canvas(engine, "Canvas");
//   ui::Image(canvas, "Panel", Resources::LoadSprite("ui/panel"), {0, 0}, {600, 400}, true);
//   Button* play = ui::Button(canvas, "Play", Resources::LoadSprite("ui/button_gold"),
//                             {0, -120}, {240, 72}, "Play", 26);
//
// Positions are from the parent's centre, y up, in logical pixels.

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace gild {
class Engine;
class Node;
} // namespace gild

namespace gild::ui {

/// A root node with a Canvas covering the screen.
Node* Canvas(Engine& engine, const std::string& name, int sortingOrder = 0);
/// A child with a rect and nothing else (a group).
Node* Group(Node* parent, const std::string& name, Vec2 position = {}, Vec2 size = {0, 0});
/// A child that fills its parent.
Node* Fill(Node* parent, const std::string& name);
gild::Image* Image(Node* parent, const std::string& name, SpriteRef sprite, Vec2 position,
                   Vec2 size, bool sliced = false);
gild::Text* Text(Node* parent, const std::string& name, const std::string& text, Vec2 position,
                 Vec2 size, float fontSize, Color color = Color::White,
                 FontFace font = FontFace::Sans);
/// A button: an image with a Button and a centred bold label child named "Label".
gild::Button* Button(Node* parent, const std::string& name, SpriteRef sprite, Vec2 position,
                     Vec2 size, const std::string& label = {}, float fontSize = 26,
                     Color labelColor = Color::White);

} // namespace gild::ui
