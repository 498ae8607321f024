#pragma once
// Runs once when the application starts, before the first scene: creates the persistent
// service object from the template "DontDestroyObject" and sets the frame rate and touch mode.
#include "util/Multicast.h"

class InitializeAppSettings {
public:
    static void Initialize();

    // Run right after the persistent service object is made, before the frame rate is set:
    // the UI layer hooks in here to make the back button open the exit confirmation.
    static inline Multicast<> servicesCreated;
};
