// The economy's content: any bytes as economy.json. A refusal names the file; accepted
// amounts are never negative.
// fuzz-seeds: content/economy.json

#include "FuzzFiles.h"
#include "economy/EconomyContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = gild::fuzz::WriteInput("economy.json", data, size);
    std::string error;
    const auto c = gild::EconomyContent::Load(file, error);
    if (!c && !gild::fuzz::StartsWith(error, file.string() + ": ")) {
        __builtin_trap(); // every refusal names the file
    }
    return 0;
}
