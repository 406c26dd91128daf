// The preference store's start-up on any file bytes: prefs.sqlite3 holds the input (after
// its first byte; when that byte is odd, the input is split in two at the next two bytes and
// the second part becomes the -wal file). Whatever the bytes, the store opens without a
// crash; a file it sets aside is kept byte for byte; and a value written and saved is there
// at the next start.
// fuzz-seeds: fuzz/seeds/store_open/*

#include "engine/Log.h"
#include "platform/SqlitePrefStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path FreshDir() {
    // A memory file system when there is one: the store flushes on Save.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                        : fs::temp_directory_path();
    std::string pattern = (base / "gild-store-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        abort();
    }
    return pattern;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool logInit = [] {
        gild::Log::Init({}, false);
        return true;
    }();
    (void)logInit;
    if (size == 0) {
        return 0;
    }
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string_view log;
    if ((data[0] & 1) != 0 && bytes.size() >= 2) {
        const size_t at = (static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8) %
                          (bytes.size() - 1);
        bytes.remove_prefix(2);
        log = bytes.substr(std::min(at, bytes.size()));
        bytes = bytes.substr(0, std::min(at, bytes.size()));
    }
    const fs::path dir = FreshDir();
    const fs::path file = dir / gild::SqlitePrefStore::kFileName;
    Write(file, bytes);
    if (!log.empty()) {
        Write(fs::path(file.string() + "-wal"), log);
    }
    {
        gild::SqlitePrefStore store(gild::SqlitePrefStoreDef{.dataDir = dir});
        if (!store.IsWriting()) {
            __builtin_trap(); // a bad file is set aside and a fresh store written
        }
        (void)store.GetInt("NewAllGold", 0);
        store.SetInt("FuzzProbe", 42);
        store.SetString("FuzzText", std::string(bytes.substr(0, 64)));
        store.Save();
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos && Read(entry.path()) != bytes) {
            __builtin_trap(); // a set-aside file is kept as it was found
        }
    }
    {
        gild::SqlitePrefStore again(gild::SqlitePrefStoreDef{.dataDir = dir});
        if (again.GetInt("FuzzProbe", 0) != 42 ||
            again.GetString("FuzzText", "") != std::string(bytes.substr(0, 64))) {
            __builtin_trap(); // a saved value is there at the next start
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
