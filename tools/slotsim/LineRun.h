#pragma once
// One pay line read from reel 0, a cell at a time, by the kit's line rule: leading wilds
// are passed over, the first other symbol is the anchor, its run goes on over equal cells
// and wilds and ends at any other cell; multiplier wilds count over the whole line, the
// cells after the run included (any Wild3X triples the pay, else two or more Wild2X make
// it four times, one Wild2X twice).
//
// The state of a line is packed into 32 bits so that many lines make a compact key.

#include <slotkit/SlotEngine.h>

#include <cstdint>

namespace slotsim {

class LineRun {
public:
    enum Phase : uint32_t { kWildsOnly = 0, kRunning = 1, kEnded = 2 };

    constexpr LineRun() = default;
    constexpr explicit LineRun(uint32_t packed) : bits_(packed) {}

    uint32_t packed() const { return bits_; }
    Phase phase() const { return static_cast<Phase>(bits_ >> 16 & 3u); }
    int32_t matches() const { return static_cast<int32_t>(bits_ >> 12 & 15u); }
    int32_t anchor() const {
        return phase() == kWildsOnly ? -1 : static_cast<int32_t>(bits_ & 0xfffu);
    }
    /// 0 no multiplier, 1 one Wild2X, 2 two or more, 3 a Wild3X.
    uint32_t multiplierCode() const { return bits_ >> 18 & 3u; }
    double factor() const {
        constexpr double kFactor[4] = {1.0, 2.0, 4.0, 3.0};
        return kFactor[multiplierCode()];
    }

    /// The line after one more cell showing symbol `index`.
    LineRun Then(const Vexa::Symbol& symbol, int32_t index) const {
        uint32_t code = multiplierCode();
        if (symbol.type == Vexa::SymbolType::Wild3X) {
            code = 3;
        } else if (symbol.type == Vexa::SymbolType::Wild2X && code < 2) {
            code += 1;
        }
        Phase next = phase();
        int32_t runAnchor = anchor();
        int32_t run = matches();
        const bool wild = symbol.IsWild();
        if (next == kWildsOnly) {
            run += 1;
            if (!wild) {
                next = kRunning;
                runAnchor = index;
            }
        } else if (next == kRunning) {
            if (wild || index == runAnchor) {
                run += 1;
            } else {
                next = kEnded;
            }
        }
        return Make(next, run, runAnchor, code);
    }

    /// The line's reward in bets per line once no more cells follow (before multipliers):
    /// nothing for a line of wilds only or an anchor that is no Normal symbol.
    int32_t Reward(const Vexa::SlotEngine& m) const {
        if (phase() == kWildsOnly) {
            return 0;
        }
        const Vexa::Symbol& a = m.Symbols[static_cast<size_t>(anchor())];
        return a.type == Vexa::SymbolType::Normal ? a.reward[static_cast<size_t>(matches() - 1)]
                                                  : 0;
    }

private:
    static LineRun Make(Phase phase, int32_t matches, int32_t anchor, uint32_t code) {
        return LineRun(code << 18 | static_cast<uint32_t>(phase) << 16 |
                       static_cast<uint32_t>(matches) << 12 |
                       (anchor < 0 ? 0u : static_cast<uint32_t>(anchor)));
    }

    uint32_t bits_ = 0; // wilds only, no match yet, no multiplier
};

} // namespace slotsim
