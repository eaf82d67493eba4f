#pragma once

#include <vector>

#include "app/error_policy.h"
#include "app/request_watch.h"
#include "app/stage_switch.h"
#include "game/ui/game.h"
#include "platform/scene/texture.h"

class Animation;
class LoadingScreen;

/// The root of the scene. It loads the assets and the configuration side by side, and then moves between the login
/// layer, the layers of the game and the battle stage.
class RootScene : public Game {
public:
    RootScene();
    ~RootScene() override;

    void initUILayout() override;
    void initUIGroup() override;
    void changeCfgToLanguage() override;

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    void sendConfig();
    void loadAssets();
    /// Starts decoding the login screen's pictures once the store knows them all.
    void decodeLoginAhead();
    void reportMissing(const std::vector<std::string>& files);
    /// Goes on once both the assets and the configuration are in.
    void initGame();
    void prepareProgramsAhead();
    void loadLoginAssets();
    void onChangeUserDataForStage();

    RequestWatch mRequestWatch;
    ErrorPolicy mErrorPolicy;
    StageSwitch mStageSwitch;
    Ref<LoadingScreen> mLoadingScreen;
    /// The login screen's pictures, decoding while the rest loads; held until the login screen has taken them.
    std::vector<Texture> mLoginPictures;
    Weak<Animation> mPreparingPrograms;
};
