#pragma once
// SDL's own log messages (driver notes, warnings, errors) through the game's log: each line is
// prefixed "SDL: " and kept or dropped by the game's log level like any other.
namespace engine {

class SdlLog {
public:
    // Installs the route; SDL is asked for the messages the game's current level keeps.
    static void RouteToGameLog();
};

}  // namespace engine
