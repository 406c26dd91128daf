/*
 * Decodes pictures into 32-bit ARGB surfaces, full size, half size or both, on detached worker
 * threads or on the thread that asks for them. Queue puts a job in a map and its key in an order
 * list; a worker pops the key, reserves the estimated bytes against the budget, decodes without
 * the lock and leaves the result for Take to collect. The decoder and its workers share one state
 * block under one mutex, with `wake` announcing work or the end and `done` announcing finished or
 * dropped jobs. The byte count `held` covers both reservations for decodes under way and results
 * not yet taken.
 */
#include "engine/render/PictureDecoder.h"

#include "engine/ContentFile.h"
#include "engine/render/PixelOps.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

namespace gild {
namespace {

// Borrows the surface's memory without owning it, so the view must not outlive the surface. Pixels
// are read as 32-bit values, which is why DecodePicture converts to ARGB8888 first.
ConstPixels View(const SDL_Surface* s) {
    return {static_cast<const uint32_t*>(s->pixels), s->pitch, s->w, s->h};
}

// Alpha is the top byte of an ARGB8888 value: 0xff203040 is opaque, 0xfe203040 is not. Stops at
// the first pixel that is not opaque.
bool AllOpaque(const SDL_Surface* s) {
    const ConstPixels p = View(s);
    for (int y = 0; y < p.height; ++y) {
        const uint32_t* row = &p.At(0, y);
        for (int x = 0; x < p.width; ++x) {
            if ((row[x] >> 24) != 0xff) {
                return false;
            }
        }
    }
    return true;
}

// The picture's settings beside it (NAME.json): {"slice": [l, t, r, b], "pivot": [x, y]}.
// Anything else in the file, or a file that cannot be read, is logged (d.error) and the
// picture is used without settings.
void ReadSidecar(const std::filesystem::path& json, DecodedPicture& d) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and ends in a
    // logged error, while an absent file returns silently.
    if (!std::filesystem::exists(std::filesystem::symlink_status(json, ec))) {
        return;
    }
    std::string why;
    const auto doc = ContentFile::ReadObject(json, why, ContentLimits{.maxBytes = 4096});
    if (!doc) {
        d.error = "bad picture settings " + why;
        return;
    }
    try {
        for (const auto& [key, value] : doc->items()) {
            if (key != "slice" && key != "pivot") {
                throw ContentError(key.substr(0, 40) + ": is not a picture setting");
            }
        }
        if (auto v = doc->find("slice"); v != doc->end()) {
            const auto& l = ContentFile::List(*v, "slice", 4, 4);
            // Filled locally and stored only once all four numbers have been read, so a bad third
            // number never leaves a partial slice in `d`.
            std::array<float, 4> slice{};
            for (size_t i = 0; i < 4; ++i) {
                slice[i] = static_cast<float>(ContentFile::Number(l[i], "slice", 0, 16384));
            }
            d.slice = slice;
        }
        if (auto v = doc->find("pivot"); v != doc->end()) {
            const auto& l = ContentFile::List(*v, "pivot", 2, 2);
            d.pivot = std::array<float, 2>{
                static_cast<float>(ContentFile::Number(l[0], "pivot", -16384, 16384)),
                static_cast<float>(ContentFile::Number(l[1], "pivot", -16384, 16384))};
        }
    } catch (const std::exception& e) {
        // The settings apply together or not at all: a valid slice followed by a bad pivot has
        // already been stored by now, so both are cleared.
        d.slice.reset();
        d.pivot.reset();
        d.error = "bad picture settings " + json.string() + ": " + e.what();
    }
}

struct Keep {
    bool full = true;
    bool half = true;
};

// Chooses which copies to keep. Small or sliced pictures keep both; a big unsliced one keeps just
// the copy that will be drawn. At outputScale 1 the sampling is 0.5, so the half copy suffices; at
// 1.5 it is 0.75, so the full copy stays. A side under 2 pixels would halve to 0, hence full only.
Keep KeepFor(int w, int h, bool sliced, const PictureKeepRule& rule) {
    if (w < 2 || h < 2) {
        return {true, false};
    }
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (bytes < rule.bigBytes || sliced) {
        return {};
    }
    // 2x art drawn at its size is sampled at outputScale / 2 texels per output pixel; the
    // renderer switches to the half-size copy at 0.55 and below.
    const bool halfSuffices = rule.outputScale * 0.5f <= 0.55f;
    return {!halfSuffices, halfSuffices};
}

// Width and height from a PNG's header, without decoding it.
std::optional<std::array<int, 2>> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        return std::nullopt;
    }
    auto be = [&](int at) {
        return (int{head[at]} << 24) | (int{head[at + 1]} << 16) | (int{head[at + 2]} << 8) |
               int{head[at + 3]};
    };
    return std::array<int, 2>{be(16), be(20)};
}

// Predicts what DecodePicture will hold, four bytes per pixel: 1000 x 1000 is 4,000,000 for the
// full copy and a quarter of that, 1,000,000, for the half. Without a readable size the estimate
// is 0, so the job reserves nothing.
size_t EstimatedBytes(const std::filesystem::path& file, const PictureKeepRule& rule) {
    const auto size = PngSize(file);
    if (!size) {
        return 0;
    }
    const auto [w, h] = *size;
    // Sidecars are not read for the estimate: a sliced picture keeps both copies.
    const Keep keep = KeepFor(w, h, false, rule);
    const size_t full = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    return (keep.full ? full : 0) + (keep.half ? full / 4 : 0);
}

} // namespace

// Takes ownership of the surface, which the destructor frees. Opacity and uniform colour are
// computed once here, by the decoding thread; a null surface skips both.
PictureCopy::PictureCopy(SDL_Surface* argb) : pixels(argb) {
    if (pixels) {
        opaque = AllOpaque(pixels);
        uniformColor = UniformColor(View(pixels));
    }
}

// Nulling the source's pointer leaves exactly one owner, so the surface is not freed twice.
PictureCopy::PictureCopy(PictureCopy&& o) noexcept
    : pixels(std::exchange(o.pixels, nullptr)), opaque(o.opaque), uniformColor(o.uniformColor) {}

PictureCopy& PictureCopy::operator=(PictureCopy&& o) noexcept {
    if (this != &o) {
        if (pixels) {
            SDL_FreeSurface(pixels);
        }
        pixels = std::exchange(o.pixels, nullptr);
        opaque = o.opaque;
        uniformColor = o.uniformColor;
    }
    return *this;
}

PictureCopy::~PictureCopy() {
    if (pixels) {
        SDL_FreeSurface(pixels);
    }
}

// Uses the pitch rather than the width, so padding at the end of rows is counted too.
size_t PictureCopy::Bytes() const {
    return pixels ? static_cast<size_t>(pixels->pitch) * static_cast<size_t>(pixels->h) : 0;
}

std::unique_ptr<DecodedPicture> DecodePicture(const std::filesystem::path& file,
                                              const PictureKeepRule& rule) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        return nullptr;
    }
    SDL_Surface* argb = loaded->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? loaded
                            : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // When no conversion was needed both pointers name the same surface, which must survive.
    // Otherwise the loaded one is freed, even if the conversion failed and `argb` is null.
    if (argb != loaded) {
        SDL_FreeSurface(loaded);
    }
    if (!argb) {
        return nullptr;
    }
    auto d = std::make_unique<DecodedPicture>();
    d->width = argb->w;
    d->height = argb->h;
    auto sidecar = file;
    // Read before KeepFor, because a slice in the settings makes a big picture keep both copies.
    ReadSidecar(sidecar.replace_extension(".json"), *d);
    const Keep keep = KeepFor(argb->w, argb->h, d->slice.has_value(), rule);
    if (keep.half) {
        // Exactly half in each direction: the linear stretch averages 2x2 texels.
        SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, argb->w / 2, argb->h / 2, 32,
                                                           SDL_PIXELFORMAT_ARGB8888);
        if (half && SDL_SoftStretchLinear(argb, nullptr, half, nullptr) == 0) {
            d->half = PictureCopy(half);
        } else if (half) {
            SDL_FreeSurface(half);
        }
    }
    // The full copy is also kept when halving failed, so a returned picture has at least one copy.
    // Either PictureCopy takes over `argb` or it is freed here.
    if (keep.full || !d->half.pixels) {
        d->full = PictureCopy(argb);
    } else {
        SDL_FreeSurface(argb);
    }
    return d;
}

// --- the workers ---------------------------------------------------------------------------

PictureDecoder::PictureDecoder(int workers, size_t budgetBytes)
    : shared_(std::make_shared<Shared>()), budget_(budgetBytes) {
    shared_->budget = budgetBytes;
    for (int i = 0; i < workers; ++i) {
        // Each worker holds the shared state, so it can outlive the decoder by the
        // picture it is on.
        std::thread([shared = shared_] { Work(shared); }).detach();
    }
}

PictureDecoder::~PictureDecoder() {
    // Declared outside the locked block so that the extracted pictures are freed after the mutex
    // is released, without holding up a worker that needs it.
    std::deque<std::string> dropped;
    std::map<std::string, Job> jobs;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
        // What is decoded or still queued goes now; a job being decoded stays for its
        // worker, which frees the picture when it finds the stop.
        for (auto it = shared_->jobs.begin(); it != shared_->jobs.end();) {
            if (it->second.state == State::Working) {
                ++it;
            } else {
                jobs.insert(shared_->jobs.extract(it++));
            }
        }
        dropped.swap(shared_->order);
    }
    shared_->wake.notify_all();
}

void PictureDecoder::Queue(const std::string& key, const std::filesystem::path& file,
                           const PictureKeepRule& rule, bool first) {
    {
        std::lock_guard lock(shared_->mutex);
        // A key already present keeps its original file and rule. The one thing a repeat can
        // change is its place, and only with `first` while still queued: order a, b, c becomes c,
        // a, b.
        auto [it, added] = shared_->jobs.try_emplace(key, Job{file, rule, State::Queued, nullptr});
        if (!added) {
            if (!first || it->second.state != State::Queued) {
                return;
            }
            std::erase(shared_->order, key);
        }
        if (first) {
            shared_->order.push_front(key);
        } else {
            shared_->order.push_back(key);
        }
    }
    shared_->wake.notify_one();
}

// Holds the mutex except while decoding. A job goes from Queued to Working to Ready, or is erased
// when it does not fit the budget.
void PictureDecoder::Work(const std::shared_ptr<Shared>& shared) {
    Shared& s = *shared;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stop || !s.order.empty(); });
        if (s.stop) {
            // Jobs left by the decoder's end are this worker's to free.
            return;
        }
        const std::string key = std::move(s.order.front());
        s.order.pop_front();
        auto it = s.jobs.find(key);
        // The order list can hold stale keys, since Take erases a queued job without touching the
        // list. If that key is queued again it appears twice; the second pop finds the job gone or
        // no longer Queued and passes on.
        if (it == s.jobs.end() || it->second.state != State::Queued) {
            continue; // taken meanwhile
        }
        Job& job = it->second;
        const size_t estimate = EstimatedBytes(job.file, job.rule);
        if (s.held + estimate > s.budget) {
            s.jobs.erase(it); // left for whoever takes it
            s.done.notify_all();
            continue;
        }
        job.state = State::Working;
        // Reserved before unlocking, so other workers count this decode against the budget while
        // it runs.
        s.held += estimate;
        ++s.working;
        // Copied so that the decode reads nothing from the shared job while the lock is released.
        const auto file = job.file;
        const auto rule = job.rule;
        lock.unlock();
        auto result = DecodePicture(file, rule);
        lock.lock();
        --s.working;
        s.held -= estimate;
        if (s.stop) {
            s.jobs.erase(key);
            return; // `result` goes with this worker
        }
        // The job stays where it is: only Take erases a job being worked on.
        Job& same = s.jobs.at(key);
        same.result = std::move(result);
        same.state = State::Ready;
        // The estimate, already subtracted, gives way to the real size. A failed decode is also
        // Ready, with a null result that adds 0, so that those waiting for it wake up.
        s.held += same.result ? same.result->Bytes() : 0;
        s.done.notify_all();
    }
}

// Collects a result and removes its job. A job still queued is decoded on the calling thread
// instead of waiting its turn; one being decoded is waited for. An unknown key gives null at once,
// and a failed decode gives null with `queued` set to true.
std::unique_ptr<DecodedPicture> PictureDecoder::Take(const std::string& key, bool* queued,
                                                     bool* decodedHere) {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    auto it = s.jobs.find(key);
    if (queued) {
        *queued = it != s.jobs.end();
    }
    if (it == s.jobs.end()) {
        return nullptr;
    }
    if (it->second.state == State::Queued) {
        const auto file = it->second.file;
        const auto rule = it->second.rule;
        s.jobs.erase(it); // the worker skips a key it no longer finds
        lock.unlock();
        if (decodedHere) {
            *decodedHere = true;
        }
        return DecodePicture(file, rule);
    }
    s.done.wait(lock, [&] {
        auto j = s.jobs.find(key);
        return j == s.jobs.end() || j->second.state == State::Ready;
    });
    // Looked up again because the map may have changed while the wait had released the mutex.
    it = s.jobs.find(key);
    if (it == s.jobs.end()) {
        return nullptr;
    }
    auto result = std::move(it->second.result);
    s.held -= result ? result->Bytes() : 0;
    s.jobs.erase(it);
    return result;
}

// Reads the map without locking; the caller must hold the mutex, as WaitFor does around its wait.
// Unknown keys are not pending.
bool PictureDecoder::Pending(const std::string& key) const {
    auto it = shared_->jobs.find(key);
    return it != shared_->jobs.end() && it->second.state != State::Ready;
}

// Keys that were taken or dropped for the budget count as finished, so the wait ends without
// promising a result for each key. An empty list returns at once.
void PictureDecoder::WaitFor(const std::vector<std::string>& keys) {
    std::unique_lock lock(shared_->mutex);
    shared_->done.wait(lock, [&] {
        return std::none_of(keys.begin(), keys.end(),
                            [&](const std::string& k) { return Pending(k); });
    });
}

// Checks job states rather than an empty order list, because keys of jobs already taken may linger
// there. Ready results that nobody has taken do not delay it.
void PictureDecoder::WaitIdle() {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    s.done.wait(lock, [&] {
        if (s.working > 0) {
            return false;
        }
        for (const std::string& key : s.order) {
            auto it = s.jobs.find(key);
            if (it != s.jobs.end() && it->second.state == State::Queued) {
                return false;
            }
        }
        return true;
    });
}

size_t PictureDecoder::heldBytes() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->held;
}

} // namespace gild
