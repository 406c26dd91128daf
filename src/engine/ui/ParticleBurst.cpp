/*
 * Simulates a burst of short-lived particles in the element's own space and draws them as textured
 * quads. Play fills the list through Spawn, OnFrame moves and ages the particles and drops the
 * finished ones, and Draw groups what is left by sprite. Enabling the element starts a burst and
 * disabling it clears the list.
 */
#include "engine/ui/ParticleBurst.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"

#include <algorithm>
#include <cmath>

namespace gild {
namespace {

float DrawFrom(const ParticleBurst::Range& r) {
    return Random::Range(std::min(r.min, r.max), std::max(r.min, r.max));
}

} // namespace

ParticleBurst::Particle ParticleBurst::Spawn() const {
    Particle p;
    p.position = origin;
    // Spread is the full width of the cone, so half goes to each side: direction 90 with spread 60
    // gives headings from 60 to 120 degrees. The random draws here share one sequence, so
    // reordering them changes what a seeded game shows.
    const float heading = (direction + Random::Range(-0.5f, 0.5f) * spread) * kDegToRad;
    const float v = DrawFrom(speed);
    p.velocity = {std::cos(heading) * v, std::sin(heading) * v};
    p.spin = DrawFrom(spin);
    p.angle = randomAngle ? Random::Range(0.0f, 360.0f) : 0.0f;
    p.lifetime = std::max(DrawFrom(lifetime), 0.0f);
    // The size is passed as the upper bound, so this relies on the integer Range leaving its
    // maximum out.
    p.sprite = sprites.empty() ? -1 : Random::Range(0, static_cast<int>(sprites.size()));
    p.color = colors.empty()
                  ? Color::White
                  : colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
    return p;
}

void ParticleBurst::Play() {
    particles_.clear();
    for (int i = 0; i < count; ++i) {
        particles_.push_back(Spawn());
    }
    // An empty burst never loops; otherwise OnFrame would restart it every frame.
    looping_ = loop && count > 0;
}

void ParticleBurst::Stop() {
    particles_.clear();
    looping_ = false;
}

void ParticleBurst::OnEnable() {
    Play();
}

void ParticleBurst::OnDisable() {
    Stop();
}

void ParticleBurst::OnFrame() {
    const float dt = useUnscaledTime ? Time::RealDelta() : Time::Delta();
    if (dt <= 0) {
        return;
    }
    for (Particle& p : particles_) {
        // Velocity changes before position, so the move uses the new speed: with gravity 600 and a
        // 0.1 s frame, y speed drops by 60 first.
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.angle += p.spin * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // looping_ is cleared by Stop, while switching off the public `loop` flag lets the current
    // burst finish without another.
    if (particles_.empty() && looping_ && loop) {
        Play();
    }
}

void ParticleBurst::Draw(UiDrawContext& ctx) {
    const SpriteRef white = Resources::White();
    // One batch of triangles per picture.
    for (int batch = -1; batch < static_cast<int>(sprites.size()); ++batch) {
        // Batch -1 holds the particles without a sprite, and a null entry in the list is also
        // drawn white. A particle whose index lies beyond a shortened list matches no batch and is
        // not drawn.
        const SpriteRef& sprite = batch < 0 || !sprites[static_cast<size_t>(batch)]
                                      ? white
                                      : sprites[static_cast<size_t>(batch)];
        if (!sprite) {
            continue;
        }
        const float aspect = sprite->size.y > 0 ? sprite->size.x / sprite->size.y : 1.0f;
        std::vector<Vec2> points;
        std::vector<Vec2> uvs;
        std::vector<Color> tints;
        for (const Particle& p : particles_) {
            if (p.sprite != batch) {
                continue;
            }
            const float life = p.lifetime > 0 ? std::min(p.age / p.lifetime, 1.0f) : 1.0f;
            const float scale = startScale + (endScale - startScale) * life;
            // Opacity stays full until half the life is gone, then falls linearly: 0.5 at three
            // quarters, 0 at the end.
            const float alpha = fadeOut ? std::min(1.0f, 2.0f * (1.0f - life)) : 1.0f;
            Color tint = p.color * ctx.color;
            tint.a *= alpha;
            if (tint.a <= 0 || scale <= 0) {
                continue;
            }
            const float hy = size * scale / 2;
            const float hx = hy * aspect;
            const float c = std::cos(p.angle * kDegToRad);
            const float s = std::sin(p.angle * kDegToRad);
            // Corners are turned around the particle's own centre before its position is added;
            // LocalToCanvas then places them with the element.
            auto corner = [&](float x, float y) {
                return ctx.rect.LocalToCanvas(
                    {p.position.x + x * c - y * s, p.position.y + x * s + y * c});
            };
            // Top-left, top-right, bottom-right, bottom-left; uvs run y down.
            const Vec2 tl = corner(-hx, hy), tr = corner(hx, hy);
            const Vec2 br = corner(hx, -hy), bl = corner(-hx, -hy);
            // Two triangles per quad. The three arrays run in parallel, so each particle must add
            // six entries to every one.
            points.insert(points.end(), {tl, tr, br, tl, br, bl});
            uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}});
            tints.insert(tints.end(), 6, tint);
        }
        if (!points.empty()) {
            ctx.renderer.DrawTriangles(sprite.get(), points, uvs, tints);
        }
    }
}

} // namespace gild
