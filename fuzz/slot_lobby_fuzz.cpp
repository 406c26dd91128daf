// The slot lobby's content: any bytes as slot_lobby.json. A refusal names the file.
// fuzz-seeds: content/slot_lobby.json

#include "FuzzFiles.h"
#include "themedslots/SlotLobbyContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = gild::fuzz::WriteInput("slot_lobby.json", data, size);
    std::string error;
    const auto c = gild::SlotLobbyContent::Load(file, error);
    if (!c && !gild::fuzz::StartsWith(error, file.string() + ": ")) {
        __builtin_trap();
    }
    return 0;
}
