#pragma once
// The persistent services the launch scene builds (AdManager, AppOpenAdManager, the
// analytics starter, the notification service) and the pieces of the home scene (its
// RateApp and NotificationManager), registered with SceneAddons by
// RegisterEconomyScenes.
//
// The advertising network and the review service of the run are the game's own
// (HouseAdNetwork, HouseReviewService) unless a test installed others before the launch
// scene was built.

namespace gild {

class Engine;
class HouseAdNetwork;

/// Builds the launch scene's persistent services.
void BuildAdServices(Engine& engine);
/// Adds the rating component (and the reminders) to the home scene.
void BuildHomeServices(Engine& engine);
/// The game's own network once BuildAdServices made it, else nullptr.
HouseAdNetwork* HouseAds();

} // namespace gild
