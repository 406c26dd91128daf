/*
 * Fills the scene table with each scene's build index, name and builder; builders shared by
 * several scenes sit in lambdas that fix their argument.
 */
#include "themedslots/SceneList.h"

#include "engine/Scenes.h"
#include "themedslots/Scenes.h"

namespace gild {

void RegisterThemedSlotScenes(SceneRegistry& registry) {
    registry.Add({2, "ZombieSlot", {}, BuildZombieSlot});
    // The index appears twice, for the table and for BuildZombieMini, which chooses its way of
    // paying by it, so change both together.
    registry.Add({3, "ZombieMini", {}, [](Engine& e) { BuildZombieMini(e, 3); }});
    registry.Add({9, "DigitMini", {}, [](Engine& e) { BuildZombieMini(e, 9); }});
    registry.Add({4, "LineSlot", {}, [](Engine& e) { BuildLineSlot(e, "lucky_sevens"); }});
    registry.Add({12, "Bella Mini", {}, [](Engine& e) { BuildCardPairs(e, 12); }});
    registry.Add({13, "Pinata", {}, BuildPinata});
    registry.Add({15, "Alice", {}, [](Engine& e) { BuildCardPairs(e, 15); }});
    registry.Add({16, "BellNAntonie", {}, [](Engine& e) { BuildCardPairs(e, 16); }});
    registry.Add({24, "PharaohsGold", {}, [](Engine& e) { BuildLineSlot(e, "pharaohs_gold"); }});
    registry.Add({26, "DragonPearl", {}, [](Engine& e) { BuildLineSlot(e, "dragon_pearl"); }});
    registry.Add({6, "SlotLobby", {}, BuildSlotLobby});
}

} // namespace gild
