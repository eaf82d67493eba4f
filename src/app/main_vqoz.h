#pragma once

#include "platform/host/host.h"

class EditionLifecycle;
class OverrideFile;
class RootScene;

/// The entry: it sets the edition up, opens the connection, shows the logos and then makes the root scene. For the rest
/// of the run it follows the app into the background and back, and answers the back key.
class MainVQOZ : public RefCounted {
public:
    explicit MainVQOZ(const OverrideFile& overrides);
    ~MainVQOZ() override;

protected:
    void onDispose() override;

private:
    void setUpEdition(const OverrideFile& overrides);
    void showLogos();
    /// False when the picture is missing.
    bool addLogo(std::string_view name);
    void showPartnerLogo();
    void createScene();
    void showPadBg();

    void onActivate();
    void onDeactivate();
    void onKeyDown(KeyEvent& event);

    Ref<EditionLifecycle> mEdition;
    Ref<Container> $logoBox;
    Ref<RootScene> mRoot;
};
