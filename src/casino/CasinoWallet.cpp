/*
 * Keeps the saved gold and its copy in GameManager equal: the new balance is stored first, then
 * the same value goes to the copy.
 */
#include "casino/CasinoWallet.h"

#include "casino/GameManager.h"
#include "platform/Prefs.h"
#include "platform/Wallet.h"
#include "shell/SavedKeys.h"

namespace gild {

int32_t CasinoWallet::Balance() {
    return saved::Get(saved::NewAllGold, saved::NewAllGold.casinoHub);
}

int32_t CasinoWallet::Add(int64_t amount) {
    const int32_t balance = Wallet::Add(Balance(), amount);
    saved::Set(saved::NewAllGold, balance);
    GameManager::playerGoldInt = balance;
    return balance;
}

} // namespace gild
