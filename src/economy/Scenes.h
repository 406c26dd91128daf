#pragma once
// The economy's scenes: the coin shops (11 "CoinShop", back through "LastScene"; 5
// "SlotShop", back through "lastscene"), the town (8 "Town") and the loading screen (14
// "Loading", which opens home). The daily rewards live on the home screen
// (BuildDailyRewards).

namespace gild {

class Engine;
class Node;

void BuildCoinShop(Engine& engine);
void BuildSlotShop(Engine& engine);
void BuildTown(Engine& engine);
void BuildLoading(Engine& engine);

/// Builds the daily bonus strip and the weekly login gold into the home scene being
/// built, above `menuCanvas` (hidden while the bonus panel shows); returns the node the
/// home's "Daily Bonus" button shows.
Node* BuildDailyRewards(Node* menuCanvas);

} // namespace gild
