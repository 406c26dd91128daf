#pragma once
// The kit's slot screen ("SlotGame", Fruit Fiesta) on the real game, with 50,000 practice
// credit and the machine's sources on a seed of the test's own.

#include <engine/Node.h>
#include <engine/ui/Text.h>
#include <platform/Prefs.h>
#include <slotkit/SceneSlotGame.h>
#include <slotkit/SlotGame.h>
#include <support/GameFixture.h>

#include <string>

namespace gild::test {

class KitSlotScreenFixture : public GameFixture {
protected:
    void BeforeOpen() override { Prefs::SetInt("Credit", 50000); }
    void SetUp() override {
        GameFixture::SetUp();
        Vexa::SceneSlotGame::uiState = 1; // left up by a dialog of another scene
        LoadScene("SlotGame");
        RunFrames(3);
        screen = Vexa::SceneSlotGame::instance;
        ASSERT_NE(screen, nullptr);
        game = Vexa::SlotGame::instance;
        game->rngType = Vexa::RNGType::MersenneTwister;
        game->SeedSources(77);
    }
    std::string TextAt(const std::string& path) { return At(path)->Get<Text>()->PlainText(); }

    Vexa::SceneSlotGame* screen = nullptr;
    Vexa::SlotGame* game = nullptr;
};

} // namespace gild::test
