#pragma once
// RowWorkers: a few threads that share out the rows of a picture the software renderer
// draws itself (a big turned glow is hundreds of thousands of pixels). The calling thread
// takes a share too, and `Run` returns when every row is done.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gild {

class RowWorkers {
public:
    /// Rows [begin, end) of the job.
    using Job = std::function<void(int begin, int end)>;

    /// `threads` helpers besides the caller (none: everything runs on the caller).
    explicit RowWorkers(int threads);
    ~RowWorkers();
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;

    /// Runs `job` over rows [0, rows) in bands, one per thread.
    void Run(int rows, const Job& job);
    int threads() const { return static_cast<int>(threads_.size()); }

private:
    void Serve(int index);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const Job* job_ = nullptr;
    int rows_ = 0;
    int pending_ = 0;
    unsigned long round_ = 0;
    bool stop_ = false;
};

} // namespace gild
