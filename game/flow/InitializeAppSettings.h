#pragma once
// Runs once when the application starts, before the first scene: creates the persistent
// service object from the template "DontDestroyObject", routes the storage alerts to the
// device's alert (NativeUtils::ShowAlert), and sets the frame rate and touch mode.
// The start-up in main then lets the exit confirmation answer the back key.

class InitializeAppSettings {
public:
    static void Initialize();
};
