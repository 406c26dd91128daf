// What a 3D view draws: faces turned away are left out, far faces come before near ones
// (layers first), and faces reaching behind the camera are cut to the view, never drawn
// with runaway coordinates.

#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/view3d/Camera3D.h"
#include "engine/view3d/MeshRenderer3D.h"
#include "engine/view3d/View3D.h"
#include "physics/CaseName.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <set>
#include <string>

namespace gild::test {
namespace {

using ::testing::UnorderedElementsAreArray;

// Plain sprites named after the box sides, so a triangle tells which side it belongs to.
std::vector<SpriteRef> SideSprites(const std::string& prefix) {
    std::vector<SpriteRef> sides;
    for (const char* s : {"right", "left", "top", "bottom", "front", "back"}) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = prefix + s;
        sides.push_back(sprite);
    }
    return sides;
}

struct Scene {
    View3D* view = nullptr;
    Camera3D* camera = nullptr;
};

// A view with a camera at `eye` looking at `target`.
Scene MakeView(Engine& e, Vec3 eye, Vec3 target) {
    Scene s;
    Node* root = e.CreateNode("View");
    s.view = root->Add<View3D>();
    Node* cam = root->CreateChild("Camera");
    cam->localPosition = eye;
    s.camera = cam->Add<Camera3D>();
    s.camera->LookAt(target);
    return s;
}

MeshRenderer3D* AddBox(Scene& s, const std::string& name, Vec3 at, Quat turn = {},
                       Vec3 size = {1, 1, 1}) {
    Node* n = s.view->node().CreateChild(name);
    n->localPosition = at;
    n->localRotation = turn;
    auto* mesh = n->Add<MeshRenderer3D>();
    mesh->mesh = Mesh3D::Box(size);
    mesh->textures = SideSprites(name + ":");
    return mesh;
}

std::multiset<std::string> SidesDrawn(const std::vector<Triangle3D>& tris) {
    std::multiset<std::string> sides;
    for (const Triangle3D& t : tris) {
        sides.insert(t.sprite->name);
    }
    return sides;
}

struct CullCase {
    const char* name;
    Vec3 turn; // Euler degrees of the box
    bool twoSided;
    std::vector<std::string> drawn; // two triangles each
};

const CullCase kCullCases[] = {
    {"seen straight on, only the front", {0, 0, 0}, false, {"front"}},
    {"turned, two sides", {0, -45, 0}, false, {"front", "right"}},
    {"from a corner, three sides", {35, -45, 0}, false, {"front", "right", "top"}},
    {"upside down, the bottom faces up", {180, 0, 0}, false, {"back"}},
    {"two-sided, every side", {0, 0, 0}, true, {"right", "left", "top", "bottom", "front", "back"}},
};

void PrintTo(const CullCase& c, std::ostream* os) {
    *os << c.name;
}

class BackFaces : public EngineFixture, public ::testing::WithParamInterface<CullCase> {};

TEST_P(BackFaces, OnlyFacesTurnedToTheCameraAreDrawn) {
    const CullCase& c = GetParam();
    Scene s;
    LoadScene([&](Engine& e) {
        s = MakeView(e, {0, 0, 6}, {0, 0, 0});
        AddBox(s, "box", {0, 0, 0}, Quat::Euler(c.turn))->twoSided = c.twoSided;
    });
    std::vector<std::string> expected;
    for (const std::string& side : c.drawn) {
        expected.push_back("box:" + side);
        expected.push_back("box:" + side);
    }
    EXPECT_THAT(SidesDrawn(s.view->Triangles()), UnorderedElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, BackFaces, ::testing::ValuesIn(kCullCases), CaseName{});

struct OrderCase {
    const char* name;
    int nearLayer;
    int farLayer;
    bool nearCreatedFirst;
    bool nearDrawnLast;
};

const OrderCase kOrderCases[] = {
    {"near box created first is still drawn last", 0, 0, true, true},
    {"near box created last is drawn last", 0, 0, false, true},
    {"a lower layer goes under even when nearer", -1, 0, false, false},
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class DepthOrder : public EngineFixture, public ::testing::WithParamInterface<OrderCase> {};

// Two boxes one behind the other on the line of sight, seen from above at an angle.
TEST_P(DepthOrder, FarFacesAreDrawnBeforeNearOnes) {
    const OrderCase& c = GetParam();
    Scene s;
    LoadScene([&](Engine& e) {
        s = MakeView(e, {0, 4, 6}, {0, 0, 0});
        const auto add = [&](bool isNear) {
            AddBox(s, isNear ? "near" : "far", isNear ? Vec3{0, 0, 1.5f} : Vec3{0, 0, -1.5f})
                ->layer = isNear ? c.nearLayer : c.farLayer;
        };
        add(c.nearCreatedFirst);
        add(!c.nearCreatedFirst);
    });
    const std::vector<Triangle3D> tris = s.view->Triangles();
    std::vector<std::string> drawn;
    for (const Triangle3D& t : tris) {
        drawn.push_back(t.sprite->name);
    }
    // Top and front of each box; within a box the front (nearer) comes after the top.
    const std::vector<std::string> far{"far:top", "far:top", "far:front", "far:front"};
    const std::vector<std::string> near{"near:top", "near:top", "near:front", "near:front"};
    std::vector<std::string> expected = c.nearDrawnLast ? far : near;
    const std::vector<std::string>& then = c.nearDrawnLast ? near : far;
    expected.insert(expected.end(), then.begin(), then.end());
    EXPECT_EQ(drawn, expected);
    for (size_t i = 1; i < tris.size(); ++i) {
        if (tris[i].layer == tris[i - 1].layer) {
            EXPECT_GE(tris[i - 1].depth, tris[i].depth) << "triangle " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DepthOrder, ::testing::ValuesIn(kOrderCases), CaseName{});

struct ClipCase {
    const char* name;
    Vec3 eye;
    Vec3 target;
    Vec3 boxAt;
    Vec3 boxSize;
    bool reachesBottomEdge; // the cut floor still covers the lower edge of the view
};

const ClipCase kClipCases[] = {
    {"floor running under and behind the camera",
     {0, 1, 0},
     {0, 0.5f, -5},
     {0, -0.5f, 0},
     {40, 1, 40},
     true},
    {"camera inside a box sees its inner walls cut",
     {0, 0, 0},
     {1, 0.2f, -3},
     {0, 0, 0},
     {6, 6, 6},
     true},
    {"wall grazing the camera's side", {0, 0, 0}, {0, 0, -1}, {3, 0, 0}, {0.2f, 50, 50}, false},
    {"box just past the near plane, far to the side",
     {0, 0, 0},
     {0, 0, -1},
     {400, 0, -0.12f},
     {800, 0.5f, 0.02f},
     false},
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class NearPlane : public EngineFixture, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(NearPlane, FacesCrossingItAreCutToTheViewport) {
    const ClipCase& c = GetParam();
    Scene s;
    LoadScene([&](Engine& e) {
        s = MakeView(e, c.eye, c.target);
        AddBox(s, "box", c.boxAt, {}, c.boxSize)->twoSided = true;
    });
    const std::vector<Triangle3D> tris = s.view->Triangles();
    ASSERT_FALSE(tris.empty());
    bool bottom = false;
    for (const Triangle3D& t : tris) {
        for (const Vec2 p : t.points) {
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            ASSERT_GE(p.x, 0);
            ASSERT_LE(p.x, 1280);
            ASSERT_GE(p.y, 0);
            ASSERT_LE(p.y, 720);
            bottom = bottom || p.y > 719.5f;
        }
        for (const Vec2 uv : t.uvs) {
            ASSERT_TRUE(uv.x >= -1e-4f && uv.x <= 1 + 1e-4f && uv.y >= -1e-4f && uv.y <= 1 + 1e-4f);
        }
        EXPECT_GE(t.depth, 0.1f);
    }
    if (c.reachesBottomEdge) {
        EXPECT_TRUE(bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NearPlane, ::testing::ValuesIn(kClipCases), CaseName{});

class Cameras : public EngineFixture {};

// A camera set on the view wins over the one found below it; with no active camera the
// view draws nothing.
TEST_F(Cameras, ViewUsesItsCameraOrTheFirstOneBelow) {
    Scene s;
    Camera3D* other = nullptr;
    LoadScene([&](Engine& e) {
        s = MakeView(e, {0, 0, 6}, {0, 0, 0});
        AddBox(s, "box", {});
        Node* behind = e.CreateNode("Behind");
        behind->localPosition = {0, 0, -6};
        other = behind->Add<Camera3D>();
        other->LookAt({0, 0, 0});
    });
    EXPECT_EQ(s.view->ActiveCamera(), s.camera);
    EXPECT_THAT(SidesDrawn(s.view->Triangles()),
                UnorderedElementsAreArray({"box:front", "box:front"}));
    s.view->camera = other;
    EXPECT_THAT(SidesDrawn(s.view->Triangles()),
                UnorderedElementsAreArray({"box:back", "box:back"}));
    s.view->camera = nullptr;
    s.camera->node().SetActive(false);
    EXPECT_EQ(s.view->ActiveCamera(), nullptr);
    EXPECT_TRUE(s.view->Triangles().empty());
}

// A mesh on a falling, spinning body is drawn where the physics puts it each frame.
TEST_F(Cameras, MeshOnARigidbodyIsDrawnWhereThePhysicsPutsIt) {
    Scene s;
    Node* die = nullptr;
    LoadScene([&](Engine& e) {
        s = MakeView(e, {0, 0, 10}, {0, 0, 0});
        die = AddBox(s, "die", {0, 2, 0})->node().parent()->Find("die");
        die->Add<BoxCollider>();
        RigidbodyDef spin;
        spin.angularVelocity = {0, 0, 90};
        spin.angularDamping = 0;
        die->Add<Rigidbody>(spin);
    });
    RunFrames(1, 0.02);
    const auto centre = [&] {
        Vec2 sum;
        const std::vector<Triangle3D> tris = s.view->Triangles();
        for (const Triangle3D& t : tris) {
            for (const Vec2 p : t.points) {
                sum = sum + p * (1.0f / static_cast<float>(3 * tris.size()));
            }
        }
        return sum;
    };
    const Vec2 before = centre();
    RunFrames(25, 0.02); // half a second: down by about 1.2 units, turned about 45 degrees
    const Vec2 after = centre();
    const std::optional<Vec2> expected = s.camera->WorldToCanvas(die->WorldPosition());
    ASSERT_TRUE(expected);
    EXPECT_GT(after.y - before.y, 50.0f);
    EXPECT_NEAR(after.y, expected->y, 3.0f);
    // Turned 45 degrees about the line of sight, the front face is a diamond: its corners
    // lie straight above, below and beside the centre.
    const std::vector<Triangle3D> tris = s.view->Triangles();
    ASSERT_EQ(tris.size(), 2u);
    Vec2 top{0, 720};
    for (const Triangle3D& t : tris) {
        for (const Vec2 p : t.points) {
            top = p.y < top.y ? p : top;
        }
    }
    EXPECT_NEAR(top.x, expected->x, 6.0f);
}

} // namespace
} // namespace gild::test
