#include "casino/CasinoWallet.h"

#include "casino/CasinoKeys.h"
#include "casino/GameManager.h"
#include "platform/Prefs.h"
#include "platform/Wallet.h"

namespace gild {

int32_t CasinoWallet::Balance() {
    return Prefs::GetInt(casino_keys::kGold, casino_keys::kGoldDefault);
}

int32_t CasinoWallet::Add(int64_t amount) {
    const int32_t balance = Wallet::Add(Balance(), amount);
    Prefs::SetInt(casino_keys::kGold, balance);
    GameManager::playerGoldInt = balance;
    return balance;
}

} // namespace gild
