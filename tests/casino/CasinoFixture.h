#pragma once
// CasinoFixture: the real casino hub scene, headless, with a chosen starting balance.

#include "casino/Game4Spinner.h"
#include "casino/GameManager.h"
#include "casino/NeedleCollider.h"
#include "casino/Spinner.h"
#include "engine/ui/InputField.h"
#include "platform/Prefs.h"
#include "shell/TableGameRequest.h"
#include "support/GameFixture.h"

namespace gild::test {

class CasinoFixture : public GameFixture {
protected:
    /// Each test is a fresh run of the game: the casino's class-wide values start over.
    void SetUp() override {
        GameManager::gameopen = 0;
        GameManager::playerGoldInt = 0;
        Spinner::ColorSelected.clear();
        Spinner::reset = 0;
        Spinner::spinnerstopped = 0;
        NeedleCollider::onetime = 0;
        Game4Spinner::holder1ImageIndex = 0;
        Game4Spinner::holder2ImageIndex = 1;
        Game4Spinner::holder3ImageIndex = 2;
        Game4Spinner::num1.clear();
        Game4Spinner::num2.clear();
        Game4Spinner::num3.clear();
        TableGameRequest::Take();
        GameFixture::SetUp();
    }
    /// The balance stored before the hub opens (absent when negative).
    int startGold = 100000;

    void BeforeOpen() override {
        if (startGold >= 0) {
            Prefs::SetInt("NewAllGold", startGold);
        }
    }
    /// Opens the hub, and game `game` (1 to 4) when it is not 0.
    void OpenCasino(int game = 0) {
        LoadScene("Casino");
        RunFrames(2);
        if (game != 0) {
            GameManager::instance->SelectGame(game - 1);
            RunFrames(2);
        }
    }
    int Gold() { return Prefs::GetInt("NewAllGold", -1); }
    void SetField(InputField* field, const std::string& text) { field->SetText(text); }
    bool Active(const std::string& path) { return At(path) && At(path)->activeInHierarchy(); }
};

} // namespace gild::test
