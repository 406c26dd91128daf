#pragma once
// Shared by the fuzz targets whose readers take a file: a folder of this process under
// /dev/shm (a game data folder with content/ in it), made once and removed at exit.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace gild::fuzz {

inline const std::filesystem::path& Folder() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path d =
            std::filesystem::path("/dev/shm") / ("gild-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "content");
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return d;
    }();
    return dir;
}

/// Writes the fuzzer's bytes to `name` in the folder and returns its path.
inline std::filesystem::path WriteInput(const std::string& name, const uint8_t* data,
                                        size_t size) {
    const std::filesystem::path file = Folder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace gild::fuzz
