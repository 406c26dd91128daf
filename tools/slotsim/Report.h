#pragma once
// The figures slotsim prints: as text for a designer, as JSON for scripts, and the win
// distribution as an SVG histogram.

#include "ParSheet.h"
#include "SimRunner.h"

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

namespace slotsim {

struct ReportContext {
    std::string machineName;
    std::string configPath;
    const Vexa::SlotEngine* machine = nullptr;
    RunSetup setup;
    /// The machine's exact figures when they are known: the simulation report then says
    /// how far its return lies from the exact one.
    const ExactSheet* exact = nullptr;
};

nlohmann::json ReportJson(const ReportContext& context, const RunResult& run);
void PrintReport(std::ostream& out, const ReportContext& context, const RunResult& run);
/// Histogram of game wins in multiples of the total bet, counts on a log scale.
std::string HistogramSvg(const ReportContext& context, const RunResult& run);

/// The PAR sheet. `sim` holds the simulation that measured the joint figures when the
/// exact sum was too costly (`sheet.exactDistribution` false), else null.
nlohmann::json ExactJson(const ReportContext& context, const ExactSheet& sheet,
                         const RunResult* sim);
void PrintExactReport(std::ostream& out, const ReportContext& context, const ExactSheet& sheet,
                      const RunResult* sim);
/// The win-band table of the sheet (or of its simulation) as bars, chances on a log scale.
std::string WinBandsSvg(const ReportContext& context, const ExactSheet& sheet,
                        const RunResult* sim);

} // namespace slotsim
