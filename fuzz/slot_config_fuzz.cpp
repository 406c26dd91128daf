// The slot machine loader: any bytes as a machine file. A refusal must be a SlotConfigError
// naming the file; every machine it accepts plays a few spins at its first and last bet
// with all its lines, and its wins must stay finite. Inputs go up to 256 KiB, so a file
// nested 100,000 deep (200 KB) is among them.
// fuzz-seeds: content/slotkit/*.json
// fuzz-max-len: 262144

#include "slotkit/GameResult.h"
#include "slotkit/SlotConfigLoader.h"
#include "slotkit/SlotEngine.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Vexa::SlotEngine engine;
    try {
        Vexa::ParseSlotConfig(text, "fuzz.json", engine, [](const std::string&) { return true; });
    } catch (const Vexa::SlotConfigError& e) {
        if (std::string_view(e.what()).rfind("fuzz.json", 0) != 0) {
            __builtin_trap(); // every refusal names the file
        }
        return 0;
    }
    engine.SeedSources(static_cast<uint32_t>(size));
    std::vector<int32_t> deck;
    for (const float bet : {engine.BetTable.front(), engine.BetTable.back()}) {
        Vexa::GameResult r;
        r.ResetGame();
        r.Line = static_cast<int32_t>(engine.Lines.size());
        r.RealBet = bet;
        for (int spin = 0; spin < 8; ++spin) {
            r.Spin();
            deck = engine.GetDeck();
            engine.CheckSpinWin(deck, r);
            if (!std::isfinite(r.SpinWin) || !std::isfinite(r.GameWin) || r.SpinWin < 0 ||
                r.FreeSpinTotalCount < 0 || r.FreeSpinAccumCount < 0) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
