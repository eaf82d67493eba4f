// The zone boss fight screen: attacks, revives, the ticker and the live ranking. Its effects are in
// boss_fight_effects.cpp.

#include "screens/bosses/panel_boss_battle.h"

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/image_tools.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/sound_manager.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ports/top_bar.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/progress_bars.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/controls/list.h"
#include "platform/scene/frame_clip.h"
#include "platform/scene/image.h"
#include "platform/scene/quad.h"
#include "platform/scene/scene_events.h"
#include "platform/text/text_field.h"
#include "rules/player_record.h"
#include "rules/zone_boss.h"
#include "screens/bosses/item_boss_rank.h"

using namespace GlobalFunction;
using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kAttackLine{20363}, kBonusLabel{20368}, kRankingCaption{90405}, kSuperReviveLabel{20372};
constexpr MessageId kCoinLabel{90406}, kUntilRevive{20369}, kUntilFree{20370}, kAskRevive{90136};
constexpr MessageId kAskSuperRevive{90137};

constexpr double kWidth = 640;
constexpr double kHeight = 960;
constexpr double kPanelHeight = 260;
constexpr double kPanelTop = kHeight - kPanelHeight;
constexpr Point kBossCentre{320, 270};
constexpr double kBossScale = 0.8;
constexpr double kRowY = 480;
constexpr Point kBarA{40, 16};
constexpr Point kBarB{40, 46};
constexpr Point kPlate{320, 612};
constexpr Rect kCoinClock{10, 706, 235, 44};
constexpr Rect kReportBox{10, 752, 310, 200};
constexpr Rect kRanking{345, 745, 280, 190};
constexpr double kCaptionY = 710;
constexpr double kRevivesY = 572;
constexpr Size kReviveBox{90, 130};
constexpr double kReviveLabel = 22;
constexpr double kBackY = 78;
constexpr int kBufferKept = 50;
/// The ticker's lines: plain, names, and damage.
constexpr Palette kTickerColours{0x171717, 0x171717, 0x003300, 0x990000};
constexpr Palette kCountdownColours{0xFFFFFF, 0xFFCC66, 0xFFFFFF, 0xFFCC66};

Value zoneBoss() {
    return $mConfig_simple["zone_boss"];
}

double nowSeconds() {
    return SendAndSelect::$systemTimer_nowSecond;
}

double reviveCost(int kind) {
    return zoneBoss()["relive_coin"][kind].number();
}

/// What an attack brings the player, whether or not the screen is still there to show it.
void storeAttack(const Value& reply) {
    const Value data = reply["data"];
    Value& player = $userData();
    for (const auto& [key, piece] : data["equip"].members()) player[PlayerRecord::my_equips].set(key, piece);
    if (const Value gifts = data["kill_gifts"]; gifts.isObject()) {
        player.set(PlayerRecord::medal, gifts["medal"]);
        topBar().updateExp(gifts["lv"].integer(), gifts["exp"].number());
        topBar().updateEn(gifts["energy"]);
    }
    if (data.has(PlayerRecord::gold)) player.set(PlayerRecord::gold, data[PlayerRecord::gold]);
    if (data.has(PlayerRecord::mark)) player.set(PlayerRecord::mark, data[PlayerRecord::mark]);
    topBar().updateGold();
}

/// The coin that a revive cost, booked with its VIP experience.
void storeRevive(const Value& reply) {
    const Value coin = reply["data"][PlayerRecord::coin];
    if (!coin.exists()) return;
    Value& player = $userData();
    const double spent = player[PlayerRecord::coin].number() - coin.number();
    if (spent != 0) GlobalFunction::check_vip_gotoShop(GlobalFunction::payCoinVip(cutToInt(spent)));
    player.set(PlayerRecord::coin, coin);
    topBar().updateCoin();
}

/// A revive's offer: its bonus above the button, its price in coin below.
Ref<Container> makeReviveBox(std::string_view picture, const std::string& label, double cost, std::string name) {
    auto box = make<Container>();
    box->setName(name);
    auto button = make<QOZ_Button>("", picture, true);
    button->setName(concat(name, "Button"));
    box->add(button, {(kReviveBox.width - button->width()) / 2, kReviveLabel});
    if (!label.empty()) {
        auto* text = box->add(
            GlobalFunction::createTextField(kReviveBox.width + 20, kReviveLabel, label, {}, 15, 0xFFFF66, true),
            {-5, 0});
        text->setFilter(GlobalFunction::getShadowFilters());
        text->setTouchable(false);
    }
    const double priceY = kReviveLabel + button->height();
    auto* price = box->add(GlobalFunction::createTextField(44, 24, Value(cost).text(), {}, 20, 0xFFFFFF, true),
                           {kReviveBox.width / 2 - 40, priceY});
    price->setFilter(GlobalFunction::getShadowFilters());
    price->setTouchable(false);
    Image* coin = box->add(createImage("UI_money_coin_0_0000"), {kReviveBox.width / 2 + 4, priceY - 2});
    coin->setScale(0.6);
    coin->setTouchable(false);
    return box;
}

}  // namespace

PanelBossBattle::PanelBossBattle() = default;
PanelBossBattle::~PanelBossBattle() = default;

void PanelBossBattle::initializeHandler() {
    $mEventDispatcher->on(MainEvent::UPDATE_SHOP_COIN, this, [this] {
        if (mCoinLabel) mCoinLabel->setText($userData()[PlayerRecord::coin].text());
    });
    // Full screen: the top bar's place too.
    setY(-GlobalConfig::TOP_HEIGHT_NORMAL);
    setHeaderFun({}, {}, true);
    if (mHeader) mHeader->setVisible(false);
    if (mBtn_back) mBtn_back->setY(kBackY);

    mBossIsOver = false;
    mTimer_report = 0;
    mReportArr.clear();
    mReportIndex = 0;
    mReportArrTemp.clear();
    mService = true;
    const int period = zoneBoss()["report_timer"].integer();
    mTimer_report_cfg = period > 0 ? period : 10;
    stopEverySecond();

    if (game().mLayoutUITop) game().mLayoutUITop->setVisible(false);
    if (game().mLayoutUIBottom) game().mLayoutUIBottom->setVisible(false);
    build();

    mTimer_count = 0;
    mService_status = true;
    sendEnter(this, &PanelBossBattle::onStatus);
    SoundManager::getOnlyExample().setAllMusic(false);
    SoundManager::getOnlyExample().playMusic(SoundManager::SOUND_COMBAT_4);
}

void PanelBossBattle::build() {
    mFightClock = make<AnimationClock>();
    on(Events::kEnterFrame, this, [this](const FrameEvent& frame) { onFrame(frame.passedSeconds); });

    mBg = createImage("UI_boss_bg_1_");
    mBg->setTouchable(false);
    addChildAt(mBg, 0);
    mBgPlace = mBg->position();

    mBossBox = add<Container>();
    mBossBox->setTouchable(false);
    mBoss = createImage("UI_boss_ui_0_0000");
    const Size side{mBoss->width() * kBossScale, mBoss->height() * kBossScale};
    mBossBox->setClipRect(
        Rect{kBossCentre.x - side.width / 2, kBossCentre.y - side.height / 2, side.width, side.height + 4});
    for (Ref<Image>* copy : {&mBoss, &mBossRed, &mBossWhite}) {
        if (!*copy) *copy = createImage("UI_boss_ui_0_0000");
        (*copy)->setPivot((*copy)->width() / 2, (*copy)->height() / 2);
        (*copy)->setScale(kBossScale);
        (*copy)->setPosition(kBossCentre);
        mBossBox->addChild(*copy);
    }
    mBoss->setName("boss");
    mBossRed->setBlend(Tools::getBlendMode("add", 1, 0.2, 0.2));
    mBossWhite->setBlend(Tools::getBlendMode("add", 1, 1, 1));
    mBossRed->setVisible(false);
    mBossWhite->setVisible(false);
    mBossPlace = kBossCentre;

    addBars();
    addLowerPanel();
    addReviveBoxes();
    mBeams = add<Container>();
    mBeams->setTouchable(false);
    if (mBtn_back) addChild(mBtn_back);
}

void PanelBossBattle::addBars() {
    const Texture background = GlobalFunction::getTexture("UI_boss_blood_bg_0000");
    const Texture fill = GlobalFunction::getTexture("UI_boss_blood_bar_0000");
    const Texture light = GlobalFunction::getTexture("UI_boss_bar_light_0_0000");
    for (auto [bar, place] : {std::pair{&mBarA, kBarA}, std::pair{&mBarB, kBarB}}) {
        *bar =
            make<display::ProgressBar>(background, fill, display::ProgressBar::Config{.f = 8, .s = 28, .x = 0, .y = 0});
        (*bar)->setMaxWidth(background.width());
        (*bar)->addTop(light);
        (*bar)->setRatio(1);
        add(*bar, place);
    }
    mBarA->setName("barA");
    mBarB->setName("barB");
    if (mBarA->top()) mBarA->top()->setVisible(false);
}

void PanelBossBattle::addLowerPanel() {
    add(createScale9Image("UI_bg_9slice_0_0000", kWidth, kPanelHeight, {30, 30, 40, 40}), {0, kPanelTop})
        ->setTouchable(false);
    add(make<Quad>(2, kPanelHeight - 60, 0x8a6a3a), {kWidth / 2, kPanelTop + 50})->setTouchable(false);

    Container* plate = add<Container>();
    Image* plateBg = plate->add(createImage("UI_boss_bg_0_0000"), {});
    plate->setPosition(kPlate.x - plateBg->width() / 2, kPlate.y - plateBg->height() / 2);
    plate->setTouchable(false);
    mAttackLine = plate->add(GlobalFunction::createTextField(plateBg->width(), 28, "", {}, 18, 0xFFFFFF), {0, 4});
    mAttackLine->setName("attackLine");
    mBonus = plate->add(GlobalFunction::createTextField(plateBg->width(), 26, "", {}, 18, 0xFFCC66), {0, 32});
    mBonus->setName("bonus");

    mBtnAttack = make<QOZ_Button>("", "UI_boss_btn_fight_0000", true);
    mBtnAttack->setName("bossAttack");
    mBtnAttack->onTap(this, &PanelBossBattle::attack);
    add(mBtnAttack, {(kWidth - mBtnAttack->width()) / 2, kPanelTop - mBtnAttack->height() / 2});

    auto* caption = add(GlobalFunction::createTextField(kRanking.width, 30, GlobalLanguageStr::getStr(kRankingCaption),
                                                        {}, 20, 0x663300, true),
                        {kRanking.x, kCaptionY});
    caption->setTouchable(false);

    mReportBox = add<Container>();
    mReportBox->setName("ticker");
    mReportBox->setPosition(kReportBox.x, kReportBox.y);
    mReportBox->setClipRect(Rect{0, 0, kReportBox.width, kReportBox.height});
    mReportLines = mReportBox->add<Container>();
    mReportLines->setName("tickerLines");

    mRankList =
        add(make<List>(Size{kRanking.width, kRanking.height}, ListLayout::vertical(0)), {kRanking.x, kRanking.y});
    mRankList->setName("bossLiveRanks");
    mRankList->setSelectable(false);

    mCoinClock = add<Container>();
    mCoinClock->setName("coinAndClock");
    mCoinClock->setPosition(kCoinClock.x, kCoinClock.y);
    auto* coins = mCoinClock->add(
        GlobalFunction::createTextField(60, 22, GlobalLanguageStr::getStr(kCoinLabel), {}, 16, 0x663300), {0, 0});
    coins->setHAlign(HAlign::left);
    mCoinLabel = mCoinClock->add(
        GlobalFunction::createTextField(70, 22, $userData()[PlayerRecord::coin].text(), {}, 16, 0x171717), {60, 0});
    mCoinLabel->setName("coin");
    mCoinLabel->setHAlign(HAlign::left);
    Image* coinIcon = mCoinClock->add(createImage("UI_money_coin_0_0000"), {130, -4});
    coinIcon->setScale(0.6);
    mClockIcon = createImage("UI_activity_time_0000");
    mCoinClock->add(mClockIcon, {0, 22});
    mCoinClock->setVisible(false);
}

void PanelBossBattle::addReviveBoxes() {
    const std::string bonus =
        getLanguageStr(kSuperReviveLabel, Rules::wholePercent(zoneBoss()["super_relive"].number()));
    mSuperRevive = makeReviveBox("UI_boss_reborn_0000", bonus, reviveCost(1), "superRevive");
    mRevive = makeReviveBox("UI_boss_reborn_super_0000", "", reviveCost(0), "revive");
    add(mSuperRevive, {10, kRevivesY});
    add(mRevive, {kWidth - kReviveBox.width - 10, kRevivesY});
    static_cast<QOZ_ButtonBase*>(mSuperRevive->childByName("superReviveButton"))->onTap(this, [this] { askRevive(1); });
    static_cast<QOZ_ButtonBase*>(mRevive->childByName("reviveButton"))->onTap(this, [this] { askRevive(0); });
    mSuperRevive->setVisible(false);
    mRevive->setVisible(false);
}

// Replies

void PanelBossBattle::onStatus(const Value& reply) {
    mService_status = false;
    mTimer_count = 0;
    mBoss_data = reply["data"];
    everySecond();
    takeReports();
    rebuildRanking();
    showOthersHits();
    if (mBoss_data["is_end"].truthy()) {
        stopEverySecond();
    } else if (!SendAndSelect::$serviceTimeCallFunBySec) {
        runEverySecond(this, [](PanelBase& shown) { static_cast<PanelBossBattle&>(shown).everySecond(); });
    }
}

void PanelBossBattle::everySecond() {
    if (!mService) return;
    if (++mTimer_count >= mTimer_report_cfg) {
        mTimer_count = 0;
        sendService(this, &PanelBossBattle::onStatus);
    } else if (!mService_status) {
        checkOwnState();
    }
    if (++mTimer_report % 2 == 0) showNextReport();
}

void PanelBossBattle::checkOwnState(bool byOwnAttack, double ownDamage) {
    if (mBossIsOver) {
        mService = false;
        return;
    }
    const Value boss = mBoss_data["boss"];
    const Value log = mBoss_data["attack_log"];
    bool overNow = false;
    if (boss["is_end"].truthy()) {
        overNow = true;
        setTouchable(false);
        mService = false;
        mBossIsOver = true;
        clearHitAnimation();
        mBeams->removeChildren();
        applyTeamClip(TeamClip::stop);
    }
    // Until the server has sent the boss and the player's own record against it, nothing can be attacked.
    const bool known = boss.isObject() && log.isObject();
    const bool ready = known && nowSeconds() * 1000 >= log["next_attack_time"].number();

    if (!mBox_team) addSharedTeamRow();
    if (known) {
        const std::string attackText = getLanguageStr(kAttackLine, log["attack_num"], log["attack_hp"]);
        if (attackText != mAttackText) mAttackLine->setText(mAttackText = attackText);
        const std::string bonusText =
            concat(GlobalLanguageStr::getStr(kBonusLabel), Value(100 + log["enhance"].number()).text(), "%");
        if (bonusText != mBonusText) mBonus->setText(mBonusText = bonusText);
    }
    if (mBtnAttack->enabled() != ready) {
        mBtnAttack->setEnabled(ready);
        if (ready) {
            applyTeamClip(TeamClip::revive, 0, nullptr, mRe_status);
        } else {
            applyTeamClip(TeamClip::grey);
        }
        mRe_status = 0;
    }
    showCountdown(ready || !known);

    if (overNow) {
        const bool killer = boss["killed_by"].looseEquals($userData()["uid"]) && boss["current_hp"].number() <= 0;
        if (byOwnAttack && ownDamage > 0 && killer) {
            mKillPending = true;
        } else {
            startDeath();
        }
    }
}

void PanelBossBattle::showCountdown(bool ready) {
    mCoinClock->setVisible(!ready);
    mSuperRevive->setVisible(false);
    mRevive->setVisible(false);
    if (ready) return;
    const Value zone = zoneBoss();
    const double s = nowSeconds();
    const double n = mBoss_data["attack_log"]["next_attack_time"].number() / 1000;
    const double w =
        std::max(0.0, std::ceil(n - zone["relive_time"].number() + zone["min_relive_time"].number() - (s - 1)));
    std::string text;
    if (w > 0) {
        text = getLanguageStr(kUntilRevive, w);
    } else {
        mSuperRevive->setVisible(true);
        mRevive->setVisible(true);
        mCoinClock->setVisible(true);
        if (!mClip_reLife_b) slideRevivesIn();
        const double c = std::ceil(n - s);
        if (c > 0) text = getLanguageStr(kUntilFree, c);
    }
    if (text.empty() || text == mCountdownShown) return;
    mCountdownShown = text;
    if (mCountdownText) mCountdownText->dispose();
    auto line = GlobalTextStyle::getMessageText(text, kCountdownColours, 20, 20);
    line->setName("bossCountdown");
    mCountdownText = mCoinClock->add(line, {32, 22});
}

/// The cards' beams are drawn together, under and over the row.
void PanelBossBattle::addSharedTeamRow() {
    Container* row = addTeamRow(kWidth / 2, kRowY);
    auto under = make<Container>();
    under->setTouchable(false);
    for (int layer = 0; layer < 4; ++layer) under->add<Container>();
    auto over = make<Container>();
    over->setTouchable(false);
    under->setPosition(row->position());
    over->setPosition(row->position());
    addChildAt(under, indexOf(row));
    addChildAt(over, indexOf(row) + 1);
    for (ItemBossTeam* card : teamCards()) card->setSharedLayers(under.get(), over.get());
}

void PanelBossBattle::attack() {
    if (!mBtnAttack->enabled() || mBossIsOver) return;
    const Value log = mBoss_data["attack_log"];
    const Value count = log.isObject() ? log["attack_num"] : Value(0);
    SendServiceAMFFun::send_user_attack_zoneboss(Value::object({{"attack_num", count}}), storeAttack,
                                                 drawOn(this, &PanelBossBattle::onAttack));
}

void PanelBossBattle::onAttack(const Value& reply) {
    const Value data = reply["data"];
    mTimer_count = 0;
    if (mCountdownText) mCountdownText->setVisible(true);
    mClockIcon->setVisible(true);
    for (const char* field : {"boss", "attack_log", "rank_list", "report_list"}) mBoss_data.set(field, data[field]);
    if (mBossIsOver) return;
    const double damage = data["attack_hp"].number();
    checkOwnState(true, damage);
    takeReports();
    rebuildRanking();
    showOthersHits();
    if (damage > 0) {
        showOwnHit(damage);
        applyTeamClip(TeamClip::attack, kRowY - mBoss->y() + mBoss->height() / 2, mBtnAttack.get());
        if (!data["boss"]["is_end"].truthy()) mClip_reLife_b = false;
    }
}

void PanelBossBattle::askRevive(int kind) {
    const int cost = cutToInt(reviveCost(kind));
    if ($userData()[PlayerRecord::coin].number() < cost) return GlobalFunction::popErrorCoin(cost);
    const std::string text =
        kind == 0 ? getLanguageStr(kAskRevive, cost)
                  : getLanguageStr(kAskSuperRevive, cost, Rules::wholePercent(zoneBoss()["super_relive"].number()));
    GlobalFunction::popAlert("", Tools::formatLineX(text, GlobalTextStyle::COLOR_W_Y_Y_G),
                             GlobalFunction::askTo(whileAlive(this, [this, kind] {
                                 mCoinBeforeRevive = $userData()[PlayerRecord::coin].number();
                                 const auto send = kind == 0 ? SendServiceAMFFun::send_user_reborn
                                                             : SendServiceAMFFun::send_user_super_reborn;
                                 send(Value::object(), storeRevive, drawOn(this, &PanelBossBattle::onRevive));
                             })));
}

void PanelBossBattle::onRevive(const Value& reply) {
    const Value data = reply["data"];
    mTimer_count = 0;
    slideRevivesOut();
    const Value boss = mBoss_data["boss"];
    if (boss.isObject()) boss.set("is_end", data["is_end"]);
    if (data["boss"].exists() && data["is_end"].truthy()) mBoss_data.set("boss", data["boss"]);
    if (data["attack_log"].exists()) mBoss_data.set("attack_log", data["attack_log"]);
    if (data[PlayerRecord::coin].number() != mCoinBeforeRevive) {
        mRe_status = reply["method"].text() == "user.reborn" ? 1 : 2;
    }
    checkOwnState();
    if (mCoinLabel) mCoinLabel->setText($userData()[PlayerRecord::coin].text());
}

// The ticker and the ranking

void PanelBossBattle::takeReports() {
    mBatch.clear();
    const Value reports = mBoss_data["report_list"];
    for (int i = reports.size() - 1; i >= 0; --i) mBatch.push_back(reports[i]);
    if (mBatch.empty()) return;
    if (std::ssize(mReportArr) > kBufferKept) {
        mReportArr = mBatch;
        mReportIndex = 0;
    } else {
        mReportArr.insert(mReportArr.end(), mBatch.begin(), mBatch.end());
    }
}

void PanelBossBattle::showNextReport() {
    while (mReportIndex < std::ssize(mReportArr)) {
        const Value entry = mReportArr[mReportIndex++];
        const std::string id = entry["data"]["id"].text();
        if (!mReportArrTemp.insert(id).second) continue;
        mFightClock->removeAllOf(mReportLines.get());
        // Names are the players' own: they are put into the colour markup as plain text.
        const std::string text = GlobalLanguageStr::replaceStrObj(GlobalLanguageStr::textOf(entry["type"]),
                                                                  GlobalLanguageStr::escaped(entry["data"]));
        mTickerTexts.push_back(text);
        auto line = GlobalTextStyle::getMessageText(text, kTickerColours, 14, 20);
        line->setWidth(kReportBox.width);
        line->setName(concat("report", id));
        double bottom = 0;
        for (int i = 0; i < mReportLines->numChildren(); ++i) {
            const DisplayObject* shown = mReportLines->childAt(i);
            bottom = std::max(bottom, shown->y() + shown->height());
        }
        const double y = std::max(bottom, -mReportLines->y() + kReportBox.height);
        mReportLines->add(line, {0, y});
        const double height = line->height();
        Container* lines = mReportLines.get();
        mFightClock->tween(lines, 0.5).yTo(lines->y() - height).onComplete(lines, [lines] {
            if (lines->height() > kReportBox.height && lines->numChildren() > 1) {
                const double gone = lines->childAt(0)->height();
                lines->childAt(0)->dispose();
                for (int i = 0; i < lines->numChildren(); ++i) lines->childAt(i)->moveBy(0, -gone);
                lines->moveBy(0, gone);
            }
        });
        return;
    }
}

void PanelBossBattle::rebuildRanking() {
    std::vector<Value> rows;
    const Value ranks = mBoss_data["rank_list"];
    for (int i = 0; i < ranks.size(); ++i) {
        const Value row = ranks[i].shallowCopy();
        row.set("status", -1);
        row.set("indexID_s", i);
        rows.push_back(row);
    }
    mRankList->setItems(rows, rowsOf<ItemBossRank>());
    mRankList->scrollToIndex(0);
}

// Bars and revive boxes

void PanelBossBattle::setBars() {
    const Value boss = mBoss_data["boss"];
    if (!boss.isObject()) return;
    const std::optional<Rules::BossBars> bars = Rules::bossBars(boss["max_hp"].number(), boss["current_hp"].number());
    if (!bars) return;
    if (bars->aLight && mBarA->top()) mBarA->top()->setVisible(true);
    if (bars->aLight) {
        mBarA->setClip(bars->a);
        mBarA->setRatio(bars->a);
        mBarB->setRatio(0);
    } else {
        mBarB->setClip(bars->b);
        mBarB->setRatio(bars->b);
        mBarA->setRatio(1);
    }
}

void PanelBossBattle::slideRevivesIn() {
    mClip_reLife_b = true;
    mSuperRevive->setX(-kReviveBox.width);
    mRevive->setX(kWidth);
    mFightClock->tween(mSuperRevive.get(), 0.3).xTo(10).ease(Ease::outBack);
    mFightClock->tween(mRevive.get(), 0.3).xTo(kWidth - kReviveBox.width - 10).ease(Ease::outBack);
}

void PanelBossBattle::slideRevivesOut() {
    mFightClock->tween(mSuperRevive.get(), 0.1).xTo(-kReviveBox.width);
    mFightClock->tween(mRevive.get(), 0.1).xTo(kWidth);
}

// Leaving

void PanelBossBattle::onBTN_NAME_BACK() {
    if (mBossIsOver) return;
    $tempMazeSelect = "zone_boss";
    showScreen(GlobalConstUIName::PANEL_MAZE);
}

void PanelBossBattle::onREMOVED_FROM_STAGE() {
    overlay().clear();
    clearHitAnimation();
    mService = false;
    if (mFightClock) mFightClock->purge();
    if (game().mLayoutUITop) game().mLayoutUITop->setVisible(true);
    if (game().mLayoutUIBottom) game().mLayoutUIBottom->setVisible(true);
    SoundManager::getOnlyExample().setAllMusic(false);
    SoundManager::getOnlyExample().playMusic(SoundManager::SOUND_MAIN);
    PanelBossInfo::onREMOVED_FROM_STAGE();
}

namespace {

const ScreenTable kScreens{Screen::centre<PanelBossBattle>(GlobalConstUIName::CENTER_BOSS_BATTLE)};

}  // namespace
