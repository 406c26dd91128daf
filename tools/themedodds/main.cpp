// themedodds: prints the exact return, hit frequency and bonus-round share of each line
// slot machine of content/themed_slots.json (every stop combination of its strips).
//
//   themedodds [machine...]      default: lucky_sevens pharaohs_gold zombie_slot

#include "themedslots/LineSlotContent.h"
#include "themedslots/LineSlotOdds.h"

#include <fmt/format.h>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace gild;
    std::vector<std::string> machines(argv + 1, argv + argc);
    if (machines.empty()) {
        machines = {"lucky_sevens", "pharaohs_gold", "zombie_slot"};
    }
    int rc = 0;
    for (const auto& key : machines) {
        const LineSlotContent c = LineSlotContent::Load(key);
        if (!LineSlotOdds::Modelled(c.strips)) {
            fmt::print("{}: a wild or bonus on the first reel; the model does not apply\n", key);
            rc = 1;
            continue;
        }
        const LineSlotOddsReport r = LineSlotOdds::Exact(c.strips, c.lines);
        // The bonus round pays a fixed amount of credit, so its share of the return
        // depends on the bet.
        double prize = 10000.0 / 10; // the box guess: 10000 on one box of ten
        if (c.bonusRound == "wheel") {
            double sum = 0;
            for (const auto& p : c.wheelPrizes) {
                sum += std::stod(p);
            }
            prize = c.wheelPrizes.empty() ? 0 : sum / static_cast<double>(c.wheelPrizes.size());
        }
        fmt::print("{} ({} stop combinations, {} pay lines)\n", c.name, r.spins, c.lines.size());
        fmt::print("  line return       {:.2f} %\n", 100 * r.lineReturn);
        fmt::print("  hit frequency     {:.2f} % (1 in {:.2f})\n", 100 * r.hitFrequency,
                   1 / r.hitFrequency);
        if (r.miniFrequency > 0) {
            fmt::print("  mini-game panel   {:.3f} % (1 in {:.0f})\n", 100 * r.miniFrequency,
                       1 / r.miniFrequency);
        }
        if (c.bonusRound == "none") {
            fmt::print("  return            {:.2f} % at every bet\n", 100 * r.lineReturn);
            continue;
        }
        fmt::print("  bonus rounds      {:.3f} % (1 in {:.0f}), average prize {:.0f} credit\n",
                   100 * r.bonusFrequency, 1 / r.bonusFrequency, prize);
        for (int bet : {c.minBet, 500, 1000, c.betLimit}) {
            const double share = r.bonusFrequency * prize / bet;
            fmt::print("  bet {:>5}: return {:.2f} % (bonus share {:.2f} %)\n", bet,
                       100 * (r.lineReturn + share), 100 * share);
        }
    }
    return rc;
}
