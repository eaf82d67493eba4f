// The line-up of every fighting mode: the player's end of the lanes, the team below them, and the way into the fight.

#include <cmath>

#include "battle/scene/door_layer.h"
#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "core/strings.h"
#include "game/command/game_map_manager.h"
#include "game/global/campaign.h"
#include "game/global/game_map_tools.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ports/guide.h"
#include "game/ports/top_bar.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "rules/player_record.h"
#include "screens/line_up/line_up_pictures.h"
#include "screens/line_up/line_up_placement.h"
#include "screens/line_up/line_up_strip.h"
#include "screens/line_up/line_up_team.h"
#include "screens/line_up/peak_squads.h"
#include "screens/teams/team_slots.h"

using namespace GlobalConstUIName;
using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;
using GlobalTextStyle::getBitmapText;

namespace {

constexpr MessageId kChallenge{20289};
constexpr MessageId kArena{20276};
constexpr MessageId kSnatch{20419};
constexpr MessageId kTournament{20278};
constexpr MessageId kGuildWar{97667};
constexpr MessageId kExploration{90554};
constexpr MessageId kDefenceSquad{98011};

constexpr MessageId kRandom{20041};
constexpr MessageId kStart{20042};
constexpr MessageId kTeamOrder{20018};
constexpr MessageId kBack{20070};
constexpr MessageId kSignUp{90257};
constexpr MessageId kChangeTeam{90286};
constexpr MessageId kConfirmSquad{98010};

constexpr MessageId kWinCondition{20043};
constexpr MessageId kPower{90279};
constexpr MessageId kStageModifier{90608};

constexpr double MAP_SCALE = 0.9;
constexpr double kMapFrameY = 85;
constexpr double kMapFrameWidth = 590;
/// The title above the map, and the strip and buttons below it.
constexpr double kHeightAroundMap = 385;
constexpr double kExplorationShorterBy = 100;
constexpr Size kButton{150, 70};
constexpr double kButtonPitch = kButton.width + 30;

/// Closed without a fight, heroes are looked up in the hero list again rather than in the run's army.
void leaveTheExploration() {
    $setPVE();
}

bool isGuildWar() {
    return $userData()["isGuildWarSaiCheng"].truthy();
}

/// `rival` is the name of the arena rival that the line-up was opened for, if any.
std::string titleOf(const std::string& rival) {
    switch ($combatType) {
        case CombatType::campaign: return {};
        case CombatType::arena:
            if (rival.empty()) return getLanguageStr(kArena);
            return getLanguageStr(kChallenge) + " " + rival;
        case CombatType::fragment: return getLanguageStr(kSnatch);
        case CombatType::tournament: return getLanguageStr(isGuildWar() ? kGuildWar : kTournament);
        case CombatType::exploration: return getLanguageStr(kExploration);
        case CombatType::peak:
            if (!LineUpTeam::isPeakAttack()) return getLanguageStr(kDefenceSquad, LineUpTeam::peakSquad() + 1);
            return concat(getLanguageStr(kChallenge), " ", $userData()["otherPlayerName"]);
    }
    return {};
}

Ref<GameMap> makeController(CombatType type) {
    const auto ofMode = [](std::string_view id) { return make<GameMap>(id, GameMapManager::kAny); };
    switch (type) {
        case CombatType::campaign: return make<GameMap>($tempPVE_combatID, $diff());
        case CombatType::arena: return ofMode(GameMap::PVP_ID);
        case CombatType::fragment: return ofMode(GameMap::FRAGMENT_ID);
        case CombatType::tournament: return ofMode(GameMap::EXTREME_ID);
        case CombatType::exploration: return ofMode(GameMap::EXPLORATION_ID);
        case CombatType::peak: return ofMode(GameMap::BATTLE_OF_THE_PEAK_ID);
    }
    return nullptr;
}

struct ButtonFace {
    const char* name;
    MessageId label;
};

ButtonFace startButtonFace() {
    if ($isBattleOfThePeak()) return {"btn_name_sure", PeakSquads::startsAttack() ? kStart : kConfirmSquad};
    if (!$isExtreme()) return {"btn_name_play", kStart};
    const bool hasEntered = $tempIsApplyorChangeTeam || (!isGuildWar() && $useExtreme["is_signup"]);
    return hasEntered ? ButtonFace{"btn_name_changeteam", kChangeTeam} : ButtonFace{"btn_name_apply", kSignUp};
}

/// The line-up before a fight of the current combat type. The arena's is opened with the rival's name.
class PanelPVEembattle : public PanelBase {
public:
    explicit PanelPVEembattle(std::string rival) : mRival(std::move(rival)) {}

    void update() override;

private:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    void onDispose() override;
    void onTRIGGERED_closePanel() override;

    void addButtons();
    QOZ_Scale9Button* addButton(const ButtonFace& face, int column);
    void addExplorationLines(double y);

    void rebuild();
    void setMapUI();
    void returnBattleStage();
    void start();

    const CombatType mType = $combatType;
    const std::string mRival;
    Weak<GameMap> mController;
    /// The doors that shut as the fight's reply comes, decoding while the player lines up.
    std::vector<Texture> mDoorPictures = DoorLayer::decodeAhead();
    /// Holds the battle's own view, which is only borrowed.
    Ref<Container> mMap;
    Ref<QOZ_TextField> mTxt_sign;
    Ref<PanelPVEembattleTeam> mPanelTeamSet;
    Ref<LineUpPlacement> mPlacement;
    bool mStoppedTopBar = false;
};

void PanelPVEembattle::initializeHandler() {
    const double height = std::trunc($mStageHeight * 0.35 + 470);
    setPopPanelBg(titleOf(mRival), {.height = height - ($isExploration() ? kExplorationShorterBy : 0)});

    const Rect frame{($mStageWidth - kMapFrameWidth) / 2, kMapFrameY, kMapFrameWidth, height - kHeightAroundMap};
    add(GlobalFunction::getUI_BG_9SLICE_0(), {frame.x, frame.y})->setSize(frame.width, frame.height);
    mTxt_sign = add(make<QOZ_TextField>("", frame.width - 50, 35), {frame.x + 25, frame.y + 15});
    mTxt_sign->setName("winCondition");
    mMap = add(make<Container>(), {0, 185 - $mStageHeight * 0.55});
    mPanelTeamSet = add(make<PanelPVEembattleTeam>(), {0, frame.bottom() + 10});
    if ($isExploration()) addExplorationLines(frame.bottom());
    addButtons();

    mPlacement = add<LineUpPlacement>(mPanelTeamSet);
    on(Events::kTouch, mPlacement, &LineUpPlacement::follow);
    $mEventDispatcher->on(MainEvent::UPDATE_TEAM_PK_LIST, this, &PanelPVEembattle::rebuild);
    $mEventDispatcher->on(MainEvent::UPDATE_PVE_DRAG, this, &PanelPVEembattle::update);
    if ($isPVE() && !LineUpTeam::helperRow()) $isNoFriendToPVE = true;
    rebuild();
}

QOZ_Scale9Button* PanelPVEembattle::addButton(const ButtonFace& face, int column) {
    const Point corner{($mStageWidth - kButton.width) / 2 + column * kButtonPitch, _height - 40 - kButton.height};
    QOZ_Scale9Button* button =
        add(make<QOZ_Scale9Button>(getLanguageStr(face.label), kButton.width, kButton.height), corner);
    button->setName(face.name);
    return button;
}

void PanelPVEembattle::addButtons() {
    if ($isExploration()) {
        addButton({"btn_name_back", kBack}, -1)->onTap(this, [this] {
            leaveTheExploration();
            closeSelf();
        });
    } else if (!$isBattleOfThePeak()) {
        addButton({"btn_name_team", kTeamOrder}, -1)->onTap(this, [] { showPopUp(PANEL_EDITTEAM); });
    }
    addButton({"btn_name_random", kRandom}, 0)->onTap(this, [this] { mPlacement->shuffle(); });
    QOZ_Scale9Button* go = addButton(startButtonFace(), 1);
    go->onTap(this, &PanelPVEembattle::start);
    if ($isExtreme() && MainConfig::$isEA) go->setFontSize(22);
}

void PanelPVEembattle::addExplorationLines(double y) {
    constexpr double kWidth = 560, kHeight = 32;
    const double x = ($mStageWidth - kWidth) / 2;
    double power = 0;
    for (const Value& hero : $exploration_team_avatar.elements()) power += hero["self_power"].numberOr(0);
    add(getBitmapText(kWidth, kHeight, concat(getLanguageStr(kPower), power), 20, 0xFFFFFF, HAlign::center), {x, y + 6})
        ->setName("power");

    // A run that has no modifier has nothing to show here, and its figures would be no numbers.
    const Value modifier = $userData()[PlayerRecord::exploration]["stage_mode"];
    if (!modifier.isArray()) return;
    const std::string info = GlobalFunction::getStage_Mode(modifier).info;
    add(GlobalFunction::createImage("UI_wordbg_yellow_0_0000"), {x, y + 44})->setSize(kWidth, kHeight);
    add(getBitmapText(kWidth, kHeight, getLanguageStr(kStageModifier, info), MainConfig::$isEA ? 15 : 20, 0xFFFFFF,
                      HAlign::center),
        {x, y + 44})
        ->setName("modifier");
}

void PanelPVEembattle::rebuild() {
    setMapUI();
    mPanelTeamSet->update();
}

void PanelPVEembattle::setMapUI() {
    if (GameMap::currentMap) GameMap::currentMap->clear(false);
    GameMap::isLoadFile = false;

    const double width = $mStageWidth, height = $mStageHeight;
    BaseLayer* view = GameMapLayer::gl().mapStage();
    mMap->addChild(view);
    view->setPivot(width / 2, height * 0.8);
    view->setPosition(width / 2, height * 0.72 - 5);
    view->setScale(MAP_SCALE);
    view->setClipRect(Rect{20, std::trunc(height * 0.62 - 50), width - 40, std::trunc(height * 0.4)});

    mController = weak(makeController(mType));
    if (mType != CombatType::campaign) return;
    mTxt_titile->setText(mController->gameMapData().name);
    layoutPopPanelBaseUI();
}

void PanelPVEembattle::update() {
    if (!mController) return;
    mTxt_sign->setText(getLanguageStr(kWinCondition, GameMapTools::getWinStr(mController->gameMapData())));
    mPlacement->setListDrag(mController.get());

    guide().nextGuideStep();
    constexpr Point kStartButtonSpot{497, 811};
    if (guide().checkGuideType() == "1") overlay().addArrowhead(kStartButtonSpot.x, kStartButtonSpot.y, 68);
}

void PanelPVEembattle::start() {
    // A change of the team may yet be taken back, and the new line-up would then replace a fight that is paid for.
    if (TeamSlots::isSaving() || !mPlacement->checkComplete()) return;
    if (mType == CombatType::peak) return PeakSquads::confirm(this, mController.get());

    // The results of these fights are to be a surprise, so the bar must not show them early.
    if ($isPVP() || $isFragment() || $isExploration()) {
        mStoppedTopBar = true;
        topBar().checkTimer(false);
    }
    $mEventDispatcher->dispatch(MainEvent::STAGE_GAME);
}

void PanelPVEembattle::onTRIGGERED_closePanel() {
    if (mType == CombatType::exploration) leaveTheExploration();
    PanelBase::onTRIGGERED_closePanel();
}

void PanelPVEembattle::onREMOVED_FROM_STAGE() {
    const bool isFighting = mController && mController->re();
    if (mStoppedTopBar && !isFighting) topBar().checkTimer(true);
    // However the line-up goes without its fight, closed by another screen, a dialog or a logout among them.
    if (mType == CombatType::exploration && !isFighting) leaveTheExploration();
    // The squad editors open this as the current screen, and open it again for the next squad.
    if (mType == CombatType::peak && router()) router()->mCurrPanel.clear();
    // A change of the tournament team, sent or given up, ends with this line-up.
    if (mType == CombatType::tournament) $tempIsApplyorChangeTeam = false;
    returnBattleStage();
    // The map made for the line-up would otherwise stay, with its field, tokens and cards, until the next fight. A
    // fight asked for is shown when its reply comes, wherever the player has gone.
    if (mController && !isFighting && !mController->awaitsFight()) mController->clear(false);
    overlay().clearIfNoGuide();
}

void PanelPVEembattle::onDispose() {
    returnBattleStage();
    PanelBase::onDispose();
}

void PanelPVEembattle::returnBattleStage() {
    if (!mMap || mMap->numChildren() == 0) return;
    mMap->removeChildren();
    GameMapLayer::gl().restorePlacement();
}

std::vector<std::string> groundsOfStage(std::string_view stageId) {
    const GameMapManager::Map stage = GameMapManager::getOnlyExample().getData(stageId);
    return stage ? stage->grounds() : std::vector<std::string>{};
}

/// The grounds of the map that the line-up makes. The exploration's next field is decoded ahead already, as soon as
/// the one before it is taken.
std::vector<std::string> groundsShownFirst(CombatType type) {
    using Mode = GameMapManager::Mode;
    switch (type) {
        case CombatType::campaign: return groundsOfStage($tempPVE_combatID);
        case CombatType::arena: return GameMapManager::groundsAhead(Mode::arena);
        case CombatType::fragment: return GameMapManager::groundsAhead(Mode::fragment);
        case CombatType::tournament:
            return GameMapManager::groundsAhead(isGuildWar() ? Mode::arenaOfOneLane : Mode::tournament);
        case CombatType::peak: return GameMapManager::groundsAhead(Mode::peak);
        case CombatType::exploration: return {};
    }
    return {};
}

/// At least one picture of each page that the line-up's first picture draws beside the screens' own: the field's
/// lanes, the numbers over the slots, and the grounds.
std::vector<std::string> picturesBeside(std::vector<std::string> grounds) {
    std::vector<std::string> names{"lineFg0000", GlobalConfig::FONT_LIMIT_1};
    for (std::string& ground : grounds) names.push_back(std::move(ground));
    return names;
}

std::vector<std::string> picturesShownFirst(CombatType type) {
    return picturesBeside(groundsShownFirst(type));
}

/// The combat type is set before the panel is made, which reads it from the start.
Screen lineUp(std::string_view id, CombatType type) {
    Screen screen = Screen::popUp<PanelPVEembattle, std::string>(id);
    screen.showingFirst([type] { return picturesShownFirst(type); });
    screen.build = [type, build = std::move(screen.build)](const std::any& data) -> Ref<PanelBase> {
        $combatType = type;
        if ($isPVP() || $isFragment()) $isNoFriendToPVE = false;
        return build(data);
    };
    return screen;
}

const ScreenTable kScreens{
    lineUp(CENTER_PVE_EMBATTLE, CombatType::campaign),
    lineUp(CENTER_PVP_EMBATTLE, CombatType::arena),
    lineUp(CENTER_PVP_FRAGMENT_EMBATTLE, CombatType::fragment),
    lineUp(CENTER_PVP_EXTREMEBATTLE, CombatType::tournament),
    lineUp(CENTER_EXPLORATION_BATTLE, CombatType::exploration),
    lineUp(PVP_BATTLE_OF_THE_PEAK_GAME_START, CombatType::peak),
};

}  // namespace

std::vector<std::string> campaignLineUpPictures(std::string_view stageId) {
    return picturesBeside(groundsOfStage(stageId));
}
