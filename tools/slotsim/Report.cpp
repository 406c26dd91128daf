#include "Report.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace slotsim {

namespace {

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

const char* TypeName(Vexa::SymbolType type) {
    static const char* kNames[] = {"Normal",  "Wild",  "Wild2X", "Wild3X",
                                   "Scatter", "Bonus", "WildFC"};
    const auto i = static_cast<size_t>(type);
    return i < std::size(kNames) ? kNames[i] : "?";
}

double Ratio(double part, double whole) {
    return whole > 0.0 ? part / whole : 0.0;
}

std::string BinLabel(int bin) {
    if (bin == 0) {
        return "0";
    }
    const int exponent = bin - 1 - Vexa::SimulationTally::kHistogramShift;
    if (exponent >= 0) {
        return fmt::format("{}", 1LL << exponent);
    }
    return fmt::format("1/{}", 1LL << -exponent);
}

} // namespace

nlohmann::json ReportJson(const ReportContext& context, const RunResult& run) {
    const Vexa::SimulationTally& t = run.tally;
    const Vexa::SlotEngine& m = *context.machine;
    nlohmann::json symbols = nlohmann::json::array();
    for (size_t i = 0; i < t.symbolHits.size(); ++i) {
        symbols.push_back({{"index", i},
                           {"path", m.Symbols[i].prfab},
                           {"type", TypeName(m.Symbols[i].type)},
                           {"hits", t.symbolHits[i]},
                           {"win", t.symbolWin[i]},
                           {"return", Ratio(t.symbolWin[i], t.totalBet * t.paidSpins)}});
    }
    nlohmann::json lines = nlohmann::json::array();
    for (size_t i = 0; i < t.lineHits.size(); ++i) {
        lines.push_back({{"index", i}, {"hits", t.lineHits[i]}, {"win", t.lineWin[i]}});
    }
    nlohmann::json histogram = nlohmann::json::array();
    for (size_t b = 0; b < t.histogram.size(); ++b) {
        histogram.push_back({{"from", BinLabel(static_cast<int>(b))}, {"games", t.histogram[b]}});
    }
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
    };
}

void PrintReport(std::ostream& out, const ReportContext& context, const RunResult& run) {
    const Vexa::SimulationTally& t = run.tally;
    const Vexa::SlotEngine& m = *context.machine;
    const double bet = m.BetTable[static_cast<size_t>(context.setup.betIndex)];
    const double games = static_cast<double>(t.paidSpins);
    out << fmt::format("Machine        {} ({})\n", context.machineName, context.configPath);
    out << fmt::format("Spins          {} ({} paid, {} free) on {} threads, source {}, seed {}\n",
                       t.spins, t.paidSpins, t.freeSpins, context.setup.threads,
                       SourceName(context.setup.rng), context.setup.seed);
    out << fmt::format("Bet            {:g} per line x {:g} lines = {:g} per game\n", bet,
                       t.totalBet / bet, t.totalBet);
    out << fmt::format("Return         {:.3f} % +- {:.3f} % (95 % confidence)\n",
                       100.0 * t.ReturnToPlayer(), 100.0 * t.ReturnToPlayerHalfWidth());
    out << fmt::format("Hit frequency  {:.2f} % of spins, {:.2f} % of games\n",
                       100.0 *
                           Ratio(static_cast<double>(t.winningSpins), static_cast<double>(t.spins)),
                       100.0 * Ratio(static_cast<double>(t.winningGames), games));
    out << fmt::format("Free spins     {:.3f} % of games trigger ({} series, {} retriggers); "
                       "{:.2f} free spins and {:.2f} x total bet won per series\n",
                       100.0 * Ratio(static_cast<double>(t.series), games), t.series, t.retriggers,
                       Ratio(static_cast<double>(t.freeSpins), static_cast<double>(t.series)),
                       Ratio(t.freeSpinWin, static_cast<double>(t.series)) / t.totalBet);
    out << fmt::format("Largest win    {:.2f} x total bet in a game, {:.2f} x in one spin\n",
                       t.largestGameWin / t.totalBet, t.largestSpinWin / t.totalBet);
    out << "\nSymbol                          type        line wins     share of return\n";
    for (size_t i = 0; i < t.symbolHits.size(); ++i) {
        out << fmt::format("{:>2} {:<28} {:<8} {:>14} {:>14.3f} %\n", i, m.Symbols[i].prfab,
                           TypeName(m.Symbols[i].type), t.symbolHits[i],
                           100.0 * Ratio(t.symbolWin[i], t.totalBet * games));
    }
    out << "\nLine   line wins       won\n";
    const size_t active =
        context.setup.lines == 0 ? t.lineHits.size() : static_cast<size_t>(context.setup.lines);
    for (size_t i = 0; i < active && i < t.lineHits.size(); ++i) {
        out << fmt::format("{:>4} {:>11} {:>16.2f}\n", i, t.lineHits[i], t.lineWin[i]);
    }
    out << fmt::format("\nSpeed          {:.2f} M spins/s ({:.2f} s)\n",
                       Ratio(static_cast<double>(t.spins), run.seconds) / 1e6, run.seconds);
}

std::string HistogramSvg(const ReportContext& context, const RunResult& run) {
    const auto& bins = run.tally.histogram;
    int last = 0;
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
    const double decades = std::ceil(std::log10(static_cast<double>(most)));
    const double barW = plotW / shown;
    std::string svg =
        fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
                    "viewBox=\"0 0 {0} {1}\" font-family=\"sans-serif\" font-size=\"12\">\n"
                    "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
                    "<text x=\"{2}\" y=\"24\" font-size=\"16\">{3}: games by win (x total bet), "
                    "{4} games, log scale</text>\n",
                    width, height, left, context.machineName, run.tally.paidSpins);
    for (int d = 0; d <= static_cast<int>(decades); ++d) {
        const double y = top + plotH - plotH * d / std::max(decades, 1.0);
        svg += fmt::format("<line x1=\"{0}\" x2=\"{1}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" "
                           "stroke=\"#dddddd\"/><text x=\"{3}\" y=\"{4:.1f}\" "
                           "text-anchor=\"end\">1e{5}</text>\n",
                           left, left + plotW, y, left - 6, y + 4, d);
    }
    for (int b = 0; b < shown; ++b) {
        const double count = static_cast<double>(bins[static_cast<size_t>(b)]);
        const double h = count > 0 ? plotH * std::log10(count + 1) / std::max(decades, 1.0) : 0;
        const double x = left + b * barW;
        svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" "
                           "fill=\"{}\"/>\n",
                           x + 1, top + plotH - h, barW - 2, h, b == 0 ? "#888888" : "#6a3d9a");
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

} // namespace slotsim
