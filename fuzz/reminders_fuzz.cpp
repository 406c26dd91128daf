// The reminder tables: any bytes as prefs.sqlite3, opened by the store (which sets a bad
// file aside) and then by the reminders, whose pending list and delivery run on what the
// file holds. Nothing crashes; each due reminder is delivered once, within the bound of a
// delivery, and none comes back as pending afterwards.
// fuzz-seeds: fuzz/seeds/reminders/*

#include "FuzzFiles.h"
#include "engine/Log.h"
#include "platform/SqliteNotifications.h"
#include "platform/SqlitePrefStore.h"

#include <filesystem>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        gild::Log::Init({}, false);
        return true;
    }();
    (void)ready;
    namespace fs = std::filesystem;
    const fs::path dir = gild::fuzz::Folder() / "reminders";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / gild::SqlitePrefStore::kFileName;
    {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    gild::SqlitePrefStore store(gild::SqlitePrefStoreDef{.dataDir = dir});
    store.SetInt("NewAllGold", 7);
    store.CommitFrame();
    std::string error;
    auto reminders = gild::SqliteNotifications::OpenExisting(
        {.file = file, .clock = [] { return int64_t{1'000'000}; }, .desktop = false}, error);
    if (!reminders) {
        return 0;
    }
    std::set<int64_t> due;
    for (const auto& n : reminders->Pending()) {
        if (n.def.fireAt <= 1'000'000) {
            due.insert(n.id);
        }
    }
    const int delivered = reminders->Deliver();
    if (delivered < 0 || delivered > gild::SqliteNotifications::kDeliverAtOnce ||
        static_cast<size_t>(delivered) > due.size()) {
        __builtin_trap();
    }
    if (delivered == static_cast<int>(due.size())) {
        for (const auto& n : reminders->Pending()) {
            if (due.count(n.id) != 0) {
                __builtin_trap(); // delivered, yet still pending
            }
        }
    }
    reminders->Send({"Later", "text", 2'000'000, "icon", "daily_reward_channel"});
    return 0;
}
