/*
 * Builds the dice game's physical table and wires the behaviours of a round to it. Static boxes
 * form the felt and rim, a trigger slab holds the reader, and each die is a rigid body carrying
 * six tagged trigger markers. The scripts get the detector and cup, and the reader then gets the
 * scripts, so a released die can be followed until its top marker is read. Meshes come last and
 * only on request, which lets the physics run without a renderer.
 */
#include "casino/DiceTable.h"

#include "casino/DiceDetector.h"
#include "casino/DiceScript.h"
#include "casino/Game3Spinner.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/view3d/DiceFaces.h"
#include "engine/view3d/MeshRenderer3D.h"
#include "shell/HouseStyle.h"

#include <string>

namespace gild {
namespace {

constexpr float kRimHeight = 1.4f; // above the felt
// The rim reaches down to the felt's underside, so no edge of the felt shows below it.
constexpr float kRimTall = kRimHeight + 1;
// 1.4 - 2.4 / 2 = 0.2, so a rim box spans y -1 to 1.4.
constexpr float kRimMiddle = kRimHeight - kRimTall / 2;

Node* Box(Node* parent, const std::string& name, Vec3 at, Vec3 size, bool trigger,
          float bounciness = 0.3f) {
    Node* n = parent->CreateChild(name);
    n->localPosition = at;
    BoxColliderDef def;
    def.size = size;
    def.isTrigger = trigger;
    def.bounciness = bounciness;
    n->Add<BoxCollider>(def);
    return n;
}

MeshRenderer3D* Mesh(Node* n, const Mesh3D& shape, Color color, int layer) {
    auto* m = n->Add<MeshRenderer3D>();
    m->mesh = shape;
    m->color = color;
    m->layer = layer;
    // Negative layers cast no shadow: the felt (-2) and the rim (-1) do not, the cup (0) does.
    m->castsShadow = layer >= 0;
    return m;
}

// The digit as it ends the marker's tag, and the outward direction of that face in the die's own
// space.
struct Face {
    const char* value;
    Vec3 normal;
};
// 1 on +y, 2 on +x, 3 on +z, 6 / 5 / 4 opposite: the layout the die's faces are painted in.
const Face kFaces[] = {{"1", {0, 1, 0}},  {"6", {0, -1, 0}}, {"2", {1, 0, 0}},
                       {"5", {-1, 0, 0}}, {"3", {0, 0, 1}},  {"4", {0, 0, -1}}};

Node* Die(Node* parent, int index) {
    Node* die = parent->CreateChild(index == 0 ? "Dice1" : "Dice2");
    die->localPosition = DiceTable::kCupMouth;
    BoxColliderDef body;
    body.bounciness = 0.3f;
    body.friction = 0.6f;
    die->Add<BoxCollider>(body);
    RigidbodyDef def;
    // Weightless and frozen, the die keeps its place until DiceScript::stopcup releases it.
    def.useGravity = false;
    def.constraints = Constraints::FreezeAll;
    def.angularDamping = 0.3f;
    def.linearDamping = 0.1f;
    die->Add<Rigidbody>(def);
    const std::string prefix = index == 0 ? "D" : "DD";
    for (const Face& f : kFaces) {
        Node* face = die->CreateChild(prefix + f.value);
        face->SetTag(prefix + f.value);
        face->localPosition = f.normal * 0.45f;
        BoxColliderDef marker;
        // Thin along the normal: centred at 0.45 and 0.1 thick, a marker spans 0.4 to 0.5 from the
        // die's centre. On a die lying flat the top marker is at y 0.9 to 1.0, inside the
        // detector, which starts at 0.8; side markers reach only 0.75.
        marker.size = {f.normal.x != 0 ? 0.1f : 0.5f, f.normal.y != 0 ? 0.1f : 0.5f,
                       f.normal.z != 0 ? 0.1f : 0.5f};
        marker.isTrigger = true;
        face->Add<BoxCollider>(marker);
    }
    return die;
}

} // namespace

DiceTable BuildDiceTable(Engine& engine, Game3Spinner* spinner, bool visuals, const char* name) {
    DiceTable t;
    t.root = engine.CreateNode(name);
    Node* root = t.root;
    const float w = DiceTable::kFeltWidth;
    const float d = DiceTable::kFeltDepth;

    // Sizes are full extents around the centre, so this box of height 1 at y -0.5 has its top at
    // 0.
    t.table = Box(root, "Felt", {0, -0.5f, 0}, {w, 1, d}, false);
    t.table->SetTag("Cube");
    // The inner sides meet the felt's edge exactly. The near and far boxes are one unit longer
    // than the felt, closing the corners.
    Node* rims[] = {
        Box(root, "RimNear", {0, kRimMiddle, d / 2 + 0.25f}, {w + 1, kRimTall, 0.5f}, false),
        Box(root, "RimFar", {0, kRimMiddle, -d / 2 - 0.25f}, {w + 1, kRimTall, 0.5f}, false),
        Box(root, "RimLeft", {-w / 2 - 0.25f, kRimMiddle, 0}, {0.5f, kRimTall, d}, false),
        Box(root, "RimRight", {w / 2 + 0.25f, kRimMiddle, 0}, {0.5f, kRimTall, d}, false),
    };
    // The slab a resting die's top face lies in (y 0.8 to 1.4), over the whole felt.
    t.detector = Box(root, "Detector", {0, 1.1f, 0}, {w, 0.6f, d}, true);
    t.reader = t.detector->Add<DiceDetector>();
    t.reader->g3s = spinner;
    // Kept off until a die leaves the cup, when DiceScript::stopcup switches it on.
    t.detector->SetActive(false);

    Node* dices = root->CreateChild("Dices");
    t.cup = dices->CreateChild("DiceCup");
    t.cup->localPosition = DiceTable::kCupMouth + Vec3{0, -0.8f, 0};
    for (int i = 0; i < 2; ++i) {
        t.dice[static_cast<size_t>(i)] = Die(dices, i);
        DiceScript* script =
            t.dice[static_cast<size_t>(i)]->AddWith<DiceScript>([&](DiceScript& s) {
                s.detector = t.detector;
                s.DiceCupAnim = t.cup;
                s.index = i;
                s.xpos = i == 0 ? -0.45f : 0.45f;
            });
        t.scripts[static_cast<size_t>(i)] = script;
    }
    t.reader->D1S = t.scripts[0];
    t.reader->D2S = t.scripts[1];
    // At rest, side by side on the felt before the first roll (1 and 6 up).
    t.dice[0]->localPosition = {-0.8f, 0.5f, 0.4f};
    t.dice[1]->localPosition = {0.8f, 0.5f, -0.3f};
    // Half a turn about x brings the 6 from the underside to the top.
    t.dice[1]->localRotation = Quat::Euler(180, 0, 0);

    // Without visuals the scripts' mesh pointers stay null, which DiceScript checks before using
    // them.
    if (!visuals) {
        return t;
    }
    // Flat colours: the felt fills the view, and a fill costs far less than a texture.
    Mesh(t.table, Mesh3D::Box({w, 1, d}, 4), house::emerald_dark, -2);
    for (Node* rim : rims) {
        // Taken from the collider, so the rim seen is the rim the dice hit.
        const Vec3 s = rim->Get<BoxCollider>()->size();
        Mesh(rim, Mesh3D::Box(s), Color::Rgb(0x6B3A1F), -1);
    }
    MeshRenderer3D* cup =
        Mesh(t.cup, Mesh3D::Cylinder(0.95f, 1.7f, 24, false, true), house::ruby, 0);
    cup->twoSided = true;
    const auto faces = DieBoxTextures(MakeDiceFaces());
    for (int i = 0; i < 2; ++i) {
        auto* m = t.dice[static_cast<size_t>(i)]->Add<MeshRenderer3D>();
        m->textures = faces;
        // Lets the script hide the die while it is in the cup.
        t.scripts[static_cast<size_t>(i)]->mesh = m;
    }
    return t;
}

} // namespace gild
