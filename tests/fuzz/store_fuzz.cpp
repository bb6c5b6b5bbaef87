// The save store's decoding: any bytes in save.db open without a crash, as the values the game
// can use or as a file moved aside for a fresh store, and the store takes writes afterwards.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/log.h"
#include "engine/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    // In memory where the system has such a folder: every input syncs the file to disk.
    static const fs::path dir = [] {
        std::error_code ec;
        fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("bluelight-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bl::Log log;
    log.setEcho(false);
    log.clear();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec))
        fs::remove_all(entry.path(), ec);
    const fs::path file = folder() / "save.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bl::ManualClock clock;
    {
        auto store = bl::SqliteStore::open(file, clock);
        for (const std::string& key : store->keys()) {
            if (!store->read(key)) std::abort();
        }
        store->setInt("coins", 5);
        if (store->getInt("coins") != 5) std::abort();
    }
    return 0;
}
