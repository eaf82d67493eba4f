#pragma once

#include <memory>

#include "app/launch_options.h"
#include "platform/host/host.h"

class MainVQOZ;

/// One run of the client: its settings, window, services and scene. There is one at a time.
class Application {
public:
    /// Reads the settings, opens the window and shows the logos. Throws `std::runtime_error` when it cannot start.
    explicit Application(const LaunchOptions& options);
    ~Application();

    /// Plays until the window is closed.
    void run();

    /// For a driver that moves time itself: the services outside the scene, to be polled before every `Host::step`.
    static void pollServices();
    Host& host() { return *mHost; }

private:
    std::unique_ptr<Host> mHost;
    Ref<MainVQOZ> mEntry;
};
