// Clips read from content files: what a file describes plays like a clip built in code,
// and malformed files are refused with a message.

#include "engine/anim/ClipJson.h"

#include "AnimatorTestSupport.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace gild::test {
namespace {

using nlohmann::json;

// Checks the whole way from text to playback: sprites are fetched through `loadSprite`, and an
// event's "call" is looked up by name in `bindings.events`. Tracks without a "target" act on the
// animator's own node, the others on the child they name.
TEST_F(AnimatorTest, AClipFromAFilePlaysItsTracksAndCallsItsBoundEvents) {
    Node* coin = node->CreateChild("Coin");
    auto* image = coin->Add<Image>();
    // Two separate objects, so comparing pointers later tells which of them is shown.
    auto blank = std::make_shared<Sprite>();
    auto sprite = std::make_shared<Sprite>();
    std::vector<std::string> loaded;
    int popped = 0;
    ClipJsonBindings bindings;
    bindings.loadSprite = [&](const std::string& path) {
        loaded.push_back(path);
        return SpriteRef(path == "casino/coin" ? sprite : blank);
    };
    bindings.events["popped"] = [&] { ++popped; };

    const auto clip = ClipFromJson(json::parse(R"({
        "name": "Pop", "length": 1, "loop": true,
        "tracks": [
          {"property": "scale", "keys": [{"time": 0, "value": [1, 1], "ease": "easeIn"},
                                         {"time": 1, "value": [3, 3]}]},
          {"target": "Coin", "property": "color", "keys": [{"time": 0, "value": "#ff0000"}]},
          {"target": "Coin", "property": "sprite", "keys": [{"time": 0, "value": "casino/blank"},
                                                         {"time": 0.5, "value": "casino/coin"}]}
        ],
        "events": [{"time": 0.5, "call": "popped"}]
    })"),
                                   bindings);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Pop");
    EXPECT_TRUE(clip->loops());
    // Both sprites were requested while the clip was being read, in key order, before any frame
    // played.
    EXPECT_THAT(loaded, testing::ElementsAre("casino/blank", "casino/coin"));
    animator->AddClip(*clip);

    RunFrames(1, 0.25);
    // The ease-in is quadratic: a quarter of the way gives 0.25² = 0.0625, and 1 + 2 × 0.0625 =
    // 1.125. Linear easing would give 1.5.
    EXPECT_NEAR(node->localScale.x, 1.125f, 1e-4);
    EXPECT_EQ(node->localScale.z, 1) << "a scale's z defaults to 1";
    EXPECT_EQ(image->color, Color::Rgb(0xff0000));
    EXPECT_EQ(image->sprite, blank);
    // Takes the clip from 0.25 s to 0.75 s, past the sprite key and the event at 0.5 s. A sprite
    // cannot be blended, so the previous one holds until the next key is reached.
    RunFrames(2, 0.25);
    EXPECT_EQ(image->sprite, sprite);
    EXPECT_EQ(popped, 1);
    // One more second ends at 1.75 s, which passes 0.5 s of the second loop once.
    RunFrames(4, 0.25);
    EXPECT_EQ(popped, 2) << "once per loop";
}

// Every text here is valid JSON, so `json::parse` succeeds and the refusal has to come from
// `ClipFromJson`: an empty result and one logged error, not an exception.
TEST(ClipJson, MalformedFilesAreRefusedWithAMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    // `message` is a fragment that the logged error must contain. No bindings are passed, which is
    // why even a well-formed event fails: its function cannot be found.
    const Case cases[] = {
        {R"({"length": 1})", "name"},
        {R"({"name": "A"})", "length"},
        {R"({"name": "A", "length": "long"})", "length must be a number"},
        {R"({"name": "A", "length": 1, "tracks": [{"property": "wobble", "keys": []}]})",
         "unknown property 'wobble'"},
        {R"({"name": "A", "length": 1,
             "tracks": [{"property": "position", "keys": [{"time": 0, "value": 4}]}]})",
         "[x, y]"},
        {R"({"name": "A", "length": 1,
             "tracks": [{"property": "color", "keys": [{"time": 0, "value": "mauvish"}]}]})",
         "unknown colour"},
        {R"({"name": "A", "length": 1,
             "tracks": [{"property": "opacity", "keys": [{"time": 0, "value": 1, "ease": "wobbly"}]}]})",
         "unknown ease"},
        {R"({"name": "A", "length": 1, "events": [{"time": 1, "call": "nobody"}]})",
         "'nobody' has no function"},
        {R"([1, 2])", "cannot be read"},
    };
    Log::StartCapture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Captured messages pile up over the cases and fragments overlap: "length" also occurs in
        // "length must be a number". Comparing with the count from before the call isolates this
        // case's error.
        const int before = Log::CountCaptured(LogLevel::Error, c.message);
        EXPECT_FALSE(ClipFromJson(json::parse(c.text)));
        EXPECT_EQ(Log::CountCaptured(LogLevel::Error, c.message), before + 1);
    }
}

} // namespace
} // namespace gild::test
