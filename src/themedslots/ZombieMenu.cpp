/*
 * Leaves a slot scene either for home or for a chosen scene. Both routes wait until no spin is in
 * play, close the machine, run the leave hook, update the saved keys and load the new scene last.
 * A null machine or an empty hook is skipped.
 */
#include "themedslots/ZombieMenu.h"

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "shell/NewMenuManager.h"
#include "shell/SavedKeys.h"
#include "themedslots/SlotAds.h"
#include "themedslots/SlotMachineCore.h"

namespace gild {

void ZombieMenu::OnStart() {
    Time::SetScale(1);
}

void ZombieMenu::home() {
    if (machine && machine->InPlay()) {
        machine->WhenSettled([this] { home(); });
        return;
    }
    if (machine) {
        machine->Close();
    }
    if (beforeLeave) {
        beforeLeave();
    }
    slotads::BottomBanner();
    // Read before the write below: the other way round, even the first trip home would ask for an
    // interstitial.
    if (saved::Get(saved::first_play, 0) == 1) {
        slotads::AskInterstitial("home from a slot screen");
    }
    saved::Set(saved::first_play, 1);
    Scenes::Load(1);
}

void ZombieMenu::newscene(int sceneno) {
    if (machine && machine->InPlay()) {
        machine->WhenSettled([this, sceneno] { newscene(sceneno); });
        return;
    }
    if (machine) {
        machine->Close();
    }
    if (beforeLeave) {
        beforeLeave();
    }
    saved::Set(saved::lastscene, Scenes::Active().index);
    NewMenuManager::fromslot = 1;
    if (audio && bttnsound && audio->isActiveAndEnabled()) {
        audio->PlayOneShot(bttnsound);
    }
    Scenes::Load(sceneno);
}

} // namespace gild
