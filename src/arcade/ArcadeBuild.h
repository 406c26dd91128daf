#pragma once
// Small builders both arcade games use for their scenes.

#include "engine/Math.h"
#include "engine/render/Color.h"

#include <string>

namespace gild {

class AudioSource;
class Node;

/// A child of `parent` playing the sound bank's `clip` when asked.
AudioSource* ArcadeSound(Node* parent, const char* name, const char* clip);

/// A child of `parent` showing picture `art` at `at`, `size` world units, tinted `color`.
Node* WorldSprite(Node* parent, const std::string& name, const char* art, Vec2 at, Vec2 size,
                  int order, Color color = Color::White);

} // namespace gild
