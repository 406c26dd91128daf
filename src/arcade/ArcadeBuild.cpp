/*
 * Makes a child node under a given parent and fits it with one component, a sound source or a
 * sprite, set up from the caller's values.
 */
#include "arcade/ArcadeBuild.h"

#include "engine/Node.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"

namespace gild {

AudioSource* ArcadeSound(Node* parent, const char* name, const char* clip) {
    Node* n = parent->CreateChild(name);
    AudioSource* source = n->Add<AudioSource>();
    source->SetClip(SoundBank::Get(clip));
    return source;
}

Node* WorldSprite(Node* parent, const std::string& name, const char* art, Vec2 at, Vec2 size,
                  int order, Color color) {
    Node* n = parent->CreateChild(name);
    // Relative to the parent, not the world. Depth stays 0, leaving order to decide what is in
    // front.
    n->localPosition = {at.x, at.y, 0};
    n->AddWith<SpriteRenderer>([&](SpriteRenderer& s) {
        s.sprite = Resources::LoadSprite(art);
        s.size = size;
        s.sortingOrder = order;
        s.color = color;
    });
    return n;
}

} // namespace gild
