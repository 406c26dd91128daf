#include "casino/SaveSystem.h"

#include "casino/CasinoKeys.h"
#include "platform/Prefs.h"
#include "platform/Wallet.h"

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
    Prefs::SetInt(casino_keys::kPlayerGold, Wallet::Add(ReadGold(), n));
}

int SaveSystem::ReadGold() {
    return Prefs::GetInt(casino_keys::kPlayerGold, 0);
}

} // namespace gild
