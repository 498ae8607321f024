#pragma once
// Which pairs of the 32 layers touch. Every pair collides until told otherwise; the same
// matrix filters physical contacts, trigger contacts and nothing else (queries use masks).
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Registry.h"

namespace engine {

class CollisionMatrix {
public:
    CollisionMatrix() { masks_.fill(~0u); }
    bool Collides(int a, int b) const;
    void Ignore(int a, int b, bool ignore = true);
    // The layers that `layer` collides with, as a mask.
    uint32_t Mask(int layer) const { return layer >= 0 && layer < 32 ? masks_[layer] : 0u; }

    // Reads {"collisionMatrix": {"ignore": [["Girl", "Radish"], [8, 11]]}} from project settings.
    // Layers are names (from the same file's "layers", then the engine's) or numbers. A bad entry
    // throws a ContentError that names the file and the entry.
    void Configure(const Json& settings, const std::string& file);

private:
    std::array<uint32_t, 32> masks_{};
};

}  // namespace engine
