#include "DiceScene.h"

#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/view3d/Camera3D.h"
#include "engine/view3d/DiceFaces.h"
#include "engine/view3d/MeshRenderer3D.h"
#include "engine/view3d/View3D.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace gild::test {
namespace {

// A sprite of `w` x `h` pixels whose colour at (u, v) (fractions, y down) and a noise value
// in -1..1 per pixel (a fixed seed) comes from `paint`.
SpriteRef Paint(const std::string& name, int w, int h,
                const std::function<Color(float u, float v, float noise)>& paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> grain(-1, 1);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const Color c =
                paint((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                      (static_cast<float>(y) + 0.5f) / static_cast<float>(h), grain(rng));
            row[x] = 0xff000000u | (uint32_t{c.R8()} << 16) | (uint32_t{c.G8()} << 8) | c.B8();
        }
    }
    SpriteRef sprite = Renderer::Current()->resources().FromSurface(name, s, 1.0f);
    SDL_FreeSurface(s);
    return sprite;
}

Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Green felt with a fine grain, darker towards the edges, and a gold line inset.
SpriteRef Felt() {
    const Color felt = Color::Rgb(0x17804a);
    const Color gold = Color::Rgb(0xd4a52c);
    return Paint("fixture/felt", 512, 320, [&](float u, float v, float noise) {
        const float edge = std::min({u, 1 - u, v, 1 - v});
        const float vignette = 0.78f + 0.22f * std::min(1.0f, edge * 5);
        Color c = Scaled(felt, vignette * (1 + 0.07f * noise));
        const float du = std::min(u, 1 - u) * 512;
        const float dv = std::min(v, 1 - v) * 320;
        const float line = std::min(du, dv);
        if (line > 22 && line < 25.5f) {
            c = Scaled(gold, 0.95f + 0.05f * noise);
        }
        return c;
    });
}

// Polished wood: warm brown with long grain along u.
SpriteRef Wood() {
    const Color wood = Color::Rgb(0x6b3a1f);
    return Paint("fixture/wood", 256, 32, [&](float u, float v, float noise) {
        const float grain = 0.5f + 0.5f * std::sin(v * 40 + 3 * std::sin(u * 9));
        return Scaled(wood, 0.85f + 0.25f * grain + 0.04f * noise);
    });
}

// Ruby leather, with a gold band below the rim for the side (it wraps once around).
SpriteRef Leather(bool band) {
    const Color leather = Color::Rgb(0x8a1a2c);
    const Color gold = Color::Rgb(0xe0b040);
    return Paint(band ? "fixture/leather_band" : "fixture/leather", 256, 128,
                 [&](float, float v, float noise) {
                     if (band && v > 0.08f && v < 0.16f) {
                         return Scaled(gold, 0.95f + 0.05f * noise);
                     }
                     return Scaled(leather, 0.9f + 0.1f * noise);
                 });
}

Node* Mesh(Node* parent, const std::string& name, Vec3 at, const Mesh3D& shape,
           std::vector<SpriteRef> textures, int layer = 0) {
    Node* n = parent->CreateChild(name);
    n->localPosition = at;
    auto* m = n->Add<MeshRenderer3D>();
    m->mesh = shape;
    m->textures = std::move(textures);
    m->layer = layer;
    m->castsShadow = layer >= 0; // the table itself is the ground
    return n;
}

} // namespace

DiceScene BuildDiceScene(Engine& engine) {
    DiceScene scene;
    Node* root = engine.CreateNode("Dice3D");
    scene.view = root->Add<View3D>();
    scene.view->lightDirection = {0.45f, -1, -0.6f};
    scene.view->lightColor = Color::Rgb(0xf0cf9c);
    scene.view->ambientColor = Color::Rgb(0x4a4650);
    scene.view->shadowPlane = 0.0f;

    Node* eye = root->CreateChild("Camera");
    eye->localPosition = {0, 5.6f, 5.4f};
    scene.camera = eye->Add<Camera3D>();
    scene.camera->fieldOfView = 40;
    scene.camera->LookAt({0.5f, 0.1f, 0.1f});

    // The table: felt top at y = 0, a wooden rim around it.
    const SpriteRef wood = Wood();
    Mesh(root, "Felt", {0, -0.2f, 0}, Mesh3D::Box({11, 0.4f, 7}, 8), {Felt()}, -2);
    Mesh(root, "RimNear", {0, 0.05f, 3.75f}, Mesh3D::Box({12, 0.5f, 0.5f}), {wood}, -1);
    Mesh(root, "RimFar", {0, 0.05f, -3.75f}, Mesh3D::Box({12, 0.5f, 0.5f}), {wood}, -1);
    Mesh(root, "RimLeft", {-5.75f, 0.05f, 0}, Mesh3D::Box({0.5f, 0.5f, 7}), {wood}, -1);
    Mesh(root, "RimRight", {5.75f, 0.05f, 0}, Mesh3D::Box({0.5f, 0.5f, 7}), {wood}, -1);

    // Two dice showing 5 and 3, each turned a little on the felt.
    const auto faces = DieBoxTextures(MakeDiceFaces());
    scene.dice[0] = Mesh(root, "Die1", {-0.8f, 0.5f, 0.5f}, Mesh3D::Box(), faces);
    scene.dice[0]->localRotation = Quat::Euler(0, 28, -90);
    scene.dice[1] = Mesh(root, "Die2", {0.9f, 0.5f, -0.1f}, Mesh3D::Box(), faces);
    scene.dice[1]->localRotation = Quat::Euler(-90, -17, 0);

    // The cup, open side up, at the back right.
    scene.cup =
        Mesh(root, "Cup", {3.3f, 0.8f, -1.4f}, Mesh3D::Cylinder(0.9f, 1.6f, 40, false, true),
             {Leather(true), Leather(false)});
    scene.cup->Get<MeshRenderer3D>()->twoSided = true;
    return scene;
}

} // namespace gild::test
