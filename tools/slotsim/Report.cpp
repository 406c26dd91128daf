/*
 * Renders a simulation run or an exact sheet as console text, JSON or an SVG chart. One set of
 * functions takes a run; the other takes a sheet and an optional run, and uses the run's joint
 * figures only when the sheet could not compute its own. Small helpers supply the labels, guarded
 * divisions and standard deviations, so text and JSON agree on them. The tally and the sheet index
 * their symbols like the machine's symbol table, so all of them must come from the same machine.
 * Nothing is kept between calls, and context.machine must not be null.
 */
#include "Report.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace slotsim {

namespace {

// The switch has no default, so a value outside the three cases drops through to "unknown".
const char* SourceName(Vexa::RNGType rng) {
    switch (rng) {
    case Vexa::RNGType::EngineRandom:
        return "engine";
    case Vexa::RNGType::LibraryRandom:
        return "library";
    case Vexa::RNGType::MersenneTwister:
        return "mt";
    }
    return "unknown";
}

// The names are looked up by the enumerator's numeric value, so their order must follow
// SymbolType. A value past the end gives "?", and so does a negative one, which becomes a huge
// size_t.
const char* TypeName(Vexa::SymbolType type) {
    static const char* kNames[] = {"Normal",  "Wild",  "Wild2X", "Wild3X",
                                   "Scatter", "Bonus", "WildFC"};
    const auto i = static_cast<size_t>(type);
    return i < std::size(kNames) ? kNames[i] : "?";
}

// Gives 0 for an empty whole, so a run without any free-spin series, or one timed at 0 seconds,
// reports 0 instead of NaN or infinity.
double Ratio(double part, double whole) {
    return whole > 0.0 ? part / whole : 0.0;
}

// Names the lower edge of a histogram bin. Bin 0 stands apart as "0"; each later bin starts at a
// power of two, 2^(bin - 1 - kHistogramShift). With S for the shift, bin S + 1 starts at 1, bin S
// + 2 at 2, and bin S at 1/2.
std::string BinLabel(int bin) {
    if (bin == 0) {
        return "0";
    }
    const int exponent = bin - 1 - Vexa::SimulationTally::kHistogramShift;
    if (exponent >= 0) {
        return fmt::format("{}", 1LL << exponent);
    }
    // Below 1 the edge is written as a fraction: exponent -3 shifts 1 by 3 and gives "1/8".
    return fmt::format("1/{}", 1LL << -exponent);
}

// Takes the root of the mean square minus the squared mean. A square sum of 8 over 4 values with
// mean 1 gives sqrt(2 - 1) = 1. Rounding can push the difference slightly below 0 when the values
// hardly vary, and the clamp keeps sqrt from returning NaN. A count of 0 gives 0.
double Sigma(double sumSq, double mean, double count) {
    return count > 0 ? std::sqrt(std::max(0.0, sumSq / count - mean * mean)) : 0.0;
}

// Standard deviations of a game's and a spin's win in total bets, measured.
double GameSigma(const Vexa::SimulationTally& t) {
    // The count is the paid spins, since a game is one paid spin together with the series it
    // starts.
    return Sigma(t.gameReturnSq, t.ReturnToPlayer(), static_cast<double>(t.paidSpins));
}
double SpinSigma(const Vexa::SimulationTally& t) {
    const double spins = static_cast<double>(t.spins);
    // The total win is an amount of money, so it is divided by the total bet to match the unit of
    // the squares, then by all spins, free ones included, to get the mean. The test keeps a tally
    // without spins from computing 0 / 0.
    return Sigma(t.spinReturnSq, spins > 0 ? t.totalWin / t.totalBet / spins : 0.0, spins);
}

// Turns band counts into probabilities. The total must be the number of spins or games that the
// bands were counted over.
template <class Bands>
nlohmann::json BandsJson(const Bands& bands, double total) {
    // Starting from an explicit array makes an empty list come out as [] rather than null; the
    // other lists below start the same way.
    nlohmann::json out = nlohmann::json::array();
    for (size_t b = 0; b < bands.size(); ++b) {
        // nlohmann::json makes an object of a braced list when each entry is a pair that starts
        // with a string, so every band becomes one object here.
        out.push_back({{"band", Vexa::SimulationTally::WinBandLabel(static_cast<int>(b))},
                       {"probability", Ratio(static_cast<double>(bands[b]), total)}});
    }
    return out;
}

// Both indices scale the sigma of a game, not that of a spin: a game sigma of 10 prints 16.449 at
// 90 % and 19.600 at 95 %. The last argument tells the reader whether the figures were computed or
// measured.
void PrintVolatility(std::ostream& out, double gameSigma, double spinSigma, const char* how) {
    out << fmt::format("Volatility     sigma {:.3f} x total bet a game ({:.3f} a spin), "
                       "index {:.3f} at 90 %, {:.3f} at 95 % ({})\n",
                       gameSigma, spinSigma, kVolatilityZ90 * gameSigma, kVolatilityZ95 * gameSigma,
                       how);
}

// Prints one row per band, with a second column only when games is not null. Both band sets share
// one type and are indexed together. Each is divided by its own total, so counts need the number
// of spins or games, while bands that already hold probabilities are passed with a total of 1.
template <class Bands>
void PrintBands(std::ostream& out, const Bands& spins, double spinTotal, const Bands* games,
                double gameTotal) {
    out << (games ? "\nWin (x total bet)   spins          games\n"
                  : "\nWin (x total bet)   spins\n");
    for (size_t b = 0; b < spins.size(); ++b) {
        out << fmt::format("{:<18} {:>10.6f} %",
                           Vexa::SimulationTally::WinBandLabel(static_cast<int>(b)),
                           100.0 * Ratio(static_cast<double>(spins[b]), spinTotal));
        if (games) {
            out << fmt::format(" {:>12.6f} %",
                               100.0 * Ratio(static_cast<double>((*games)[b]), gameTotal));
        }
        out << "\n";
    }
}

} // namespace

// Writes the whole tally of a run as one JSON object. The betIndex of the setup must be a valid
// index into the machine's BetTable, as it is used unchecked here and in the other reports.
nlohmann::json ReportJson(const ReportContext& context, const RunResult& run) {
    const Vexa::SimulationTally& t = run.tally;
    const Vexa::SlotEngine& m = *context.machine;
    nlohmann::json symbols = nlohmann::json::array();
    for (size_t i = 0; i < t.symbolHits.size(); ++i) {
        // The return divides by the stake of the paid spins alone, as free spins cost nothing; the
        // rows' returns are therefore parts of one common stake.
        symbols.push_back({{"index", i},
                           {"path", m.Symbols[i].prfab},
                           {"type", TypeName(m.Symbols[i].type)},
                           {"hits", t.symbolHits[i]},
                           {"win", t.symbolWin[i]},
                           {"return", Ratio(t.symbolWin[i], t.totalBet * t.paidSpins)}});
    }
    nlohmann::json lines = nlohmann::json::array();
    for (size_t i = 0; i < t.lineHits.size(); ++i) {
        // Lists every line the tally holds, whereas PrintReport stops after the active ones.
        lines.push_back({{"index", i}, {"hits", t.lineHits[i]}, {"win", t.lineWin[i]}});
    }
    nlohmann::json histogram = nlohmann::json::array();
    for (size_t b = 0; b < t.histogram.size(); ++b) {
        // Bins hold plain game counts, and "from" is a text label such as "1/2", not a number.
        histogram.push_back({{"from", BinLabel(static_cast<int>(b))}, {"games", t.histogram[b]}});
    }
    // Amounts such as winPerSeries, largestGameWin and largestSpinWin are in money here, while the
    // sigmas are in total bets. The line count is worked out from the bets because setup.lines may
    // be 0, meaning every line. Spin figures divide by all spins, and game figures by paid spins.
    // Without an exact sheet the last two keys are still present, with null as their value.
    return {
        {"machine", context.machineName},
        {"config", context.configPath},
        {"spins", t.spins},
        {"paidSpins", t.paidSpins},
        {"freeSpins", t.freeSpins},
        {"threads", context.setup.threads},
        {"seed", context.setup.seed},
        {"rng", SourceName(context.setup.rng)},
        {"betPerLine", m.BetTable[static_cast<size_t>(context.setup.betIndex)]},
        {"lines", t.totalBet / m.BetTable[static_cast<size_t>(context.setup.betIndex)]},
        {"totalBet", t.totalBet},
        {"returnToPlayer", t.ReturnToPlayer()},
        {"returnToPlayerHalfWidth95", t.ReturnToPlayerHalfWidth()},
        {"hitFrequencySpins",
         Ratio(static_cast<double>(t.winningSpins), static_cast<double>(t.spins))},
        {"hitFrequencyGames",
         Ratio(static_cast<double>(t.winningGames), static_cast<double>(t.paidSpins))},
        {"freeSpinTriggerRate",
         Ratio(static_cast<double>(t.series), static_cast<double>(t.paidSpins))},
        {"freeSpinsPerSeries",
         Ratio(static_cast<double>(t.freeSpins), static_cast<double>(t.series))},
        {"winPerSeries", Ratio(t.freeSpinWin, static_cast<double>(t.series))},
        {"retriggers", t.retriggers},
        {"largestGameWin", t.largestGameWin},
        {"largestSpinWin", t.largestSpinWin},
        {"seconds", run.seconds},
        {"spinsPerSecond", Ratio(static_cast<double>(t.spins), run.seconds)},
        {"symbols", symbols},
        {"perLine", lines},
        {"histogram", histogram},
        {"sigmaGame", GameSigma(t)},
        {"sigmaSpin", SpinSigma(t)},
        {"volatilityIndex90", kVolatilityZ90 * GameSigma(t)},
        {"volatilityIndex95", kVolatilityZ95 * GameSigma(t)},
        {"spinBands", BandsJson(t.spinBands, static_cast<double>(t.spins))},
        {"gameBands", BandsJson(t.gameBands, static_cast<double>(t.paidSpins))},
        {"exactReturn", context.exact ? nlohmann::json(context.exact->returnToPlayer) : nullptr},
        {"standardErrorsFromExact",
         context.exact ? nlohmann::json(StandardErrorsFromExact(t, context.exact->returnToPlayer))
                       : nullptr},
    };
}

// Prints the figures of ReportJson for a reader: chances and returns as percentages, and the
// largest and series wins as multiples of the total bet.
void PrintReport(std::ostream& out, const ReportContext& context, const RunResult& run) {
    const Vexa::SimulationTally& t = run.tally;
    const Vexa::SlotEngine& m = *context.machine;
    const double bet = m.BetTable[static_cast<size_t>(context.setup.betIndex)];
    const double games = static_cast<double>(t.paidSpins);
    out << fmt::format("Machine        {} ({})\n", context.machineName, context.configPath);
    out << fmt::format("Spins          {} ({} paid, {} free) on {} threads, source {}, seed {}\n",
                       t.spins, t.paidSpins, t.freeSpins, context.setup.threads,
                       SourceName(context.setup.rng), context.setup.seed);
    // Dividing the total bet by the line bet recovers the number of lines even when setup.lines is
    // 0: 5 in total at 0.25 a line prints 20 lines.
    out << fmt::format("Bet            {:g} per line x {:g} lines = {:g} per game\n", bet,
                       t.totalBet / bet, t.totalBet);
    out << fmt::format("Return         {:.3f} % +- {:.3f} % (95 % confidence)\n",
                       100.0 * t.ReturnToPlayer(), 100.0 * t.ReturnToPlayerHalfWidth());
    if (context.exact) {
        // The + in the format prints a sign for positive distances too.
        out << fmt::format("Exact return   {:.6f} %: the simulation lies {:+.2f} standard errors "
                           "from it\n",
                           100.0 * context.exact->returnToPlayer,
                           StandardErrorsFromExact(t, context.exact->returnToPlayer));
    }
    PrintVolatility(out, GameSigma(t), SpinSigma(t), "simulated");
    out << fmt::format("Hit frequency  {:.2f} % of spins, {:.2f} % of games\n",
                       100.0 *
                           Ratio(static_cast<double>(t.winningSpins), static_cast<double>(t.spins)),
                       100.0 * Ratio(static_cast<double>(t.winningGames), games));
    // The average series win is an amount of money, so it is divided by the total bet afterwards;
    // the Ratio calls give 0 when no series was played.
    out << fmt::format("Free spins     {:.3f} % of games trigger ({} series, {} retriggers); "
                       "{:.2f} free spins and {:.2f} x total bet won per series\n",
                       100.0 * Ratio(static_cast<double>(t.series), games), t.series, t.retriggers,
                       Ratio(static_cast<double>(t.freeSpins), static_cast<double>(t.series)),
                       Ratio(t.freeSpinWin, static_cast<double>(t.series)) / t.totalBet);
    out << fmt::format("Largest win    {:.2f} x total bet in a game, {:.2f} x in one spin\n",
                       t.largestGameWin / t.totalBet, t.largestSpinWin / t.totalBet);
    out << "\nSymbol                          type        line wins     share of return\n";
    for (size_t i = 0; i < t.symbolHits.size(); ++i) {
        // The hits column counts over all spins played, while the share is taken of the money
        // staked in paid spins.
        out << fmt::format("{:>2} {:<28} {:<8} {:>14} {:>14.3f} %\n", i, m.Symbols[i].prfab,
                           TypeName(m.Symbols[i].type), t.symbolHits[i],
                           100.0 * Ratio(t.symbolWin[i], t.totalBet * games));
    }
    out << "\nLine   line wins       won\n";
    // A setting of 0 lines stands for every line, so the tally's own size is used then.
    const size_t active =
        context.setup.lines == 0 ? t.lineHits.size() : static_cast<size_t>(context.setup.lines);
    // The second bound keeps a line setting larger than the tally from reading past its end.
    for (size_t i = 0; i < active && i < t.lineHits.size(); ++i) {
        out << fmt::format("{:>4} {:>11} {:>16.2f}\n", i, t.lineHits[i], t.lineWin[i]);
    }
    // The two columns have different totals: a game with 10 free spins counts as 11 spins but as a
    // single game.
    PrintBands(out, t.spinBands, static_cast<double>(t.spins), &t.gameBands, games);
    out << fmt::format("\nSpeed          {:.2f} M spins/s ({:.2f} s)\n",
                       Ratio(static_cast<double>(t.spins), run.seconds) / 1e6, run.seconds);
}

// Draws one bar per histogram bin, with heights on a log scale so that rare large wins stay
// visible beside the many small ones. Bins after the last filled one are cut off.
std::string HistogramSvg(const ReportContext& context, const RunResult& run) {
    const auto& bins = run.tally.histogram;
    int last = 0;
    // Starting at 1 keeps the logarithm below at 0 for an empty tally instead of minus infinity.
    // In the same way, last starting at 0 leaves at least one bar, so the bar width never divides
    // by 0.
    int64_t most = 1;
    for (size_t b = 0; b < bins.size(); ++b) {
        if (bins[b] > 0) {
            last = static_cast<int>(b);
        }
        most = std::max(most, bins[b]);
    }
    const int shown = last + 1;
    const double width = 960, height = 480, left = 70, right = 20, top = 50, bottom = 70;
    const double plotW = width - left - right, plotH = height - top - bottom;
    // Rounds the axis up to a whole power of ten: a fullest bin of 2500 games has log10 of about
    // 3.4 and gets 4 decades.
    const double decades = std::ceil(std::log10(static_cast<double>(most)));
    const double barW = plotW / shown;
    std::string svg =
        fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
                    "viewBox=\"0 0 {0} {1}\" font-family=\"sans-serif\" font-size=\"12\">\n"
                    "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
                    "<text x=\"{2}\" y=\"24\" font-size=\"16\">{3}: games by win (x total bet), "
                    "{4} games, log scale</text>\n",
                    width, height, left, context.machineName, run.tally.paidSpins);
    // Draws one grid line per decade, from 1e0 at the bottom upwards. When no bin holds more than
    // one game, decades is 0, and the max keeps the division valid.
    for (int d = 0; d <= static_cast<int>(decades); ++d) {
        const double y = top + plotH - plotH * d / std::max(decades, 1.0);
        svg += fmt::format("<line x1=\"{0}\" x2=\"{1}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" "
                           "stroke=\"#dddddd\"/><text x=\"{3}\" y=\"{4:.1f}\" "
                           "text-anchor=\"end\">1e{5}</text>\n",
                           left, left + plotW, y, left - 6, y + 4, d);
    }
    for (int b = 0; b < shown; ++b) {
        const double count = static_cast<double>(bins[static_cast<size_t>(b)]);
        // Adding 1 gives a bin with a single game a visible bar, where log10(1) would give none:
        // with 4 decades it is 360 * 0.301 / 4, about 27 units high.
        const double h = count > 0 ? plotH * std::log10(count + 1) / std::max(decades, 1.0) : 0;
        const double x = left + b * barW;
        // SVG's y axis points down, so a bar starts at the base line minus its height. The offsets
        // of 1 and 2 leave a gap between neighbours, and grey sets bin 0 apart from the rest.
        svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" "
                           "fill=\"{}\"/>\n",
                           x + 1, top + plotH - h, barW - 2, h, b == 0 ? "#888888" : "#6a3d9a");
        // The rotation is centred on the text's own anchor point, so the label tilts in place and
        // its end stays under the middle of the bar.
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"end\" "
                           "transform=\"rotate(-60 {:.1f} {:.1f})\">{}</text>\n",
                           x + barW / 2, top + plotH + 14, x + barW / 2, top + plotH + 14,
                           BinLabel(b));
    }
    svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">win from (x total bet)"
                       "</text>\n</svg>\n",
                       left + plotW / 2, height - 8);
    return svg;
}

// Writes the sheet as JSON. The sim argument may be null; it is read only when the sheet has no
// exact distribution. Figures that depend on all lines at once go under "joint", apart from those
// that are exact for any machine.
nlohmann::json ExactJson(const ReportContext& context, const ExactSheet& sheet,
                         const RunResult* sim) {
    const Vexa::SlotEngine& m = *context.machine;
    nlohmann::json symbols = nlohmann::json::array();
    for (size_t i = 0; i < sheet.symbolShare.size(); ++i) {
        symbols.push_back({{"index", i},
                           {"path", m.Symbols[i].prfab},
                           {"type", TypeName(m.Symbols[i].type)},
                           {"return", sheet.symbolShare[i]}});
    }
    nlohmann::json pays = nlohmann::json::array();
    for (const ExactPay& p : sheet.pays) {
        // A pay names its symbol by index into the machine's table, so that index must be valid
        // there.
        pays.push_back({{"symbol", p.symbol},
                        {"path", m.Symbols[static_cast<size_t>(p.symbol)].prfab},
                        {"matches", p.matches},
                        {"lineProbability", p.lineProbability},
                        {"return", p.returnShare}});
    }
    // A default json value is null, and "joint" stays null when the sheet has no exact
    // distribution and no run was passed.
    nlohmann::json joint;
    if (sheet.exactDistribution) {
        nlohmann::json wins = nlohmann::json::array();
        // The map is sorted by its key, so the win sizes are listed in ascending order.
        for (const auto& [multiple, chance] : sheet.spinWins) {
            wins.push_back({{"win", multiple}, {"probability", chance}});
        }
        // The lambda is called on the spot so that the bands can be built inside the braced list.
        // The sheet's bands already hold probabilities and need no division, unlike the counts
        // that BandsJson takes.
        joint = {{"source", "exact"},
                 {"terms", sheet.terms},
                 {"hitFrequencySpins", sheet.hitFrequency},
                 {"sigmaSpin", sheet.spinSigma},
                 {"sigmaGame", sheet.gameSigma},
                 {"volatilityIndex90", kVolatilityZ90 * sheet.gameSigma},
                 {"volatilityIndex95", kVolatilityZ95 * sheet.gameSigma},
                 {"spinBands",
                  [&] {
                      nlohmann::json bands = nlohmann::json::array();
                      for (size_t b = 0; b < sheet.spinBands.size(); ++b) {
                          bands.push_back(
                              {{"band", Vexa::SimulationTally::WinBandLabel(static_cast<int>(b))},
                               {"probability", sheet.spinBands[b]}});
                      }
                      return bands;
                  }()},
                 {"spinWins", wins}};
    } else if (sim != nullptr) {
        const Vexa::SimulationTally& t = sim->tally;
        // Readers should check "source" first, since the keys differ: this branch adds the reason,
        // the number of spins and the bands of whole games, which the sheet does not hold, and it
        // lacks "terms" and "spinWins".
        joint = {{"source", "simulation"},
                 {"whyNotExact", sheet.whyNot},
                 {"spins", t.spins},
                 {"hitFrequencySpins",
                  Ratio(static_cast<double>(t.winningSpins), static_cast<double>(t.spins))},
                 {"sigmaSpin", SpinSigma(t)},
                 {"sigmaGame", GameSigma(t)},
                 {"volatilityIndex90", kVolatilityZ90 * GameSigma(t)},
                 {"volatilityIndex95", kVolatilityZ95 * GameSigma(t)},
                 {"spinBands", BandsJson(t.spinBands, static_cast<double>(t.spins))},
                 {"gameBands", BandsJson(t.gameBands, static_cast<double>(t.paidSpins))},
                 {"simulatedReturn", t.ReturnToPlayer()},
                 {"standardErrorsFromExact", StandardErrorsFromExact(t, sheet.returnToPlayer)}};
    }
    // The line count comes from the sheet, which holds the active lines, not from the setup, where
    // 0 can stand for all. Here winPerSeries is a multiple of the total bet, while ReportJson
    // gives it in money.
    return {{"machine", context.machineName},
            {"config", context.configPath},
            {"betPerLine", m.BetTable[static_cast<size_t>(context.setup.betIndex)]},
            {"lines", sheet.lines},
            {"totalBet", sheet.totalBet},
            {"returnToPlayer", sheet.returnToPlayer},
            {"spinReturn", sheet.spinReturn},
            {"freeSpinsPerSpin", sheet.freeSpinsPerSpin},
            {"freeSpinTriggerRate", sheet.triggerRate},
            {"freeSpinsPerSeries", sheet.seriesLength},
            {"winPerSeries", sheet.seriesWin},
            {"scatterCounts", sheet.scatterCounts},
            {"symbols", symbols},
            {"pays", pays},
            {"joint", joint}};
}

// Prints the sheet in the same two parts as ExactJson: the figures from the reel weights always,
// the joint ones from the sheet or from sim. With neither, the hit frequency, volatility and band
// tables are left out.
void PrintExactReport(std::ostream& out, const ReportContext& context, const ExactSheet& sheet,
                      const RunResult* sim) {
    const Vexa::SlotEngine& m = *context.machine;
    const double bet = m.BetTable[static_cast<size_t>(context.setup.betIndex)];
    out << fmt::format("Machine        {} ({}): PAR sheet from the reel weights\n",
                       context.machineName, context.configPath);
    out << fmt::format("Bet            {:g} per line x {} lines = {:g} per game\n", bet,
                       sheet.lines, sheet.totalBet);
    // The part of the free spins is what the full return has beyond the base spin: 0.95 in all
    // with 0.76 from the base spin prints 19 % for free spins.
    out << fmt::format("Return         {:.9f} % (exact; the base spin {:.9f} %, free spins "
                       "{:.9f} %)\n",
                       100.0 * sheet.returnToPlayer, 100.0 * sheet.spinReturn,
                       100.0 * (sheet.returnToPlayer - sheet.spinReturn));
    out << fmt::format("Free spins     {:.6f} % of spins trigger; {:.6f} free spins awarded a "
                       "spin; a series lasts {:.4f} free spins and wins {:.4f} x total bet\n",
                       100.0 * sheet.triggerRate, sheet.freeSpinsPerSpin, sheet.seriesLength,
                       sheet.seriesWin);
    if (sheet.exactDistribution) {
        out << fmt::format("Hit frequency  {:.6f} % of spins (exact, over {:.0f} cell "
                           "combinations)\n",
                           100.0 * sheet.hitFrequency, sheet.terms);
        PrintVolatility(out, sheet.gameSigma, sheet.spinSigma, "exact");
    } else if (sim != nullptr) {
        const Vexa::SimulationTally& t = sim->tally;
        // The text of whyNot is placed after "the exact sum", so it has to read as the rest of
        // that sentence, starting with a verb.
        out << fmt::format("Not exact      hit frequency, volatility and win bands: the exact sum "
                           "{}; measured by a simulation of {} spins\n",
                           sheet.whyNot, t.spins);
        // Sets the run's return beside the exact one, which lets the reader judge how far to trust
        // the simulated figures that follow.
        out << fmt::format("Simulation     {:.3f} % +- {:.3f} %, {:+.2f} standard errors from "
                           "the exact return\n",
                           100.0 * t.ReturnToPlayer(), 100.0 * t.ReturnToPlayerHalfWidth(),
                           StandardErrorsFromExact(t, sheet.returnToPlayer));
        out << fmt::format(
            "Hit frequency  {:.4f} % of spins (simulated)\n",
            100.0 * Ratio(static_cast<double>(t.winningSpins), static_cast<double>(t.spins)));
        PrintVolatility(out, GameSigma(t), SpinSigma(t), "simulated");
    }
    out << "\nScatters   chance          free spins\n";
    for (size_t k = 0; k < sheet.scatterCounts.size(); ++k) {
        // A chance of 5e-12 is 5e-10 %, about half the last of the nine printed decimals; anything
        // smaller would show as a row of zeros.
        if (sheet.scatterCounts[k] >= 5e-12) { // what the table can show
            const Vexa::Symbol* scatter = m.GetSymbolByType(Vexa::SymbolType::Scatter);
            // Follows the same rule as FreeSpinsFor, so the two must change together. The window
            // can hold more scatters than there are reels, and such a count awards nothing: on 5
            // reels, 6 scatters print 0.
            const int32_t spins = scatter && k >= 3 && k <= static_cast<size_t>(m.ReelCount)
                                      ? scatter->reward[k - 1]
                                      : 0;
            out << fmt::format("{:>8} {:>14.9f} % {:>8}\n", k, 100.0 * sheet.scatterCounts[k],
                               spins);
        }
    }
    out << "\nSymbol                          type     share of return\n";
    for (size_t i = 0; i < sheet.symbolShare.size(); ++i) {
        out << fmt::format("{:>2} {:<28} {:<8} {:>14.6f} %\n", i, m.Symbols[i].prfab,
                           TypeName(m.Symbols[i].type), 100.0 * sheet.symbolShare[i]);
    }
    out << "\nPay                               x line bet   chance a line   share of return\n";
    for (const ExactPay& p : sheet.pays) {
        // The pay is found at matches - 1, so a run of 3 reads reward[2]; matches must be at least
        // 1.
        out << fmt::format(
            "{:<28} x{:<2} {:>10} {:>16.9f} % {:>14.6f} %\n",
            m.Symbols[static_cast<size_t>(p.symbol)].prfab, p.matches,
            m.Symbols[static_cast<size_t>(p.symbol)].reward[static_cast<size_t>(p.matches - 1)],
            100.0 * p.lineProbability, 100.0 * p.returnShare);
    }
    out << "(every active line sees the same chances; multiplier wilds included in the share)\n";
    if (sheet.exactDistribution) {
        // The bands are probabilities already, hence the total of 1. A bare nullptr would not
        // compile, because the template cannot deduce Bands from it; the decltype gives the null
        // pointer the right type.
        PrintBands(out, sheet.spinBands, 1.0, decltype(&sheet.spinBands){nullptr}, 1.0);
        out << fmt::format("\n{} distinct win sizes of a spin (x total bet):\n",
                           sheet.spinWins.size());
        size_t shown = 0;
        for (const auto& [multiple, chance] : sheet.spinWins) {
            // Counts before printing, so 40 rows appear and a 41st size prints the note instead. A
            // list of exactly 40 ends without it.
            if (++shown > 40) {
                out << "  ... (--json lists them all)\n";
                break;
            }
            out << fmt::format("{:>14.6f} {:>16.9f} %\n", multiple, 100.0 * chance);
        }
    } else if (sim != nullptr) {
        const Vexa::SimulationTally& t = sim->tally;
        // A run has bands for games as well, so the second column appears here.
        PrintBands(out, t.spinBands, static_cast<double>(t.spins), &t.gameBands,
                   static_cast<double>(t.paidSpins));
    }
}

// Draws the chance of each win band on a log scale, from the sheet's bands or, when those are not
// exact and a run is given, from the run's spin counts.
std::string WinBandsSvg(const ReportContext& context, const ExactSheet& sheet,
                        const RunResult* sim) {
    std::array<double, Vexa::SimulationTally::kWinBands> chances = sheet.spinBands;
    if (!sheet.exactDistribution && sim != nullptr) {
        for (size_t b = 0; b < chances.size(); ++b) {
            chances[b] = Ratio(static_cast<double>(sim->tally.spinBands[b]),
                               static_cast<double>(sim->tally.spins));
        }
    }
    // Empty bands are skipped because their logarithm is infinite. If all are empty, the value
    // stays 1 and the chart has its axis but no visible bars.
    double smallest = 1.0;
    for (const double c : chances) {
        smallest = c > 0.0 ? std::min(smallest, c) : smallest;
    }
    // A smallest chance of 0.0003 has -log10 of about 3.5 and gets 4 decades. The minimum of 1
    // matters when a single band holds the whole chance: the logarithm is then 0, and the grid
    // below would divide by it.
    const double decades = std::max(1.0, std::ceil(-std::log10(smallest)));
    const double width = 960, height = 480, left = 70, right = 20, top = 50, bottom = 70;
    const double plotW = width - left - right, plotH = height - top - bottom;
    const double barW = plotW / static_cast<double>(chances.size());
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
        "viewBox=\"0 0 {0} {1}\" font-family=\"sans-serif\" font-size=\"12\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        "<text x=\"{2}\" y=\"24\" font-size=\"16\">{3}: chance of a spin's win (x total bet), "
        "{4}, log scale</text>\n",
        width, height, left, context.machineName, sheet.exactDistribution ? "exact" : "simulated");
    // Runs from chance 1 at the top down to the smallest decade, the reverse of the game counts in
    // HistogramSvg.
    for (int d = 0; d <= static_cast<int>(decades); ++d) {
        const double y = top + plotH * d / decades;
        svg += fmt::format("<line x1=\"{0}\" x2=\"{1}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" "
                           "stroke=\"#dddddd\"/><text x=\"{3}\" y=\"{4:.1f}\" "
                           "text-anchor=\"end\">1e-{5}</text>\n",
                           left, left + plotW, y, left - 6, y + 4, d);
    }
    for (size_t b = 0; b < chances.size(); ++b) {
        // The extra half decade keeps the rarest band visible: with 4 decades, a chance of 1e-4
        // still gets 360 * (1 - 4 / 4.5) = 40 units, and a chance of 1 fills the plot.
        const double h =
            chances[b] > 0.0 ? plotH * (1.0 - (-std::log10(chances[b])) / (decades + 0.5)) : 0.0;
        const double x = left + static_cast<double>(b) * barW;
        // Bars are inset by 4 on each side, and the first band is grey like bin 0 of the
        // histogram.
        svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" "
                           "fill=\"{}\"/>\n",
                           x + 4, top + plotH - h, barW - 8, std::max(h, 0.0),
                           b == 0 ? "#888888" : "#6a3d9a");
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">{}</text>\n",
                           x + barW / 2, top + plotH + 18,
                           Vexa::SimulationTally::WinBandLabel(static_cast<int>(b)));
    }
    svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">win (x total bet)"
                       "</text>\n</svg>\n",
                       left + plotW / 2, height - 8);
    return svg;
}

} // namespace slotsim
