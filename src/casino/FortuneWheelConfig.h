#pragma once
// FortuneWheelConfig: the fortune wheel's settings — the prize of each sector, the target
// lists a spin aims at, the full turns and length of a spin, its easing, the tick sound and
// the light sprites. One per scene, found through `_instance`.
//
// The prizes and target lists are content (content/fortune_wheel.json), read strictly by
// `Load`: a file that is missing or malformed, an empty or negative prize table, an active
// target list that is too short, or an entry naming a sector the wheel does not have is
// refused with the file, the entry and the reason, and the wheel stays closed.
//
//   {"prizes": [500, 1000, ...],          credit paid by sector 0, 1, ...
//    "highArray": [6, 4, 2],              the first 3 entries are used
//    "lowArray": [0, 3, 1, 0, 5, 7, 1, 2, 4],  the first 9 entries are used
//    "highreward": false, "lowreward": true,   which list a spin draws from (low wins)
//    "speedMultiplier": 5, "duration": 6, "cost": 0, "lights": 29}

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gild::Vorantis {

/// What the content file says.
struct FortuneWheelContent {
    std::vector<int> prizes;    // credit of each sector, index = sector
    std::vector<int> highArray; // target sectors; the first 3 are drawn from
    std::vector<int> lowArray;  // target sectors; the first 9 are drawn from
    bool highreward = false;
    bool lowreward = true;
    int speedMultiplier = 5; // full turns of a spin, 1 or more
    int duration = 6;        // seconds of a spin, 1 or more
    int cost = 0;            // coins a spin needs (never deducted), 0 or more
    int lights = 29;         // lights on the ring, 7 or more

    /// The content in `file`; none with `error` = "file: entry: reason" when it is not
    /// usable.
    static std::optional<FortuneWheelContent> Load(const std::filesystem::path& file,
                                                   std::string& error);
    /// The same rules on text already read (`file` names it in the error).
    static std::optional<FortuneWheelContent> Parse(const std::string& text,
                                                    const std::string& file, std::string& error);
    /// The prize a spin pays on average: the mean prize over the entries of the list in
    /// use (low when both are set), or the prize of sector 0 when neither is.
    double ExpectedPrize() const;
};

class FortuneWheelConfig : public Behaviour {
public:
    static constexpr int kHighEntries = 3;
    static constexpr int kLowEntries = 9;

    /// The config of the scene: the first one that woke; cleared when it goes.
    static FortuneWheelConfig* _instance;
    /// `_instance`, looked up in the scene on first use when no config has woken yet.
    static FortuneWheelConfig* Instance();

    std::vector<int> prizes = std::vector<int>(8, 0);
    AudioClipPtr tingSound;
    int speedMultiplier = 5;
    int duration = 6;
    std::array<SpriteRef, 2> illuminatiDots{}; // unlit, lit
    /// Easing of a spin: elapsed fraction 0..1 to turned fraction 0..1.
    std::function<float(float)> animationCurve = [](float t) { return t; };

    /// `val` with thousands separators and no decimals ("{0:n0}": 12,500).
    static std::string GetValueFormated(int val);

    void OnWake() override;
    void OnDestroy() override;
};

} // namespace gild::Vorantis
