/*
 * Joins the battle stage to its surroundings through two adapters. `StageView` passes the
 * controller's orders on to the layers of the one `GameMapLayer`, and `StagePort` answers the rest
 * of the game from that layer's static flags and from `GameMap::currentMap`. Neither adapter holds
 * state of its own, so what they report changes as soon as those globals do. A battle reaches the
 * screen through `show`, which sets up the lanes and a hidden display, and `showHud`, which
 * reveals that display; `showResult` marks the outcome.
 */
#include "battle/scene/stage_view.h"

#include "battle/scene/door_layer.h"
#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "battle/scene/hero_token.h"
#include "battle/scene/info_layer.h"
#include "battle/scene/lane_layers.h"
#include "battle/scene/ui_layer.h"
#include "game/global/campaign.h"
#include "game/global/logout.h"
#include "game/global/main_config.h"
#include "game/module/avatar.h"
#include "game/ports/battle_stage.h"
#include "game/ui/game.h"
#include "game/ui/test_build/test_button.h"

using namespace GameMapConfig;

namespace {

constexpr std::string_view kSuddenDeathGround = "m006";
constexpr double kSuddenDeathGroundDelay = 2;
constexpr std::string_view kTestStage = "M_000_0";

// A logout clears the flag at its battle step, so that repeating does not outlast the session.
const Logout::Reset kStopRepeating{Logout::Step::battle, [] { GameMapLayer::isAuto = false; }};

GameMapLayer& gl() {
    return GameMapLayer::gl();
}

// The order decides where more than one case fits: an id with the `PLOY` prefix gives the event
// mood even at difficulty 1, and difficulty 1 gives the hard mood even for a random combat.
BgLayer::Mood moodOf(const GameMap& map) {
    const std::string& id = map.gameMapData().id;
    if (id.starts_with(GlobalFunction::PLOY)) return BgLayer::Mood::event;
    if (map.diff() == 1) return BgLayer::Mood::hard;
    return GlobalFunction::isRndCombat(0, id) ? BgLayer::Mood::wanderer : BgLayer::Mood::plain;
}

Point placeOf(MapFighter& member) {
    return member.token().anchor().position;
}

class StageView : public BattleView {
public:
    void delayCall(double delay, std::function<void()> call) override { gl().delayCall(&gl(), delay, std::move(call)); }
    void purge() override {
        gl().juggler().purge();
        gl().effectLayer()->clear();
    }
    void setReady(bool fighting) override { GameMapLayer::isReady = fighting; }
    // The limit can lower the chosen level but does not raise it: with level 3 chosen, a limit of
    // 2 gives 2, and a later limit of 3 leaves it at 2.
    void setSpeedLimit(int level) override {
        GameMapLayer::canFpsLv = level;
        GameMapLayer::fpsLv = std::min(GameMapLayer::fpsLv, level);
        gl().uiLayer()->refreshRate();
    }
    bool isFastest() const override { return GameMapLayer::isFastest(); }

    void show(const GameMap& map) override {
        if (gl().lanes() > 0) gl().clear();
        const GameMapData& data = map.gameMapData();
        gl().show(data.line);
        // Both bounds are needed, since the list may be shorter than the number of lanes: with 3
        // lanes and 2 entries the third lane gets no `init`.
        for (int lane = 0; lane < data.line && lane < std::ssize(data.bgList); ++lane) {
            gl().getLineBg(lane)->init(data.bgList[lane], moodOf(map));
        }
        gl().uiLayer()->init(map);
    }
    void takeOverScreen() override {
        // Detached first, so that the stage is not among the layers being removed, and then put
        // back as a child of the game.
        gl().mapStage()->removeFromParent();
        game().removeLayers();
        game().addChild(gl().mapStage());
    }
    void clear() override { gl().clear(); }
    void closeDoors() override { gl().doorLayer()->doorClose(*GameMap::currentMap); }
    void closeLine() override { gl().closeLine(GameMap::currentMap->field()); }

    std::unique_ptr<FighterToken> makeToken(MapFighter& member) override { return std::make_unique<HeroToken>(member); }
    void clearAvatar() override { gl().clearAvatar(); }
    void sortAvatar() override {
        if (Avatar::iconStyle == 1) gl().sortAvatar();
    }
    Container* effectLayer() override { return gl().effectLayer(); }
    // The lane shifts only x, which counts from 0 if there is no lane container; y comes from the
    // position alone.
    Point pointOf(const Spot& spot) const override {
        const Container* lane = gl().getLineSpr(spot.line);
        return {(lane ? lane->x() : 0) + offsetToPixel(spot.offset), static_cast<double>(posToPixel(spot.pos))};
    }

    void showHud() override { gl().uiLayer()->show(); }
    void addName() override { gl().uiLayer()->addName(); }
    void refreashRound(int round) override { gl().uiLayer()->refreashRound(round); }
    void addStartFight() override { gl().infoLayer()->addStartFight(); }
    void randomIn(const std::string& text, MapFighter& wanderer) override {
        gl().infoLayer()->randomIn(text, wanderer.fighter->resId());
    }
    void showSkill(const std::string& name, MapFighter& leader, const std::string& background) override {
        gl().infoLayer()->showSkill(name, leader.fighter->resId(), background);
    }
    void addDeadMode() override {
        gl().infoLayer()->addDeadMode();
        for (int lane = 0; lane < gl().lanes(); ++lane) {
            gl().getLineBg(lane)->changeBg(kSuddenDeathGround, kSuddenDeathGroundDelay);
        }
    }
    // A lane whose winner is 0 keeps its plain sign, because `changeSignBar` ignores 0.
    void showResult(int winner) override {
        gl().uiLayer()->addWinSign(winner);
        gl().infoLayer()->addCombatSign(winner, {FIGHT_WIDTH() / 2, FIGHT_HEIGHT() / 4}, GameMap::isLoadFile);
        for (int lane = 0; lane < gl().lanes(); ++lane) {
            gl().uiLayer()->changeSignBar(lane, GameMap::currentMap->field().laneWinner(lane));
        }
    }

    void popText(const FloatingText& text, MapFighter& member) override {
        constexpr double kHighRise = 60;
        PopTextStyle style{text.color, text.size, text.time, member.fighter->team == 1, text.background};
        if (text.motion == FloatingText::riseHigh) style.rise = kHighRise;
        gl().infoLayer()->popText(text.text, placeOf(member), style);
    }
    // The second point is the source's place. Without a source, or when the member is its own
    // source, it lies one unit from the member, so that the two points still differ: for team 1 at
    // (300, 400) it is (300, 399), for the other team (300, 401).
    void popInjuredForAvatar(const FloatingText& text, MapFighter& member, MapFighter* source) override {
        const Point place = placeOf(member);
        const Point front = place + Point{0, member.fighter->team == 1 ? -1.0 : 1.0};
        gl().infoLayer()->popInjuredForAvatar({text.text, text.color, text.size, text.time, text.background}, place,
                                              source && source != &member ? placeOf(*source) : front);
    }
};

class StagePort : public BattleStage {
public:
    void setPlaying(bool playing) override { GameMapLayer::isPlay = playing; }
    void stopAutoFighting() override { GameMapLayer::setAuto(false); }
    bool isAutoFighting() const override { return GameMapLayer::isAuto; }
    // Null without a battle, so a caller has to check.
    AnimationClock* clock() override { return hasBattle() ? &gl().juggler() : nullptr; }
    bool shows(const DisplayObject* object) const override { return hasBattle() && gl().mapStage()->contains(object); }
    bool hasBattle() const override { return GameMap::currentMap != nullptr; }
    bool isReady() const override { return GameMapLayer::isReady; }
    bool isFastest() const override { return GameMapLayer::isFastest(); }
    void showSpeak(std::string_view heroId, bool isOwn) override {
        if (hasBattle()) GameMap::currentMap->showSpeak(heroId, isOwn);
    }

    void startTestFight() override {
        // Set before the map is built, because `UiLayer` reads it to choose the test buttons and,
        // in `rePanel`, to start another random battle.
        MainConfig::$isFightTest = true;
        battleView().takeOverScreen();
        game().add<TestButton>();
        restartTestFight();
    }
    void restartTestFight() override {
        if (hasBattle()) GameMap::currentMap->clear(false);
        make<GameMap>(kTestStage)->readyFight();
    }
    void replay() override { GameMap::currentMap->replay(); }
};

}  // namespace

void connectBattleStage(const Owner* owner) {
    // Static, so that the registered pointers stay valid after this call returns; a further call
    // connects the same two objects again.
    static StageView view;
    static StagePort port;
    Port<BattleView>::connect(&view, owner);
    Port<BattleStage>::connect(&port, owner);
}
