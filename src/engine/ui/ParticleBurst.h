#pragma once
// ParticleBurst: a one-shot spray of small pictures — coins flying out of a win, confetti.
//
//   auto* coins = node->Add<ParticleBurst>();
//   coins->sprites = {Resources::Emoji("🪙", 48)};
//   coins->count = 24;
//   coins->speed = {250, 500};
//
// It bursts whenever it becomes enabled (so showing its node again plays it again), or on
// Play(). Every particle leaves `origin` at once in a random direction within the cone,
// falls with `gravity`, turns with its spin, grows or shrinks from startScale to endScale,
// fades out in the second half of its life (fadeOut) and disappears at the end of it.
// The random draws come from the engine-wide generator, so a seeded game bursts the same
// way every time. Particles live in the element's space (logical pixels, y up, from its
// pivot) and move with the element. Hiding the node clears them.

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace gild {

class ParticleBurst : public Graphic {
public:
    /// A closed range to draw from; min > max is taken as max..min.
    struct Range {
        float min = 0, max = 0;
    };

    struct Particle {
        Vec2 position;   // element space
        Vec2 velocity;   // pixels per second
        float angle = 0; // degrees, counter-clockwise
        float spin = 0;  // degrees per second
        float age = 0;   // seconds since the burst
        float lifetime = 1;
        Color color;
        int sprite = -1; // index into `sprites`, -1 = a white square
    };

    /// An effect is not hit by the pointer unless asked (raycastTarget).
    ParticleBurst() { raycastTarget = false; }

    /// Particles per burst.
    int count = 20;
    /// One is picked at random for each particle; none = white squares (tinted by colors).
    std::vector<SpriteRef> sprites;
    /// One is picked at random for each particle (confetti); none = white. The element's
    /// `color` tints them all.
    std::vector<Color> colors;
    /// Height of a particle at scale 1, in pixels; the width follows the sprite's shape.
    float size = 32;
    /// Where the particles start, in the element's space.
    Vec2 origin;
    /// Middle of the cone, degrees (0 right, 90 up), and its full width (360 = all round).
    float direction = 90;
    float spread = 360;
    /// Start speed, pixels per second.
    Range speed{200, 400};
    /// Downward acceleration, pixels per second squared (negative rises).
    float gravity = 600;
    /// Turning speed, degrees per second; `randomAngle` also starts each at a random angle.
    Range spin{-180, 180};
    bool randomAngle = false;
    /// Seconds each particle lives.
    Range lifetime{1, 1.5f};
    float startScale = 1;
    float endScale = 1;
    bool fadeOut = true;
    /// Bursts again as soon as the last particle of a burst is gone.
    bool loop = false;
    /// Move with the real frame time, ignoring the game's time scale.
    bool useUnscaledTime = false;

    /// A new burst now (the particles of the previous one are dropped).
    void Play();
    /// Removes every particle; a looping burst stops until the next Play.
    void Stop();
    /// True while any particle lives.
    bool isPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void Draw(UiDrawContext& ctx) override;

private:
    Particle Spawn() const;
    bool looping_ = false; // a loop runs until Stop or hiding
    std::vector<Particle> particles_;
};

} // namespace gild
