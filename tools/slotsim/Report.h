#pragma once
// The figures slotsim prints: as text for a designer, as JSON for scripts, and the win
// distribution as an SVG histogram.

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
};

nlohmann::json ReportJson(const ReportContext& context, const RunResult& run);
void PrintReport(std::ostream& out, const ReportContext& context, const RunResult& run);
/// Histogram of game wins in multiples of the total bet, counts on a log scale.
std::string HistogramSvg(const ReportContext& context, const RunResult& run);

} // namespace slotsim
