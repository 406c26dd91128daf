/*
 * Splits one job's rows between the calling thread and a fixed set of sleeping helpers. Run
 * publishes the job and its band size under the mutex, bumps the round number to wake the helpers,
 * then takes bands itself from the same atomic counter they use. It returns once the counter is
 * past the last row and no helper is still inside the job. The job state is shared by one Run at a
 * time, so two threads must not call Run together.
 */
#include "engine/render/RowWorkers.h"

#include <algorithm>
#include <sched.h>

namespace gild {
namespace {

// Takes bands of `band` rows of `rows` until none is left.
void TakeBands(const RowWorkers::Job& job, std::atomic<int>& next, int rows, int band) {
    for (;;) {
        const int begin = next.fetch_add(band);
        // The counter may run past `rows`, since each thread overshoots once before it stops; Run
        // resets it for the next job.
        if (begin >= rows) {
            return;
        }
        job(begin, std::min(rows, begin + band));
    }
}

} // namespace

int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

RowWorkers::RowWorkers(int threads) {
    for (int i = 0; i < threads; ++i) {
        threads_.emplace_back([this, i] { Serve(i); });
    }
}

RowWorkers::~RowWorkers() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) {
        t.join();
    }
}

void RowWorkers::Run(int rows, const Job& job) {
    const int threads = this->threads();
    if (threads_.empty() || rows < (threads + 1) * 16) {
        job(0, rows); // too little to share
        return;
    }
    // About four bands per thread: with 3 helpers, 400 rows give 400 / 16 = 25 rows a band.
    const int band = std::max(8, rows / ((threads + 1) * 4));
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        rows_ = rows;
        band_ = band;
        next_.store(0);
        ++round_;
    }
    wake_.notify_all();
    TakeBands(job, next_, rows, band);
    std::unique_lock lock(mutex_);
    job_ = nullptr; // a helper waking from now on has nothing to do
    done_.wait(lock, [&] { return active_ == 0; });
}

void RowWorkers::Serve(int /*index*/) {
    unsigned long seen = 0;
    for (;;) {
        const Job* job = nullptr;
        int rows = 0;
        int band = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || round_ != seen; });
            if (stop_) {
                return;
            }
            seen = round_;
            // Woke after the caller had finished; joining now would use a job that may be gone.
            if (!job_) {
                continue;
            }
            job = job_;
            rows = rows_;
            band = band_;
            // Counted under the same lock that read `job_`, so Run cannot return while this helper
            // still holds the pointer.
            ++active_;
        }
        TakeBands(*job, next_, rows, band);
        {
            std::lock_guard lock(mutex_);
            --active_;
        }
        done_.notify_one();
    }
}

} // namespace gild
