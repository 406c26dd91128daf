// The main menu's content: any bytes as shell.json. The menu always has its machines,
// within the bound of the slot menu, and a launch delay of 0 to 30 s.
// fuzz-seeds: content/shell.json

#include "FuzzFiles.h"
#include "engine/GameData.h"
#include "engine/Log.h"
#include "shell/ShellContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        gild::Log::Init({}, false);
        gild::GameData::Use(gild::fuzz::Folder());
        return true;
    }();
    (void)ready;
    gild::fuzz::WriteInput("content/shell.json", data, size);
    const gild::ShellContent c = gild::ShellContent::Read();
    if (c.slots.empty() || c.slots.size() > 64 || c.launchDelay < 0 || c.launchDelay > 30) {
        __builtin_trap();
    }
    return 0;
}
