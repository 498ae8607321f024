#pragma once
// A test world whose storage files start absent (and, as in every new world, nothing is loaded).
#include <fstream>
#include <sstream>
#include <string>

#include "game/data/MelvraStorageManager.h"
#include "tests/support/TestWorld.h"

struct StorageTestWorld : engine::test::TestWorld {
    std::filesystem::path PathOf(const std::string& member) const { return dataDir / (member + ".melvra"); }
    std::string Read(const std::string& member) const {
        std::ifstream in(PathOf(member), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& member, const std::string& text) const {
        std::ofstream(PathOf(member), std::ios::binary) << text;
    }
};
