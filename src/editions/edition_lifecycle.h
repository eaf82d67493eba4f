#pragma once

#include <functional>

#include "core/ref.h"
#include "game/ports/edition_sdk.h"

/// The edition's part in one run of the app: what the entry does for its SDKs at start, at activation and at the back
/// key. It also answers shared code's calls to `editionSdk()`.
class EditionLifecycle : public RefCounted, private EditionSdk {
public:
    /// Subscribes to push tokens and starts the trackers. The edition table must have been applied.
    EditionLifecycle();

    /// Starts the SDK of an edition that does so behind the logos. `ready` runs once: at once on the others.
    void startSdk(std::function<void()> ready);

    void onActivate();
    void onDeactivate();
    /// Leaves the game, on most editions after asking.
    void onBackKey();

protected:
    void onDispose() override;

private:
    void subscribeToPush();
    void startTrackers();
    void startCarrierSdk();
    void onContextLost();

    void showToolbar(bool shown) override;
    void pfShare(int text, std::string_view name) override;

    Scope mCarrierLogin;
    std::function<void()> mReady;
    bool mAsksToLeave = false;
};
