#pragma once
// Analytics: the analytics service, which the game only starts. Ours keeps everything on
// this computer: starting it writes one line to the log with the run's start; the game
// sends it nothing else, so nothing is collected and nothing leaves the computer.

namespace gild {

class Analytics {
public:
    /// Starts the service once per run; later calls do nothing. True the first time.
    static bool Init();
    /// True once Init ran in this process.
    static bool started();
};

} // namespace gild
