// The line slots' machines: any bytes as themed_slots.json, read for each shipped machine.
// Whatever the file holds, each machine comes out playable: five strips within their
// bound, steps in order, rows of the pay lines on the reels.
// fuzz-seeds: content/themed_slots.json

#include "FuzzFiles.h"
#include "engine/GameData.h"
#include "engine/Log.h"
#include "themedslots/LineSlotContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        gild::Log::Init({}, false);
        gild::GameData::Use(gild::fuzz::Folder());
        return true;
    }();
    (void)ready;
    gild::fuzz::WriteInput("content/themed_slots.json", data, size);
    for (const char* key : {"lucky_sevens", "pharaohs_gold", "zombie_slot"}) {
        const gild::LineSlotContent c = gild::LineSlotContent::Load(key);
        if (c.minSteps < 1 || c.maxSteps <= c.minSteps || c.maxSteps > 600 || c.lines.size() > 100 ||
            c.minBet < 1 || c.betLimit < c.minBet) {
            __builtin_trap();
        }
        for (const auto& strip : c.strips) {
            if (strip.size() < 4 || strip.size() > 200) {
                __builtin_trap();
            }
        }
        for (const auto& line : c.lines) {
            for (const int row : line) {
                if (row < 0 || row > 2) {
                    __builtin_trap();
                }
            }
        }
    }
    return 0;
}
