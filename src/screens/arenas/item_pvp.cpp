/*
 * Turns records into ladder rows and battle-message rows and answers taps on their buttons. For a
 * ladder row, init() builds a heading when status is above 0 and a rival row otherwise, a negative
 * status marking the player's own; buttonOf() settles what the button says and whether it shows.
 * The tap handler reads the record again instead of the label, and stores the copy made by
 * rivalOf() in $pvp_rival before it opens a pop-up. A message row keeps cpb_id and mTooOld from
 * init() for replay(), whose reply reSend() passes on as a stage event.
 */
#include "screens/arenas/item_pvp.h"

#include "core/strings.h"
#include "game/global/arena.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ui/hero_card.h"
#include "game/ui/router.h"
#include "game/ui/widgets/icon_labels.h"
#include "net/operations.h"
#include "rules/names.h"
#include "rules/player_record.h"
#include "screens/arenas/panel_center_pvp.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kLevel{20004}, kRank{90086}, kUnrankedYet{90103}, kMarksAnHour{90497};
constexpr MessageId kRefresh{20209}, kChallenge{20289}, kRevenge{20290}, kViewTeam{20291};
constexpr MessageId kTopRobot{20361}, kTopRobotTapped{20362}, kNoStamina{20098};
constexpr MessageId kTier{90118}, kLastTier{90119};
constexpr MessageId kNoPlayback{32008}, kTooOld{32009};

constexpr char kRowBg[] = "UI_pvp_bg_1_0000";
constexpr char kOwnMarker[] = "UI_pvp_bg_4_0000";
constexpr char kMarkIcon[] = "UI_money_mark_0_0000";
constexpr char kMessageBg[] = "UI_pvp_bg_3_0000";
constexpr char kReplayButton[] = "loadFight0000";

constexpr Size kButton{85, 60};
constexpr Size kHeading{580, 110};
constexpr double kLeaderScale = 0.8, kMemberScale = 0.6;
constexpr double kMemberStep = 52;
constexpr int kShownHeroes = 3;
constexpr int kMarksMultiplier = 60;
constexpr int kTopRanks = 3;

constexpr int kMessageLineMax = 17;
constexpr double kMessageSize = 18;
constexpr double kMessageMargin = 50;
constexpr Palette kMessagePalette{0x4D1711, 0x990000, 0x990000, 0x990000};

std::string badgeOf(int tier) {
    // Tiers count from 1 and the images from 0, so tier 3 takes "UI_pvp_icon_0_0002". The fixed
    // zeros leave room for one digit, which covers tiers 1 to 10.
    return concat("UI_pvp_icon_0_000", tier - 1);
}

/// One of the tables of the rows' buttons.
struct ButtonLook {
    // Doubles as a mark of the row's state: initRival() compares it with kViewTeam to find the
    // robot at the top.
    MessageId label;
    // Only a view, so it must point at text that outlives the look, as the button constants do.
    std::string_view skin;
    bool visible;
};

// The own row is decided first, whatever its is_enemy says. For a player with is_enemy 2 and loser
// 1, a first-time visitor gets a visible Challenge, while anyone else gets a hidden View team.
ButtonLook buttonOf(const Value& record, bool isFirst) {
    constexpr std::string_view kEnter = QOZ_Scale9Button::BUTTON_SMALL, kRed = QOZ_Scale9Button::BUTTON_RED;
    if (record["status"].integer() < 0)
        return isFirst ? ButtonLook{kChallenge, kRed, false} : ButtonLook{kRefresh, kEnter, true};
    switch (record["is_enemy"].integer()) {
        case 1: return {kRevenge, kRed, !isFirst};
        case 0: return {kChallenge, kRed, !isFirst};
        default: {
            const bool isLoser = record["loser"].integer() == 1;
            if (isFirst) return {kChallenge, kRed, isLoser};
            return {kViewTeam, kEnter, !isLoser};
        }
    }
}

// A hero is an array read by position: 0 is the hero, 1 the level, 2 the skill level. Robots'
// heroes stop there, so the statistics are read only for players with a longer array.
Ref<HeroCard> pictureOf(const Value& hero, bool isRobot) {
    Value stats = Value::object({{"lv", hero[1]}, {"slv", hero[2]}});
    if (!isRobot && hero.size() > 7) {
        // The order is binding, since field i comes from position 3 + i: "hp" from 3, and "phase"
        // from 7.
        const char* fields[] = {"hp", "ap", "de_ph", "de_ma", "phase"};
        for (int i = 0; i < 5; ++i) stats.set(fields[i], hero[3 + i]);
        stats.set("morph", hero[11]);
    }
    return getAvatarRes(Avatar(hero[0].text(), stats));
}

}  // namespace

bool ItemPVP::isRobotId(std::string_view uid) {
    return ::contains(uid, "r");
}

Value ItemPVP::robotEntry(std::string_view uid) {
    if (!isRobotId(uid)) return {};
    // The uid carries its own place in the table: "r_3_12" leads to group "3" and, in it, robot
    // "12".
    return $mConfig_pvp_robot[field(uid, "_", 1)]["robot"][field(uid, "_", 2)];
}

Value ItemPVP::rivalOf(const Value& record) {
    // The additions below go into a clone, so the ladder's own record stays as it came.
    const Value rival = record.clone();
    const bool isRobot = isRobotId(record["id"].text());
    rival.set("isRobot", isRobot);
    if (const Value robot = robotEntry(record["id"].text())) {
        const Value heroes = Value::array();
        // Entry 0 of a robot is its level, so the heroes start at 1. They are cloned so that
        // changes to the rival do not reach the shared table.
        for (int i = 1; i < robot.size(); ++i) heroes.push(robot[i].clone());
        rival.set("data_base", heroes);
    }
    return rival;
}

void ItemPVP::layoutWH() {
    // The size follows from the kind of row, as initHeading() and initRival() each write mSize:
    // 580 wide for a heading, 570 for a rival.
    setSize(mSize.width, mSize.height);
}

void ItemPVP::init(const Value& record) {
    mDimmed = false;
    mBox_UIs = add<Container>();
    // The pictures and texts take no touches. The button is therefore added to the row itself and
    // not to this box.
    mBox_UIs->setTouchable(false);
    const int status = record["status"].integer();
    if (status > 0) return initHeading(status);
    initRival(record);
}

void ItemPVP::initHeading(int tier) {
    mSize = kHeading;
    setName(concat("tier", tier));
    mImg_title = mBox_UIs->add(GlobalFunction::createImage(badgeOf(tier)), {20, 0});
    mImg_title->setScale(0.5);
    mImg_title->centerY(kHeading.height / 2);
    mBox_UIs->add(GlobalFunction::createImage(concat("UI_pvp_icon_1_000", tier - 1)), {120, 0})
        ->centerY(kHeading.height / 2);

    const auto& tiers = $config_pvp_title;
    // A tier beyond the table keeps its two images but gets no range, since tiers[tier - 1] would
    // read past the end.
    if (tier > std::ssize(tiers)) return;
    const Rules::RankTier& range = tiers[tier - 1];
    // The last tier is open-ended and shows only its minimum. With five tiers, tier 4 gives min
    // and max, tier 5 min alone.
    const std::string text =
        tier == std::ssize(tiers) ? getLanguageStr(kLastTier, range.min) : getLanguageStr(kTier, range.min, range.max);
    mBox_UIs->add(GlobalTextStyle::getBitmapText(250, 40, text, 22, 0xFFCC66, HAlign::right), {310, 35});
}

void ItemPVP::initRival(const Value& record) {
    mSize = {570, 110};
    const bool isOwn = record["status"].integer() < 0;
    const bool isFirst = GlobalFunction::checkIsFirstPVP();
    const std::string uid = record["id"].text();
    // The own row is never a robot, even if the player's uid happens to contain an "r".
    const bool isRobot = !isOwn && isRobotId(uid);
    const int rank = record["indexID_s"].integer();
    const ButtonLook look = buttonOf(record, isFirst);
    setName(isOwn ? std::string("own") : concat("rank", rank));

    mBox_UIs->add(GlobalFunction::createScale9Image(kRowBg, mSize.width, mSize.height, {30, 30, 230, 50}), {});

    // kViewTeam comes up only for a returning player and a record whose is_enemy is neither 0 nor
    // 1. Such a robot at rank 1 shows one line of text in place of name, level and heroes, and its
    // button is dimmed below.
    const bool isTopRobot = isRobot && rank == 1 && look.label == kViewTeam;
    std::string name = record["name"].text();
    int level = record["lv"].integerOr(1);
    const Value robot = robotEntry(uid);
    // The player's own name and level come from the live user data and not from the ladder's
    // record, which may be older than the last change.
    if (isOwn) {
        name = $userData()["name"].text();
        level = $userData()[PlayerRecord::lv].integer();
    } else if (robot) {
        level = robot[0].integer();
    }

    if (isTopRobot) {
        mBox_UIs->add(GlobalTextStyle::getBitmapText(260, 40, getLanguageStr(kTopRobot), 20, 0x4D1711), {20, 35});
    } else {
        mBox_UIs->add(GlobalTextStyle::getBitmapText(200, 30, Rules::shownName(name), 22, 0x4D1711), {225, 12});
        mBox_UIs->add(GlobalTextStyle::getBitmapText(120, 26, getLanguageStr(kLevel, level), 18, 0x695913), {225, 42});
        if (!isOwn) {
            Value heroes = record["data_base"];
            if (robot) {
                heroes = Value::array();
                for (int i = 1; i < robot.size(); ++i) heroes.push(robot[i]);
            }
            addHeroes(heroes, isRobot, 10, 8);
        }
    }

    const std::string rankText = isOwn && isFirst ? getLanguageStr(kUnrankedYet) : getLanguageStr(kRank, rank);
    mBox_UIs->add(GlobalTextStyle::getBitmapText(130, 28, rankText, 20, 0x990000), {225, 70})->setName("rank");
    auto marks = make<QOZ_MutilTextFieldIcon>(
        getLanguageStr(kMarksAnHour), Tools::formateNum(GlobalFunction::getPVPoutputMark(rank, kMarksMultiplier)),
        kMarkIcon, 0x695913, 0x4D1711, 16);
    mBox_UIs->add(marks, {362, 74});

    if (isOwn) {
        auto badge = GlobalFunction::createImage(badgeOf(record["numberIndex"].integerOr(1)));
        badge->setScale(0.4);
        mImg_title = mBox_UIs->add(badge, {20, 22});
        mBox_UIs->add(GlobalFunction::createImage(kOwnMarker), {100, 8});
    }

    mBtn_pk = add(make<QOZ_Scale9Button>(getLanguageStr(look.label), kButton.width, kButton.height, look.skin),
                  {mSize.width - kButton.width - 14, (mSize.height - kButton.height) / 2});
    mBtn_pk->setName("pk");
    mBtn_pk->setVisible(look.visible);
    mBtn_pk->onTap(this, &ItemPVP::onTRIGGERED_btns);
    if (isTopRobot) {
        // Alpha alone does not stop taps. This flag makes the tap handler answer with an alert and
        // go no further.
        mDimmed = true;
        mBtn_pk->setAlpha(0.5);
    }
    // The first three ranks get a medal above the button, which moves down from y 25 to 110 - 60 -
    // 4 = 46 to make room. The lower bound keeps a rank of 0 from asking for image -1.
    if (rank >= 1 && rank <= kTopRanks) {
        mBtn_pk->setY(mSize.height - kButton.height - 4);
        auto* medal = mBox_UIs->add(GlobalFunction::createImage(concat("UI_pvp_icon_2_000", rank - 1)), {});
        medal->setScale(0.5);
        medal->setPosition({mBtn_pk->x() + (kButton.width - medal->width()) / 2, 2});
    }
}

void ItemPVP::addHeroes(const Value& heroes, bool isRobot, double x, double y) {
    mBox_avatars = mBox_UIs->add(make<Container>(), {x, y});
    int shown = 0;
    std::vector<Ref<HeroCard>> pictures;
    for (const Value& hero : heroes.elements()) {
        if (!hero.isArray()) continue;
        // Entries that are not arrays were skipped above without counting. The count is compared
        // before it grows, so three heroes pass and the fourth ends the loop.
        if (shown++ == kShownHeroes) break;
        pictures.push_back(pictureOf(hero, isRobot));
    }
    // The leader stands in front, so the others go in first, from the right.
    for (int i = std::ssize(pictures) - 1; i >= 0; --i) {
        const Ref<HeroCard>& picture = pictures[i];
        picture->setScale(i == 0 ? kLeaderScale : kMemberScale);
        // The leader sits at 0, the second hero at 40 + 52 = 92 and the third at 40 + 104 = 144.
        const double left = i == 0 ? 0 : 40 + i * kMemberStep;
        mBox_avatars->add(picture, {left, i == 0 ? 0.0 : 18.0});
    }
}

void ItemPVP::onTRIGGERED_btns() {
    soundTriggered();
    const Value& record = data();
    // Must come before the other branches, or a tap on the dimmed robot would go on to the team
    // view.
    if (mDimmed) return GlobalFunction::popAlert("", getLanguageStr(kTopRobotTapped));
    if (record["status"].integer() < 0) {
        // Only the hub can reload the ladder; under another panel the cast gives null and the tap
        // does nothing. The unforced request leaves the hub's time limit in force.
        if (auto* hub = dynamic_cast<PanelCenterPVP*>(getPanelBase())) hub->selectList(false);
        return;
    }
    // Set before any pop-up opens. It is also set when a check below turns the player away, so a
    // filled $pvp_rival does not mean that a fight follows.
    $pvp_rival = rivalOf(record);
    const bool isFirst = GlobalFunction::checkIsFirstPVP();
    const int isEnemy = record["is_enemy"].integer();
    const std::string name = record["name"].text();
    if (isEnemy == 0 || isEnemy == 1) {
        // Energy equal to the cost of a fight is enough; only less than that leads to the offer to
        // buy.
        if (GlobalFunction::getFragmentPower().energy < tables().fragmentEnergy().perFight()) {
            return GlobalFunction::sevice_pvp_buy(getLanguageStr(kNoStamina));
        }
        // Checked after the energy, so a player short of both hears about energy first. A count
        // equal to avatar_len already counts as full.
        if ($userData_avatarNum() >= $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) {
            return GlobalFunction::popAvatarLen();
        }
        return showPopUp(GlobalConstUIName::CENTER_PVP_EMBATTLE, name);
    }
    // A first challenge skips the energy check and needs only room for heroes.
    if (isFirst) {
        if ($userData_avatarNum() >= $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) {
            return GlobalFunction::popAvatarLen();
        }
        return showPopUp(GlobalConstUIName::CENTER_PVP_EMBATTLE, name);
    }
    showPopUp(GlobalConstUIName::EQUIP_FUN_CHANGE_PVP);
}

void ItemPVPMsg::layoutWH() {
    setSize(590, 110);
}

void ItemPVPMsg::init(const Value& record) {
    // A clone, because "date" is added below. A record without an object in "data" gets an empty
    // one, which leaves cpb_id empty and the button disabled.
    const Value fields = record["data"].isObject() ? record["data"].clone() : Value::object();
    cpb_id = fields["cpb_id"].text();
    const double time = record["time"].number();
    // Fights from before reload_time cannot be replayed; one exactly at that time still can.
    mTooOld = time < $mConfig_simple["reload_time"].number();
    setName(concat("message", record["indexID_s"].integer()));

    const Ref<Image> bg = GlobalFunction::createImage(kMessageBg);
    add(bg, {})->setTouchable(false);
    fields.set("date", Tools::dateFormat(time, "YYYY-MM-DD"));
    const std::string text = GlobalLanguageStr::replaceStrObj(GlobalLanguageStr::replyTextOf(record["mtype"]),
                                                              GlobalLanguageStr::escaped(fields));
    auto words = GlobalTextStyle::getMessageText(text, kMessagePalette, kMessageLineMax, kMessageSize);
    // Long messages are held to the background's width less 50, so 540 on a background of 590;
    // shorter ones keep their own width.
    words->setWidth(std::min(words->width(), bg->width() - kMessageMargin));
    add(words, {20, 0})->centerY(bg->height() / 2);

    auto button = make<QOZ_Button>("", kReplayButton);
    button->setName("replay");
    button->setEnabled(!cpb_id.empty() && !mTooOld);
    add(button, {bg->width() - button->width() - 20, 0})->centerY(bg->height() / 2);
    button->onTap(this, &ItemPVPMsg::replay);
}

void ItemPVPMsg::replay() {
    const std::string hero = $mConfig_simple["show_id"][10].text();
    if (cpb_id.empty()) return GlobalFunction::popError(getLanguageStr(kNoPlayback), false, hero);
    if (mTooOld) return GlobalFunction::popError(getLanguageStr(kTooOld), false, hero);
    // The handler is static and needs nothing from this row, so the reply can be handled without
    // it.
    SendServiceAMFFun::send_user_get_combat_playback(Value::object({{"cpb_id", cpb_id}}), &ItemPVPMsg::reSend);
}

void ItemPVPMsg::reSend(const Value& reply) {
    $mEventDispatcher->dispatch(MainEvent::STAGE_GAME,
                                Value::object({{"fun", MainEvent::FIGHT_LOAD_PVP}, {"re", reply}}));
}
