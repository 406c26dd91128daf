/*
 * Moves one bet between the wallet and a round. Start charges the stake and fills held_, which
 * alone marks the round as in play. Settle and Refund update the wallet, then empty held_, so
 * calling either again pays nothing more.
 */
#include "casino/TableRound.h"

#include "casino/BetField.h"
#include "casino/CasinoWallet.h"
#include "casino/GameManager.h"
#include "engine/Log.h"

namespace gild {

TableRound::~TableRound() {
    if (inPlay()) {
        Log::Info("casino: game {} closed during a round; its bet of {} goes back to the wallet",
                  game_, stake_);
        Refund();
    }
}

bool TableRound::Start(const BetField& bet, int& coinsSelected) {
    GameManager* hub = GameManager::instance;
    if (inPlay() || !hub) {
        return false;
    }
    const BetRules& rules = BetRules::ForGame(game_);
    const std::optional<int> amount = bet.Read();
    const RoundCheck check = CheckRound(rules, amount, CasinoWallet::Balance());
    // Past this check `*amount` is read, so CheckRound must not answer Start for an empty amount.
    if (check != RoundCheck::Start) {
        hub->RefuseRound(check, rules);
        return false;
    }
    // The round pays from this, whatever the field holds later.
    coinsSelected = *amount;
    stake_ = *amount;
    CasinoWallet::Add(-static_cast<int64_t>(stake_));
    held_.emplace();
    return true;
}

int32_t TableRound::Settle(int64_t payout) {
    if (!inPlay()) {
        return CasinoWallet::Balance();
    }
    // A loss skips the wallet change and only reads the balance.
    const int32_t balance = payout != 0 ? CasinoWallet::Add(payout) : CasinoWallet::Balance();
    held_.reset();
    return balance;
}

void TableRound::Refund() {
    if (inPlay()) {
        CasinoWallet::Add(stake_);
        held_.reset();
    }
}

} // namespace gild
