/*
 * Puts four screens into the scene registry, each entry pairing its index and names with a
 * callback that builds the screen. Both slot scenes share BuildSlotScreen and differ in the texts
 * they pass.
 */
#include "slotkit/SceneList.h"

#include "engine/Scenes.h"
#include "slotkit/KitScreens.h"

namespace gild {

void RegisterSlotkitScenes(SceneRegistry& registry) {
    registry.Add({20, "Intro", {}, [](Engine& e) { Vexa::BuildKitIntro(e); }});
    registry.Add({21, "Game_Lobby", {"Lobby"}, [](Engine& e) { Vexa::BuildKitLobby(e); }});
    registry.Add({22, "SlotGame", {}, [](Engine& e) {
                      Vexa::BuildSlotScreen(e, "classic.json", "Fruit Fiesta");
                  }});
    registry.Add({23, "scene", {}, [](Engine& e) {
                      Vexa::BuildSlotScreen(e, "scene.json", "Diamond Rush");
                  }});
}

} // namespace gild
