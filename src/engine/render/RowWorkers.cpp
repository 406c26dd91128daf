#include "engine/render/RowWorkers.h"

namespace gild {
namespace {

// Band `index` of `bands` over `rows` rows.
std::pair<int, int> Band(int index, int bands, int rows) {
    return {rows * index / bands, rows * (index + 1) / bands};
}

} // namespace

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
    const int bands = threads() + 1;
    if (threads_.empty() || rows < bands * 16) {
        job(0, rows); // too little to share
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        rows_ = rows;
        pending_ = threads();
        ++round_;
    }
    wake_.notify_all();
    const auto [begin, end] = Band(threads(), bands, rows);
    job(begin, end);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return pending_ == 0; });
    job_ = nullptr;
}

void RowWorkers::Serve(int index) {
    unsigned long seen = 0;
    for (;;) {
        const Job* job = nullptr;
        int rows = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || round_ != seen; });
            if (stop_) {
                return;
            }
            seen = round_;
            job = job_;
            rows = rows_;
        }
        const auto [begin, end] = Band(index, threads() + 1, rows);
        (*job)(begin, end);
        {
            std::lock_guard lock(mutex_);
            --pending_;
        }
        done_.notify_one();
    }
}

} // namespace gild
