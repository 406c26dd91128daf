#pragma once
// PictureDecoder: pictures read from their PNG files on worker threads, ahead of use.
//
// Decoding a big picture takes tens of milliseconds; a scene that decodes its pictures
// while it is built stalls the frame that switches to it. So the pictures a scene draws
// are queued when its load is asked for (Resources::PrepareScene) and decoded by a few
// workers into exactly the copies the renderer will keep: the picture at its file's size,
// its half-size copy (2x art drawn at 1x), or, for a big picture, only the one of the two
// the output needs. `WaitFor` lets the main thread wait (not decode) until they are
// ready; `Take` hands a decoded picture over; the renderer then only has to make its
// texture.
//
// Decoded pictures wait in the decoder until taken, no more than `budgetBytes` of them;
// a picture that would go over the budget is left to be decoded when it is taken.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace gild {

/// One copy of a decoded picture: ARGB8888 pixels and what the renderer needs to know of
/// them. Owns the surface.
struct PictureCopy {
    SDL_Surface* pixels = nullptr;
    bool opaque = false;                  ///< every pixel fully opaque
    std::optional<uint32_t> uniformColor; ///< every pixel this one colour
    PictureCopy() = default;
    explicit PictureCopy(SDL_Surface* argb); ///< takes `argb` and looks at its pixels
    PictureCopy(PictureCopy&& other) noexcept;
    PictureCopy& operator=(PictureCopy&& other) noexcept;
    ~PictureCopy();
    size_t Bytes() const;
};

/// A picture as decoded from its file, with the settings of its `.json` sidecar.
struct DecodedPicture {
    int width = 0, height = 0;                 ///< of the file, in pixels
    PictureCopy full;                          ///< at the file's size (empty when not kept)
    PictureCopy half;                          ///< at half size (empty when not kept)
    std::optional<std::array<float, 4>> slice; ///< 9-slice borders, logical px
    std::optional<std::array<float, 2>> pivot; ///< logical px from the top-left, y down
    std::string error;                         ///< a bad sidecar, to be logged
    size_t Bytes() const { return full.Bytes() + half.Bytes(); }
};

/// Which copies of a picture to keep, for pictures shown on an output of
/// `outputScale` output pixels per logical pixel (the art has two pixels per logical one).
struct PictureKeepRule {
    float outputScale = 1;
    /// A picture at least this big (at its file's size, 4 bytes a pixel) and not sliced
    /// keeps only the copy the output draws it from: the half-size one when the output
    /// shows at most 1.1 output pixels per logical pixel, else the full one.
    size_t bigBytes = size_t{2} << 20;
};

/// Reads `file` (and the sidecar `<file without .png>.json`) now, on the calling thread.
/// Null when the file cannot be read as a picture.
std::unique_ptr<DecodedPicture> DecodePicture(const std::filesystem::path& file,
                                              const PictureKeepRule& rule);

class PictureDecoder {
public:
    static constexpr size_t kDefaultBudgetBytes = size_t{40} << 20;

    explicit PictureDecoder(int workers = 2, size_t budgetBytes = kDefaultBudgetBytes);
    /// Stops the workers and frees what was not taken. Pictures still queued are dropped;
    /// a worker in the middle of a picture is not waited for (it finishes on its own and
    /// throws the picture away).
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Queues `file` under `key` (first come, first decoded; `first`: ahead of everything
    /// queued so far). A key already decoded or being decoded is left alone; one still
    /// waiting moves ahead when `first`.
    void Queue(const std::string& key, const std::filesystem::path& file,
               const PictureKeepRule& rule, bool first = false);
    /// Waits, without decoding anything itself, until none of `keys` is queued or being
    /// decoded any more (each is ready, was left out over the budget, or was never queued).
    void WaitFor(const std::vector<std::string>& keys);
    /// The picture queued under `key`: ready, waited for when a worker is on it, or
    /// decoded here when no worker has begun it (`decodedHere` true). Null (and `queued`
    /// false) when it was never queued, was already taken, or was left out over the
    /// budget; null with `queued` true when the file could not be read.
    std::unique_ptr<DecodedPicture> Take(const std::string& key, bool* queued = nullptr,
                                         bool* decodedHere = nullptr);
    /// Waits until every queued picture is decoded or left out.
    void WaitIdle();

    /// Bytes of decoded pictures waiting to be taken.
    size_t heldBytes() const;
    size_t budgetBytes() const { return budget_; }

private:
    enum class State { Queued, Working, Ready };
    struct Job {
        std::filesystem::path file;
        PictureKeepRule rule;
        State state = State::Queued;
        std::unique_ptr<DecodedPicture> result;
    };
    // What the workers share with the decoder; a worker keeps it alive while it finishes
    // the picture it is on after the decoder has gone.
    struct Shared {
        mutable std::mutex mutex;
        std::condition_variable wake; // workers: a job was queued, or stop
        std::condition_variable done; // a job finished
        std::map<std::string, Job> jobs;
        std::deque<std::string> order;
        size_t held = 0;
        size_t budget = 0;
        int working = 0;
        bool stop = false;
    };
    static void Work(const std::shared_ptr<Shared>& shared);
    bool Pending(const std::string& key) const; // under the lock

    std::shared_ptr<Shared> shared_;
    size_t budget_;
};

} // namespace gild
