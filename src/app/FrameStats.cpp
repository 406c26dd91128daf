/*
 * Collects per-frame timings and resident memory by scene, then prints them as text tables. Record
 * files a frame's times under the scene that ran it, but its memory under the scene current
 * afterwards. When the two differ it also opens a switch entry, which the next few frames can
 * still lengthen. Print and LongestSwitch only read what Record has gathered; times are kept in
 * seconds and turned into milliseconds for printing.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>
#include <fstream>
#include <unistd.h>

namespace gild {
namespace {

// The list is taken by value, so sorting leaves the recorded frame order alone. It must not be
// empty: size() - 1 would wrap and back() would have no element.
std::string Row(const std::string& scene, const char* part, std::vector<double> list) {
    std::sort(list.begin(), list.end());
    auto pct = [&](double p) {
        // Rounds to the nearest rank without interpolating: with 4 samples, p = 0.5 gives 0.5 * 3
        // + 0.5 = 2, the third smallest.
        const size_t i = static_cast<size_t>(p * static_cast<double>(list.size() - 1) + 0.5);
        return list[i] * 1000.0;
    };
    return fmt::format("{:<16} {:<7} {:>8} {:>9.3f} {:>9.3f} {:>9.3f} {:>9.3f}\n", scene, part,
                       list.size(), pct(0.5), pct(0.9), pct(0.99), list.back() * 1000.0);
}

double MiB(size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

} // namespace

// Counts only time the calling thread spends on the CPU, so two readings can be subtracted only if
// both come from the same thread.
double FrameStats::ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

size_t FrameStats::ResidentBytes() {
    // The second figure of statm is the resident set in pages.
    std::ifstream statm("/proc/self/statm");
    size_t total = 0, resident = 0;
    if (!(statm >> total >> resident)) {
        return 0;
    }
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

void FrameStats::Record(const std::string& before, const std::string& after, const FrameTimes& f,
                        size_t rssBytes) {
    // This reference is used again after the lookup of the next scene, which may insert, so the
    // container must keep references valid across insertions.
    Times& t = frames_[before];
    // The starting scene is not entered through a switch, so its first visit is counted here.
    if (t.visits == 0) {
        t.visits = 1;
    }
    const double total = f.update + f.render + f.present;
    t.update.push_back(f.update);
    t.render.push_back(f.render);
    t.present.push_back(f.present);
    t.total.push_back(total);
    t.cpu.push_back(f.mainCpu);
    // The switching frame built the next scene: what it holds is the next scene's.
    Times& holder = frames_[after];
    holder.peakRss = std::max(holder.peakRss, rssBytes);

    // Late costs of a switch count towards it: a 20 ms switching frame followed by one of 35 ms
    // makes the longest 35 ms.
    if (before == after && switchFramesLeft_ > 0) {
        Switch& s = switches_[openSwitch_];
        s.longest = std::max(s.longest, total);
        s.longestCpu = std::max(s.longestCpu, f.mainCpu);
        --switchFramesLeft_;
    }
    if (before != after) {
        // The scene was replaced at the end of this frame: what is left now is what the
        // visit left behind.
        if (t.visits == 1 && t.firstLeftRss == 0) {
            t.firstLeftRss = rssBytes;
        }
        t.lastLeftRss = rssBytes;
        ++holder.visits;
        auto it = std::find_if(switches_.begin(), switches_.end(),
                               [&](const Switch& s) { return s.from == before && s.to == after; });
        if (it == switches_.end()) {
            switches_.push_back({before, after, 0, 0, 0});
            it = switches_.end() - 1;
        }
        it->longest = std::max(it->longest, total);
        it->longestCpu = std::max(it->longestCpu, f.mainCpu);
        ++it->count;
        // An index stays valid when a later push_back moves the elements.
        openSwitch_ = static_cast<size_t>(it - switches_.begin());
        switchFramesLeft_ = kSwitchFrames;
    }
}

double FrameStats::LongestSwitch(const std::string& from, const std::string& to) const {
    for (const Switch& s : switches_) {
        if (s.from == from && s.to == to) {
            return s.longest;
        }
    }
    // No recorded time is negative, so -1 means this switch was never seen.
    return -1;
}

void FrameStats::Print(std::ostream& out) const {
    if (firstFrame_ >= 0) {
        out << fmt::format("first frame drawn {:.1f} ms after start", firstFrame_ * 1000);
        if (firstFrameCpu_ >= 0) {
            out << fmt::format(" ({:.1f} ms main-thread CPU)", firstFrameCpu_ * 1000);
        }
        out << "\n";
    }
    out << fmt::format("{:<16} {:<7} {:>8} {:>9} {:>9} {:>9} {:>9}\n", "scene", "part", "frames",
                       "p50 ms", "p90 ms", "p99 ms", "max ms");
    for (const auto& [scene, t] : frames_) {
        // A scene entered by the last recorded frame has an entry but no times yet, and Row needs
        // at least one.
        if (t.total.empty()) {
            continue;
        }
        out << Row(scene, "update", t.update) << Row(scene, "render", t.render)
            << Row(scene, "present", t.present) << Row(scene, "frame", t.total)
            << Row(scene, "cpu", t.cpu);
    }
    if (!switches_.empty()) {
        out << fmt::format("{:<34} {:>8} {:>14} {:>18}\n", "switch", "times", "longest ms",
                           "longest cpu ms");
        for (const Switch& s : switches_) {
            out << fmt::format("{:<34} {:>8} {:>14.3f} {:>18.3f}\n", s.from + " -> " + s.to,
                               s.count, s.longest * 1000, s.longestCpu * 1000);
        }
    }
    out << fmt::format("{:<16} {:>8} {:>14} {:>18} {:>17}\n", "memory", "visits", "peak MiB",
                       "after first MiB", "after last MiB");
    for (const auto& [scene, t] : frames_) {
        if (t.total.empty()) {
            continue;
        }
        out << fmt::format("{:<16} {:>8} {:>14.1f} {:>18.1f} {:>17.1f}\n", scene, t.visits,
                           MiB(t.peakRss), MiB(t.firstLeftRss), MiB(t.lastLeftRss));
    }
}

} // namespace gild
