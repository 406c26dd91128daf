// Pictures are held once, at the size they are drawn; decoded on workers exactly as they
// would be decoded on first use; and let go after a scene switch when the budget is
// exceeded and nothing holds them any more.

#include "UiFixture.h"
#include "engine/GameData.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fstream>

namespace gild::test {
namespace {

// A w x h picture of soft stripes (with transparent ones when `alpha`), saved as PNG.
std::filesystem::path WritePicture(const std::filesystem::path& dir, const std::string& name, int w,
                                   int h, bool alpha, const std::string& sidecar = "") {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond w * 4.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Stripes are 7 pixels wide and every third one is translucent: x from 0 to 6 gives
            // 0x40, 7 to 20 gives 0xff, and 21 to 27 gives 0x40 again.
            const uint32_t a = alpha && (x / 7) % 3 == 0 ? 0x40 : 0xff;
            // Red grows to the right, green grows downwards and blue changes from pixel to pixel,
            // so a shifted, flipped or rescaled copy does not compare equal.
            row[x] = (a << 24) | (static_cast<uint32_t>(x * 255 / w) << 16) |
                     (static_cast<uint32_t>(y * 255 / h) << 8) |
                     static_cast<uint32_t>((x ^ y) & 0xff);
        }
    }
    const auto file = dir / (name + ".png");
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    if (!sidecar.empty()) {
        // The sidecar shares the picture's name and folder. The temporary stream closes at the end
        // of this statement, so the text is on disk before anyone decodes the picture.
        std::ofstream(dir / (name + ".json")) << sidecar;
    }
    return file;
}

// Compares the visible bytes only, row by row, as the padding may differ. Both surfaces must have
// 4 bytes a pixel. A missing surface never matches, not even another missing one, so a true result
// also proves that both copies exist.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) {
        return false;
    }
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const uint8_t*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

class Pictures : public UiFixture {};

TEST_F(Pictures, EachPictureKeepsTheCopiesItsOutputDrawsFrom) {
    // 1200 x 500 is 2.4 MB at 4 bytes a pixel: a big picture.
    const auto big = WritePicture(dataDir(), "big", 1200, 500, false);
    const auto sliced =
        WritePicture(dataDir(), "sliced", 1200, 500, true, R"({"slice": [8, 8, 8, 8]})");
    const auto small = WritePicture(dataDir(), "small", 64, 40, true);
    struct Case {
        const char* what;
        std::filesystem::path file;
        float outputScale;
        bool full, half;
    } cases[] = {
        {"big at 1x: the half-size copy only", big, 1.0f, false, true},
        {"big at 1.5x: the full copy only", big, 1.5f, true, false},
        {"big and sliced: both", sliced, 1.0f, true, true},
        {"small: both", small, 1.0f, true, true},
    };
    for (const Case& c : cases) {
        auto d = DecodePicture(c.file, {.outputScale = c.outputScale});
        ASSERT_TRUE(d) << c.what;
        EXPECT_EQ(d->full.pixels != nullptr, c.full) << c.what;
        EXPECT_EQ(d->half.pixels != nullptr, c.half) << c.what;
        if (d->half.pixels) {
            // The width stays that of the whole picture even when the full copy was dropped: for
            // the big one at 1x it is 1200, and the half copy must be 600 wide.
            EXPECT_EQ(d->half.pixels->w, d->width / 2) << c.what;
        }
    }
    auto s = DecodePicture(sliced, {});
    ASSERT_TRUE(s && s->slice);
    EXPECT_FLOAT_EQ((*s->slice)[0], 8.0f);
    EXPECT_FALSE(s->full.opaque) << "translucent stripes";
    EXPECT_TRUE(DecodePicture(big, {})->half.opaque);
    // A file that is not there gives an empty result, not an exception.
    EXPECT_FALSE(DecodePicture(dataDir() / "nothing.png", {}));
}

TEST_F(Pictures, DecodedOnWorkersAsOnFirstUseAndWithinTheirBudget) {
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < 6; ++i) {
        // Every picture has a different width, from 300 to 400, and the odd ones are translucent,
        // so mixed-up results show and both kinds of alpha are covered.
        files.push_back(WritePicture(dataDir(), "p" + std::to_string(i), 300 + 20 * i, 200, i % 2));
    }
    PictureDecoder decoder(2);
    for (size_t i = 0; i < files.size(); ++i) {
        decoder.Queue("p" + std::to_string(i), files[i], {});
    }
    // All the work has to be finished first, or Take could meet a picture that is still waiting.
    decoder.WaitIdle();
    for (size_t i = 0; i < files.size(); ++i) {
        bool queued = false;
        auto ahead = decoder.Take("p" + std::to_string(i), &queued);
        // The same file decoded on this thread with the same options serves as the reference for
        // the worker's result.
        auto here = DecodePicture(files[i], {});
        ASSERT_TRUE(ahead && here);
        EXPECT_TRUE(queued);
        EXPECT_TRUE(SamePixels(ahead->full.pixels, here->full.pixels)) << i;
        EXPECT_TRUE(SamePixels(ahead->half.pixels, here->half.pixels)) << i;
        EXPECT_EQ(ahead->full.opaque, here->full.opaque);
    }
    EXPECT_EQ(decoder.heldBytes(), 0u) << "everything taken";
    // Set to true beforehand, so that the check below proves Take wrote false into it.
    bool queued = true;
    EXPECT_FALSE(decoder.Take("p0", &queued)) << "taken once";
    EXPECT_FALSE(queued);

    // A budget smaller than one picture: nothing waits decoded; taking it is left to the
    // caller, who decodes it then.
    PictureDecoder tight(1, 1000);
    // p0 is 300 x 200, which is 240,000 bytes for the full copy alone, far over the 1000 allowed.
    tight.Queue("p0", files[0], {});
    tight.WaitIdle();
    EXPECT_EQ(tight.heldBytes(), 0u);
    EXPECT_FALSE(tight.Take("p0", &queued));
    EXPECT_FALSE(queued);
}

TEST_F(Pictures, ABigBackdropDrawnFromItsOnlyCopyLooksAsItsHalfSizeCopy) {
    Resources& res = presentation->renderer().resources();
    SpriteRef bg = Resources::LoadSprite("ui/bg_menu");
    ASSERT_FALSE(bg->missing);
    EXPECT_FALSE(bg->halfTexture) << "one copy at 1x";
    EXPECT_EQ(bg->texture->width(), 1280);
    EXPECT_FLOAT_EQ(bg->size.x, 1280.0f);
    // One copy of 1280 x 720 at 4 bytes a pixel is 3,686,400 bytes; keeping a second one beside
    // the texture would break this limit.
    EXPECT_LE(res.heldBytes(), size_t{1280} * 720 * 4) << "the texture is the CPU copy too";

    Node* canvas = ui::Canvas(engine(), "Canvas");
    ui::Fill(canvas, "Back")->AddWith<Image>([&](Image& i) { i.sprite = bg; });
    RunFrames(2);
    const auto shot = dataDir() / "bg.png";
    presentation->renderer().RequestScreenshot(shot.string());
    // The request only asks for a picture of the screen; the next frame has to run before the file
    // can be read.
    RunFrames(1);
    SDL_Surface* raw = IMG_Load(shot.string().c_str());
    // A PNG may load in another pixel format, while the comparison needs 4 bytes a pixel in the
    // same order as the decoder's.
    SDL_Surface* drawn = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    auto decoded = DecodePicture(GameData::Asset("ui/bg_menu.png"), {});
    ASSERT_TRUE(drawn && decoded);
    // Every byte has to match, so the backdrop must reach the screen without any scaling or tint.
    EXPECT_TRUE(SamePixels(drawn, decoded->half.pixels));
    SDL_FreeSurface(raw);
    SDL_FreeSurface(drawn);
}

TEST_F(Pictures, ASceneSwitchOverTheBudgetLetsGoOfPicturesNothingHolds) {
    Resources& res = presentation->renderer().resources();
    // With a budget of zero, whatever is loaded is too much, so every scene switch has to let go
    // of what nobody holds.
    res.SetBudgetBytes(0);
    engine().registry().Add(
        {0, "A", {}, [](Engine& e) {
             Node* canvas = ui::Canvas(e, "Canvas");
             ui::Image(canvas, "Back", Resources::LoadSprite("ui/bg_menu"), {}, {100, 100});
         }});
    engine().registry().Add({1, "B", {}, [](Engine&) {}});
    engine().LoadNow(*engine().registry().ByIndex(0));
    Node* keeper = ui::Canvas(engine(), "Keeper");
    ui::Image(keeper, "Coin", Resources::LoadSprite("ui/coin"), {}, {50, 50});
    // Persisting carries the keeper over the scene switch, and its image keeps hold of the coin.
    keeper->Persist();
    // A plain pointer here and a weak one for the backdrop watch the pictures without holding
    // them. A SpriteRef kept in the test would itself keep the picture alive and spoil the result.
    const Sprite* coin = Resources::LoadSprite("ui/coin").get();
    std::weak_ptr<const Sprite> backdrop = Resources::LoadSprite("ui/bg_menu");
    RunFrames(2);
    EXPECT_FALSE(backdrop.expired()) << "no switch yet";

    ASSERT_TRUE(Scenes::Load(1));
    RunFrames(1);
    EXPECT_TRUE(backdrop.expired()) << "the old scene's backdrop was let go";
    EXPECT_EQ(Resources::LoadSprite("ui/coin").get(), coin) << "a persistent node's picture stays";
    EXPECT_FALSE(Resources::LoadSprite("ui/bg_menu")->missing) << "decoded again when asked for";

    // Within the budget nothing goes.
    res.SetBudgetBytes(Resources::kDefaultBudgetBytes);
    // Scene A holds this backdrop and B does not, so after the second switch only the budget
    // decides whether it stays.
    std::weak_ptr<const Sprite> again = Resources::LoadSprite("ui/bg_menu");
    ASSERT_TRUE(Scenes::Load(0));
    RunFrames(1);
    ASSERT_TRUE(Scenes::Load(1));
    RunFrames(1);
    EXPECT_FALSE(again.expired());
}

// A scene's manifest: its pictures are decoded on the workers from when the scene is
// asked for, and its build only makes textures; what a scene asks for that its manifest
// lacks is added to it, so the next visit finds it decoded too.
TEST_F(Pictures, ASceneSwitchFindsTheNextScenesPicturesDecodedOnTheWorkers) {
    Resources& res = presentation->renderer().resources();
    res.SetBudgetBytes(0); // every switch lets go of what nothing holds
    const auto file = dataDir() / "scene_pictures.json";
    // The glow, "ui/burst", is left out of A's list on purpose: it is the one picture the first
    // visit has to decode on the caller.
    std::ofstream(file) << R"({"A": ["ui/bg_menu", "ui/coin"], "B": []})";
    res.LoadManifest(file);
    engine().registry().Add(
        {0, "A", {}, [](Engine& e) {
             Node* canvas = ui::Canvas(e, "Canvas");
             ui::Image(canvas, "Back", Resources::LoadSprite("ui/bg_menu"), {}, {100, 100});
             ui::Image(canvas, "Coin", Resources::LoadSprite("ui/coin"), {}, {50, 50});
             ui::Image(canvas, "Glow", Resources::LoadSprite("ui/burst"), {}, {50, 50});
         }});
    engine().registry().Add({1, "B", {}, [](Engine&) {}});
    struct Visit {
        const char* what;
        int scene;
        size_t decodedOnCaller; // in all, after the visit
    } visits[] = {
        {"first visit: the glow is not in the manifest", 0, 1},
        {"away", 1, 1},
        {"second visit: the glow was recorded as A's", 0, 1},
        {"away again", 1, 1},
    };
    // The count is a running total. The first visit adds 1 for the glow, and leaving lets go of
    // all three pictures because the budget is zero. The second visit needs all three again, yet
    // the total stays 1: the workers had them ready.
    for (const Visit& v : visits) {
        ASSERT_TRUE(Scenes::Load(v.scene)) << v.what;
        RunFrames(2);
        EXPECT_EQ(res.decodedOnCaller(), v.decodedOnCaller) << v.what;
    }
    // The recording happens in memory as the scene asks for the picture; nothing has been saved
    // yet.
    EXPECT_TRUE(res.manifest().at("A").contains("ui/burst"));
    EXPECT_FALSE(Resources::LoadSprite("ui/burst")->missing);

    // What was recorded is written out and read back as it was.
    const auto saved = dataDir() / "recorded.json";
    ASSERT_TRUE(res.SaveManifest(saved));
    // Copied by value, so loading the saved file cannot change what it is compared with.
    Resources::Manifest before = res.manifest();
    res.LoadManifest(saved);
    EXPECT_EQ(res.manifest(), before);
}

TEST_F(Pictures, ABrokenManifestAddsNothingAndAMissingOneIsNoError) {
    Resources& res = presentation->renderer().resources();
    const auto broken = dataDir() / "broken.json";
    // A number among the names, a list where an object belongs, and text that breaks off. The
    // first also holds a valid name, "ui/coin", which must not be kept either: a manifest is taken
    // whole or not at all.
    for (const char* text : {R"({"A": ["ui/coin", 3]})", R"(["ui/coin"])", "{"}) {
        // Opening the stream empties the file, so each text replaces the one before it.
        std::ofstream(broken) << text;
        res.LoadManifest(broken);
        EXPECT_TRUE(res.manifest().empty()) << text;
    }
    res.LoadManifest(dataDir() / "none.json");
    EXPECT_TRUE(res.manifest().empty());
}

// Pictures queued first are decoded first; waiting for them decodes nothing on the caller.
TEST_F(Pictures, PicturesQueuedFirstAreReadyFirst) {
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < 4; ++i) {
        files.push_back(WritePicture(dataDir(), "q" + std::to_string(i), 200, 100 + 10 * i, false));
    }
    // With a single worker the pictures are decoded one after another, so the order of the queue
    // matters.
    PictureDecoder decoder(1);
    for (size_t i = 0; i < files.size(); ++i) {
        decoder.Queue("q" + std::to_string(i), files[i], {});
    }
    // q3 is already waiting at the end of the queue; asking again with true moves it to the front.
    decoder.Queue("q3", files[3], {}, true);
    decoder.WaitFor({"q3"});
    bool queued = false, decodedHere = false;
    auto first = decoder.Take("q3", &queued, &decodedHere);
    ASSERT_TRUE(first && queued);
    EXPECT_FALSE(decodedHere) << "decoded on the worker";
    // The height is 100 + 10 * 3, which shows that this is q3 and none of the others.
    EXPECT_EQ(first->height, 130);
    decoder.WaitIdle();
    for (int i = 0; i < 3; ++i) {
        // Cleared on every round, so an answer left from the picture before cannot be mistaken for
        // this one's.
        decodedHere = false;
        EXPECT_TRUE(decoder.Take("q" + std::to_string(i), &queued, &decodedHere)) << i;
        EXPECT_FALSE(decodedHere) << i;
    }
}

// What a full-screen picture hides is not drawn; what shows through it still is.
TEST_F(Pictures, OnlyAnOpaqueFullScreenPictureHidesWhatIsUnderIt) {
    struct Case {
        const char* what;
        const char* picture;
        float alpha;
        Vec2 size;
        bool redShows;
    } cases[] = {
        {"an opaque backdrop over everything", "ui/bg_menu", 1.0f, {1280, 720}, false},
        {"the same backdrop faded", "ui/bg_menu", 0.5f, {1280, 720}, true},
        {"a translucent glow over everything", "ui/burst", 1.0f, {1280, 720}, true},
        {"an opaque backdrop short of one edge", "ui/bg_menu", 1.0f, {1280, 600}, true},
    };
    for (const Case& c : cases) {
        Node* canvas = ui::Canvas(engine(), "Canvas");
        // Plain red with no sprite fills the screen at the bottom, so any red in the corner means
        // that it was drawn and shows through.
        Image* red = ui::Image(canvas, "Red", nullptr, {0, 0}, {1280, 720});
        red->color = Color::Rgb(0xff0000);
        Image* top = ui::Image(canvas, "Top", Resources::LoadSprite(c.picture), {0, 0}, c.size);
        top->color.a = c.alpha;
        RunFrames(2);
        const auto shot = dataDir() / "cover.png";
        presentation->renderer().RequestScreenshot(shot.string());
        RunFrames(1);
        SDL_Surface* raw = IMG_Load(shot.string().c_str());
        SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        ASSERT_TRUE(s) << c.what;
        // The corner: outside the glow's rays, below a backdrop short of the bottom edge.
        const uint32_t corner = static_cast<const uint32_t*>(s->pixels)[(s->h - 2) * s->w + 2];
        // Under a backdrop at half alpha, the red still gives about 127 of 255, which is over the
        // limit of 100 whatever the picture adds.
        EXPECT_EQ(((corner >> 16) & 0xff) > 100, c.redShows) << c.what;
        SDL_FreeSurface(raw);
        SDL_FreeSurface(s);
        // The canvas has to be gone before the next case, or its pictures would still be on screen
        // in the next shot.
        canvas->Destroy();
        RunFrames(1);
    }
}

} // namespace
} // namespace gild::test
