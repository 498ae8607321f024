#pragma once
// What every fuzzer shares: a quiet log, a world for the readers that need one, a data directory
// of its own, and the fuzz input as text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"

namespace fuzz {

// Set up once per process; the data directory is removed at exit.
struct Setup {
    engine::World world;
    std::filesystem::path dataDir;

    Setup() {
        engine::Log::SetLevel(engine::LogLevel::None);
        dataDir = ScratchFolder() / ("radish-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        engine::Host::SetDataDirectory(dataDir);
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Memory where the system has it: the storage fuzzers write the files of every input, and a
    // busy disk, not the readers, would set their pace.
    static std::filesystem::path ScratchFolder() {
        std::error_code ec;
        const std::filesystem::path memory = "/dev/shm";
        return std::filesystem::is_directory(memory, ec) ? memory : std::filesystem::temp_directory_path();
    }
};

inline Setup& Once() {
    static Setup setup;
    return setup;
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
