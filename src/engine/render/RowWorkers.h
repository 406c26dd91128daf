#pragma once
// RowWorkers: a few threads that share out the rows of a picture the software renderer
// draws itself (a big turned glow is hundreds of thousands of pixels). Rows are handed out
// in small bands to whoever asks next, the calling thread included, and `Run` returns when
// every row is done: on a busy machine a helper that is slow to wake finds the work done
// and the frame does not wait for it.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gild {

/// The cores this process may run on (its affinity mask; `taskset -c 0-2` gives 3), at
/// least 1. Threads that share work out are sized from this, not from the machine's
/// count of cores.
int UsableCores();

class RowWorkers {
public:
    /// Rows [begin, end) of the job.
    using Job = std::function<void(int begin, int end)>;

    /// `threads` helpers besides the caller (none: everything runs on the caller).
    explicit RowWorkers(int threads);
    ~RowWorkers();
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;

    /// Runs `job` over rows [0, rows) in bands (each row exactly once).
    void Run(int rows, const Job& job);
    int threads() const { return static_cast<int>(threads_.size()); }

private:
    void Serve(int index);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const Job* job_ = nullptr; // null once the caller has taken the last band
    int rows_ = 0;
    int band_ = 16;
    std::atomic<int> next_{0}; // first row not yet handed out
    int active_ = 0;           // helpers inside the current job
    unsigned long round_ = 0;
    bool stop_ = false;
};

} // namespace gild
