// The zone boss's entry view, which the wild area shows on its boss tab.

#include "screens/bosses/panel_boss_info.h"

#include <cmath>

#include "core/strings.h"

#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "net/server_clock.h"
#include "platform/scene/image.h"
#include "platform/text/text_field.h"
#include "rules/player_record.h"

using namespace GlobalFunction;
using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kRules{20356}, kRanking{20357}, kToday{20358}, kOver{20359}, kComesIn{20360}, kEnter{20042};

constexpr double kWidth = 640;
constexpr Point kTitle{320, 150};
constexpr Point kBoss{320, 320};
constexpr double kBossScale = 0.7;
constexpr Point kBanner{320, 505};
constexpr Rect kCountdown{20, 545, 600, 30};
constexpr Rect kStrip{40, 580, 560, 80};
constexpr Size kButton{200, 56};
constexpr double kButtonsY = 668;
constexpr double kRowY = 548;
constexpr Size kEnterButton{220, 64};
constexpr double kEnterY = 650;
constexpr double kTimesX = 250;
constexpr double kTimeStep = 150;
/// Within this many seconds of the nearest start the view opens by itself, and within the second one it asks.
constexpr int kOpensBySelf = 100;
constexpr int kAsksAgain = 1440;

Value zoneBoss() {
    return $mConfig_simple["zone_boss"];
}

// A third `relive_coin` entry of -1 or less means that there is no sale; 0 already counts as one.
bool isOnSale() {
    return zoneBoss()["relive_coin"][2].number() > -1;
}

// There is one slot for all screens, not one for each. The reference is weak, so a waiting tick
// does not keep a closed screen alive.
Weak<PanelBase> gEverySecond;
void (*gStep)(PanelBase&) = nullptr;

}  // namespace

// A new call replaces the earlier screen and step without notice. The step is a plain function
// pointer, so a lambda given here cannot capture anything and has to reach its screen through the
// argument.
void runEverySecond(PanelBase* screen, void (*step)(PanelBase&)) {
    gEverySecond = weak(screen);
    gStep = step;
    SendAndSelect::$serviceTimeCallFunBySec = [] {
        if (PanelBase* shown = gEverySecond.ifOnStage(); shown && gStep) gStep(*shown);
    };
}

// Empties the slot whoever holds it. Call it before another screen registers, not after, or that
// screen loses its tick.
void stopEverySecond() {
    SendAndSelect::$serviceTimeCallFunBySec = nullptr;
    gEverySecond = nullptr;
    gStep = nullptr;
}

// Nothing is drawn until the server's answer arrives; `showRecord` then builds the view.
void PanelBossInfo::initializeHandler() {
    sendEnter(this, &PanelBossInfo::showRecord);
}

void PanelBossInfo::onREMOVED_FROM_STAGE() {
    stopEverySecond();
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE();
}

// Runs once for the first reply. The windows have to be worked out before the choice at the end,
// because the open test, the closed view and the countdown all read `mCfg_time`. The art goes in
// first so that the group lies over it.
void PanelBossInfo::showRecord(const Value& reply) {
    mBoss_data = reply["data"];
    mCfg_time = Rules::bossWindows(zoneBoss(), SendAndSelect::serverNowMs());
    add(createImage("UI_boss_bg_1_"), {0, 0})->setTouchable(false);
    Container* art = add<Container>();
    art->setTouchable(false);
    // A taller stage keeps the title at the top and the times and buttons near the bottom, and the boss in the
    // middle between them.
    const Point lower{0, GlobalData::centerAddedHeight() / 2};
    // With 100 of added height the boss's centre moves by half, from 320 to 370, and the banner
    // from 505 to 555. The group made by `clearGroup` moves by the full 100, which takes the
    // buttons from 668 to 768.
    Image* boss = art->add(createImage("UI_boss_ui_0_0000"), {});
    boss->setScale(kBossScale);
    boss->centerAt(kBoss + lower);
    art->add(createImage("UI_boss_title_0_0000"), {})->centerAt(kTitle);
    art->add(createImage("UI_boss_ad_0_0000"), {})->centerAt(kBanner + lower);
    Rules::isBossOpen(mCfg_time, SendAndSelect::serverNowMs(), Rules::bossEnd(mBoss_data)) ? setUI_bossOpen()
                                                                                           : setUI_bossClosed();
}

// Both views start here, so one replaces the other whole. The countdown text lived in the old
// group, so its reference is dropped too; `countSecToOpen` tests it before writing.
void PanelBossInfo::clearGroup() {
    if (mGroup) mGroup->dispose();
    mGroup = add<Container>();
    mGroup->setY(GlobalData::centerAddedHeight());
    mCountdown = nullptr;
}

// Centres the badge on the button's upper right corner. For the rules button at 100, 668 and 200
// wide, a badge of 40 by 30 lands at 280, 653. The button must already be placed in `mGroup`,
// since its coordinates are used as they are.
void PanelBossInfo::addSaleBadge(const DisplayObject& beside) {
    if (!isOnSale()) return;
    Image* badge = mGroup->add(createImage("UI_sale_bg_2_0001"), {});
    badge->setTouchable(false);
    badge->setPosition(beside.x() + beside.width() - badge->width() / 2, beside.y() - badge->height() / 2);
}

void PanelBossInfo::setUI_bossClosed() {
    mOpen = false;
    clearGroup();
    // The two buttons stand 20 either side of the middle: this one from 100 to 300, the ranking
    // from 340 to 540.
    const double left = kWidth / 2 - kButton.width - 20;
    auto* rules =
        mGroup->add(make<QOZ_Scale9Button>(getLanguageStr(kRules), kButton.width, kButton.height), {left, kButtonsY});
    rules->setName("bossRules");
    rules->onTap(this, [] { GlobalFunction::popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_ZONE_BOSS); });
    auto* ranking = mGroup->add(make<QOZ_Scale9Button>(getLanguageStr(kRanking), kButton.width, kButton.height),
                                {kWidth / 2 + 20, kButtonsY});
    ranking->setName("bossRanking");
    ranking->onTap(this, [] { router()->showPanel(GlobalConstUIName::CENTER_BOSS_LIST, false, true); });
    addSaleBadge(*rules);

    mGroup
        ->add(createScale9Image("UI_bg_9slice_5_0000", kStrip.width, kStrip.height, {30, 20, 50, 30}),
              {kStrip.x, kStrip.y})
        ->setTouchable(false);
    auto* label = mGroup->add(GlobalFunction::createTextField(kTimesX - kStrip.x - 10, kStrip.height,
                                                              getLanguageStr(kToday), {}, 20, 0xFFCC66),
                              {kStrip.x + 10, kStrip.y});
    label->setTouchable(false);
    const double now = SendAndSelect::serverNowMs();
    for (std::size_t i = 0; i < mCfg_time.size(); ++i) {
        const Rules::BossWindow& window = mCfg_time[i];
        // Each window has its own column, 150 apart: the first at x = 250, the second at 400.
        const double x = kTimesX + static_cast<double>(i) * kTimeStep;
        // The grey depends on the clock alone, while the label below also takes the boss record
        // into account, so the two need not change together. Neither is redrawn by the tick.
        auto* time =
            mGroup->add(GlobalFunction::createTextField(kTimeStep - 10, 34, Tools::dateFormat(window.startT, "HH:NN"),
                                                        {}, 26, window.endT < now ? 0x888888 : 0xFFFFFF),
                        {x, kStrip.y + 8});
        time->setName(concat("bossTime", i));
        if (Rules::isBossWindowDone(window, mBoss_data, now)) {
            auto* over = mGroup->add(
                GlobalFunction::createTextField(kTimeStep - 10, 28, getLanguageStr(kOver), {}, 18, 0xFF6040),
                {x, kStrip.y + 44});
            over->setName(concat("bossOver", i));
        }
    }
    // Stays blank until the first tick fills it.
    mCountdown = mGroup->add(GlobalFunction::createTextField(kCountdown.width, kCountdown.height, "", {}, 22, 0xFFFFFF),
                             {kCountdown.x, kCountdown.y});
    mCountdown->setName("bossCountdown");
    mCountdown->setTouchable(false);
    // Registered last, when the text that the step writes to exists. The cast holds because the
    // screen registered is this one.
    runEverySecond(this, [](PanelBase& shown) { static_cast<PanelBossInfo&>(shown).countSecToOpen(); });
}

// While time is left this only rewrites the text. Once it has run out, the distance to the nearest
// start decides: 50 opens the view at once, -30 or 600 asks the server, and 2000 does nothing, so
// the next tick tries again.
void PanelBossInfo::countSecToOpen() {
    const double now = SendAndSelect::serverNowMs();
    const double target = Rules::bossCountdownTarget(mCfg_time, now, Rules::bossEnd(mBoss_data));
    // Rounded up, so 400 ms still shows as one second and the countdown ends only when the target
    // is reached.
    const double left = std::ceil((target - now) / 1000);
    if (left > 0) {
        if (mCountdown) mCountdown->setText(getLanguageStr(kComesIn, Tools::timeFormat(left)));
        return;
    }
    const int nearest = GlobalFunction::checkBossInCD() - GlobalFunction::checkBossInDelay();
    if (nearest >= 0 && nearest <= kOpensBySelf) {
        stopEverySecond();
        setUI_bossOpen();
    } else if (std::abs(nearest) <= kAsksAgain) {
        // Stopped before the request goes out; otherwise each further second without an answer
        // would send another. `recheck` starts the tick again if it is still needed.
        stopEverySecond();
        sendEnter(this, &PanelBossInfo::recheck);
    }
}

// Opens the view if the record has no boss or one that has not ended. Otherwise the closed view
// stays as drawn and the countdown resumes only if a window remains: with two windows, a count of
// 1 restarts it and a count of 2 leaves it stopped.
void PanelBossInfo::recheck(const Value& reply) {
    mBoss_data = reply["data"];
    const Value boss = mBoss_data["boss"];
    if (!boss.exists() || !boss["is_end"].truthy()) return setUI_bossOpen();
    const double end = boss["end_time"].exists() ? boss["end_time"].number() : -1;
    if (Rules::bossWindowsBefore(mCfg_time, end) < std::ssize(mCfg_time)) {
        runEverySecond(this, [](PanelBase& shown) { static_cast<PanelBossInfo&>(shown).countSecToOpen(); });
    }
}

// Does not touch the tick itself: `countSecToOpen` and `recheck` come here with it already
// stopped.
void PanelBossInfo::setUI_bossOpen() {
    mOpen = true;
    clearGroup();
    auto* enter = mGroup->add(make<QOZ_Scale9Button>(getLanguageStr(kEnter), kEnterButton.width, kEnterButton.height),
                              {(kWidth - kEnterButton.width) / 2, kEnterY});
    enter->setName("bossEnter");
    enter->onTap(this, &PanelBossInfo::enter);
    addSaleBadge(*enter);
    // `addTeamRow` puts the row on the panel; this moves it into the group, so that it takes the
    // group's offset and goes when the group is replaced.
    mGroup->addChild(addTeamRow(kWidth / 2, kRowY));
}

void PanelBossInfo::enter() {
    // Checked at the tap, since the view may have stood open for some time since it was built.
    if (!GlobalFunction::checkBossIn()) return;
    router()->showPanel(GlobalConstUIName::CENTER_BOSS_BATTLE);
    SoundManager::getOnlyExample().playSound("sound01");
}

// Replaces any earlier row, so pointers to the old box or its cards must not be kept across a
// call. With no filled place it still returns a box, an empty one.
Container* PanelBossInfo::addTeamRow(double centreX, double y) {
    if (mBox_team) mBox_team->dispose();
    mBox_team = add<Container>();
    mBox_team->setName("bossTeam");
    const Value& player = $userData();
    double x = 0;
    for (const Value& key : player[PlayerRecord::team][0].elements()) {
        if (!key.truthy()) continue;
        // The copy takes the added `id`, so the player's own record is left without it.
        const Value hero = player[PlayerRecord::avatars][key.text()].shallowCopy();
        // A spoilt reply may leave the team naming a hero whom the record does not hold.
        if (!hero.isObject()) continue;
        hero.set("id", key);
        auto card = make<ItemBossTeam>();
        card->setData(hero);
        mBox_team->add(card, {x, 0});
        x += ItemBossTeam::kSide;
    }
    // By now `x` is the row's full width, as empty places took no room: three cards start one and
    // a half card sides left of `centreX`.
    mBox_team->setPosition(centreX - x / 2, y);
    return mBox_team.get();
}

// Read afresh from the row's children on each call, in the order they were added; before any row
// is built the list is empty.
std::vector<ItemBossTeam*> PanelBossInfo::teamCards() const {
    std::vector<ItemBossTeam*> cards;
    if (!mBox_team) return cards;
    for (int i = 0; i < mBox_team->numChildren(); ++i) {
        if (auto* card = dynamic_cast<ItemBossTeam*>(mBox_team->childAt(i))) cards.push_back(card);
    }
    return cards;
}

// `distance` and `target` matter only for `attack`, and `reviveKind` only for `revive`; the other
// states ignore them. Without a row nothing happens.
void PanelBossInfo::applyTeamClip(TeamClip state, double distance, DisplayObject* target, int reviveKind) {
    for (ItemBossTeam* card : teamCards()) {
        switch (state) {
            case TeamClip::revive: card->setClip_reLife(reviveKind); break;
            case TeamClip::attack: card->setClip_fight(distance, target, false); break;
            case TeamClip::stop: card->clearClip_fight(); break;
            case TeamClip::grey: card->setClip_del(); break;
            case TeamClip::hit: card->setClip_hit(0); break;
        }
    }
}
