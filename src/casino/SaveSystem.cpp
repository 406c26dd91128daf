/*
 * Keeps a gold total in saved storage: AddGold reads the stored value, has Wallet::Add combine it
 * with n and writes the result straight back.
 */
#include "casino/SaveSystem.h"

#include "platform/Prefs.h"
#include "platform/Wallet.h"
#include "shell/SavedKeys.h"

namespace gild {

SaveSystem* SaveSystem::instance = nullptr;

void SaveSystem::OnStart() {
    if (!instance) {
        instance = this;
    }
}

void SaveSystem::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void SaveSystem::AddGold(int n) {
    saved::Set(saved::PlayerGold, Wallet::Add(ReadGold(), n));
}

int SaveSystem::ReadGold() {
    return saved::Get(saved::PlayerGold, 0);
}

} // namespace gild
