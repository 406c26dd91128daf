/*
 * Works out a five-reel slot's return and frequencies by going through everything its strips can
 * show. Exact reduces each strip to its distinct three-symbol columns with their counts, combines
 * them into windows, scores each window with Evaluate and weights it by the product of the counts.
 * Modelled tells a caller whether the strips fit this model; Exact does not check that itself.
 */
#include "themedslots/LineSlotOdds.h"

#include "themedslots/ReelBuild.h"
#include "themedslots/WinningLine.h"

#include <map>

namespace gild {

SlotWindow LineSlotOdds::WindowAt(const std::array<std::vector<std::string>, 5>& strips,
                                  const std::array<int, 5>& advanced) {
    SlotWindow w;
    for (size_t i = 0; i < 5; ++i) {
        for (int row = 0; row < 3; ++row) {
            w[i][static_cast<size_t>(row)] = SymbolAt(strips[i], advanced[i], row);
        }
    }
    return w;
}

WindowResult LineSlotOdds::Evaluate(const SlotWindow& window,
                                    const std::vector<std::array<int, 5>>& lines) {
    WindowResult r;
    for (const auto& line : lines) {
        const std::string& first = window[0][static_cast<size_t>(line[0])];
        int streak = 1;
        // Only an unbroken run from the first reel counts: 1, 1, wild, 2, 1 gives a streak of 3,
        // and the last 1 adds nothing.
        for (size_t k = 1; k < 5; ++k) {
            const std::string& tag = window[k][static_cast<size_t>(line[k])];
            // A wild matches any first symbol, but a line that starts with a wild is continued
            // only by more wilds.
            if (tag != first && tag != "wild") {
                break;
            }
            ++streak;
        }
        if (streak >= 3) {
            ++r.winningLines;
            // With a tier multiplier of 0.5, a run of 3 adds 1.5 and a run of 5 adds 2.5.
            r.sum += static_cast<float>(streak) *
                     WinningLine::TierMultiplier(WinningLine::TierOf(first));
        }
    }
    // These symbols count anywhere in the window, on a pay line or not.
    for (const auto& reel : window) {
        for (const auto& tag : reel) {
            r.bonusSymbols += tag == "bonus" ? 1 : 0;
            r.miniSymbols += tag == "monkeymini" ? 1 : 0;
            r.mini2Symbols += tag == "monkeymini2" ? 1 : 0;
        }
    }
    return r;
}

bool LineSlotOdds::Modelled(const std::array<std::vector<std::string>, 5>& strips) {
    for (const auto& tag : strips[0]) {
        if (tag == "wild" || tag == "bonus") {
            return false;
        }
    }
    return true;
}

LineSlotOddsReport LineSlotOdds::Exact(const std::array<std::vector<std::string>, 5>& strips,
                                       const std::vector<std::array<int, 5>>& lines) {
    // Stops that show the same three symbols count once, with their number.
    using Column = std::array<std::string, 3>;
    std::array<std::vector<std::pair<Column, int>>, 5> columns;
    for (size_t i = 0; i < 5; ++i) {
        std::map<Column, int> seen;
        const int n = static_cast<int>(strips[i].size());
        for (int a = 0; a < n; ++a) {
            Column c;
            for (int row = 0; row < 3; ++row) {
                c[static_cast<size_t>(row)] = SymbolAt(strips[i], a, row);
            }
            ++seen[c];
        }
        columns[i].assign(seen.begin(), seen.end());
    }
    LineSlotOddsReport rep;
    double paid = 0, hits = 0, bonus = 0, mini = 0, total = 0;
    SlotWindow w;
    // A reel's counts add up to its strip's length, so `total` ends as the product of the five
    // lengths: 20 symbols on each reel make 3,200,000.
    for (const auto& [c0, n0] : columns[0]) {
        w[0] = c0;
        for (const auto& [c1, n1] : columns[1]) {
            w[1] = c1;
            for (const auto& [c2, n2] : columns[2]) {
                w[2] = c2;
                for (const auto& [c3, n3] : columns[3]) {
                    w[3] = c3;
                    for (const auto& [c4, n4] : columns[4]) {
                        w[4] = c4;
                        // The leading 1.0 makes the whole product a double; five counts of 100
                        // would already overflow an int.
                        const double weight = 1.0 * n0 * n1 * n2 * n3 * n4;
                        const WindowResult r = Evaluate(w, lines);
                        total += weight;
                        if (r.winningLines > 0) {
                            hits += weight;
                            // The bet comes back once per winning spin, not once per line: a sum
                            // of 1.5 pays 2.5 bets.
                            paid += weight * (1.0 + static_cast<double>(r.sum));
                        }
                        if (r.bonusSymbols >= 3) {
                            bonus += weight;
                        }
                        // The two kinds are not added together, so two of each do not count.
                        if (r.miniSymbols >= 3 || r.mini2Symbols >= 3) {
                            mini += weight;
                        }
                    }
                }
            }
        }
    }
    // Each strip needs at least one symbol: an empty one leaves `total` at 0 and turns the ratios
    // into NaN.
    rep.spins = total;
    rep.lineReturn = paid / total;
    rep.hitFrequency = hits / total;
    rep.bonusFrequency = bonus / total;
    rep.miniFrequency = mini / total;
    return rep;
}

} // namespace gild
