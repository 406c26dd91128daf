/*
 * Does the advertising and bookkeeping of a scene change first, so that the load itself comes
 * last.
 */
#include "economy/LoadScene.h"

#include "economy/AdManager.h"
#include "engine/Scenes.h"
#include "shell/SavedKeys.h"

namespace gild {

void LoadScene::LoadNewScene(int l) {
    AdManager* ads = AdManager::Instance;
    if (ads) {
        ads->CreateBannerView(BannerPosition::Bottom);
        ads->LoadBannerAd();
        ads->ShowBannerAd();
    }
    if (l == kHome) {
        if (ads && saved::Get(saved::first_play, 0) == 1) {
            ads->ShowInterstitialAd();
        }
        // Set on every trip home, even without ads; the first trip reads 0 above and skips the
        // interstitial.
        saved::Set(saved::first_play, 1);
    }
    // Stored before the load, while the active scene is still the one being left.
    saved::Set(saved::lastscene, Scenes::Active().index);
    Scenes::Load(l);
}

} // namespace gild
