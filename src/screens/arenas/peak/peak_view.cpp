/*
 * Turns the peak's tables and the server's entries into what its screens show: levels, names,
 * record rows and rows of hero cards. squadRow() builds each of its five slots through slotCard(),
 * and both judge an entry by holdsHero(), so card, number and leader's tag agree on whether a slot
 * is filled. Nothing is kept between calls: the configuration is looked up anew each time.
 */
#include "screens/arenas/peak/peak_view.h"

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/number_texts.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/module/avatar.h"
#include "game/ui/hero_card.h"
#include "net/server_clock.h"
#include "platform/scene/image.h"
#include "rules/peak.h"
#include "rules/player_record.h"

using namespace GlobalData;

namespace PeakView {

namespace {

constexpr MessageId kClosed{98053};
constexpr char kEmptySlot[] = "UI_bg_card_2_0002";
constexpr char kCardBack[] = "UI_bg_card_2_0006";
constexpr char kLeaderTag[] = "UI_tag_leader_0_0000";

Value robotEntry(std::string_view uid) {
    // Fields 1 and 2 of the uid, split at "_", pick the row of the robot table and then the entry
    // in that row's "robot".
    return $mConfig_pvp_robot[field(uid, "_", 1)]["robot"][field(uid, "_", 2)];
}

}  // namespace

Value config() {
    return $mConfig_simple["cross_pvp"];
}

Value recordRow(const Value& message, int index) {
    const Value match = message["data"];
    const bool robot = Rules::isRobotId(match["rival_uid"].text());
    // The raise is 0 for a player, so the sum below serves both: with "robot_lv" at 5, a level of
    // 40 shows as 45 for a robot and stays 40 for a player.
    const int raise = robot ? config()["robot_lv"].integer() : 0;
    return Value::object({{"lv", match["lv"].number() + raise},
                          {"name", match["uname"]},
                          {"rankChenge", match["rank"]},
                          {"sign", match["sign"]},
                          {"time", message["time"]},
                          {"cpb_ids", match["cpb_ids"]},
                          {"aid", match["aid"]},
                          {"morph", match["morph"]},
                          {"zone", match["zone"]},
                          {"teams_info", match["teams_info"]},
                          {"my_lv", match["my_lv"]},
                          {"indexID_s", index}});
}

bool refusedWhenClosed() {
    if (!Rules::PeakSchedule(tables()).isClosed(SendAndSelect::$systemTimer_nowSecond)) return false;
    GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(kClosed));
    return true;
}

int robotLevel(std::string_view uid) {
    // A robot's entry is [level, [hero, ...]]; the same raise is added here as in recordRow(), so
    // both show one level.
    return robotEntry(uid)[0].integer() + config()["robot_lv"].integer();
}

std::string robotHero(std::string_view uid) {
    return robotEntry(uid)[1][0].text();
}

std::string zoneName(const Value& zone) {
    return $mConfig_zones[zone.text()][0].text();
}

std::string numeral(int number) {
    return MainConfig::$isEnglish ? concat(number) : GlobalFunction::getNumber(number);
}

int hiddenSquads(int rank) {
    return Rules::hiddenSquads(config()["hide_team"], rank);
}

namespace {

/// Whether a slot's entry names a hero of the tables; one that a spoilt reply fills otherwise shows as empty.
bool holdsHero(const Value& entry) {
    // The array test comes first, so an entry of "" is turned down before an id is looked up.
    return entry.isArray() && PlayerRecord::heroIdOf(entry[0], *heroTables());
}

}  // namespace

Ref<DisplayObject> slotCard(const Value& entry, bool faceDown, double scale) {
    Ref<DisplayObject> card;
    // Tested before the entry, so a face-down squad doesn't give away its empty slots either.
    if (faceDown) {
        card = GlobalFunction::createImage(kCardBack);
        card->setName("back");
    } else if (holdsHero(entry)) {
        // The morph is the last element of an entry longer than its id, and the level counts only
        // from three elements on: [id] gives morph 0, [id, 2] morph 2 without a level, and [id,
        // 60, 2] level 60 and morph 2.
        const Value last = entry[entry.size() - 1];
        const Value record = Value::object({{"morph", entry.size() > 1 ? last : Value(0)}});
        if (entry.size() > 2) record.set("lv", entry[1]);
        card = getAvatarRes(Avatar(entry[0].text(), record));
        card->setName(entry[0].text());
    } else {
        card = GlobalFunction::createImage(kEmptySlot);
        card->setName("empty");
    }
    card->setTouchable(false);
    card->setScale(scale);
    return card;
}

Ref<Container> squadRow(const Value& heroes, bool faceDown, double scale, double gap, SquadLook look) {
    constexpr int kSlots = 5;
    Ref<Container> row = make<Container>();
    row->setTouchable(false);
    for (int slot = 0; slot < kSlots; ++slot) {
        // The gap comes on top of the scaled card: were the side 100, a scale of 0.5 and a gap of
        // 10 would put the slots at 0, 60, 120, 180 and 240.
        const Point at{slot * (HeroCard::RES_SIDE * scale + gap), 0};
        Ref<Container> place = row->add<Container>();
        place->setName(concat("slot", slot));
        place->setPosition(at);
        place->addChild(slotCard(heroes[slot], faceDown, scale));
        // Only a slot without a hero is numbered, counting from 1, so "slot0" shows 1.
        if (look.numbered && !faceDown && !holdsHero(heroes[slot])) {
            const double side = HeroCard::RES_SIDE * scale;
            Ref<TextField> number = GlobalTextStyle::getTextField(concat(slot + 1), 40 * scale, 0xFFFFFF,
                                                                  HAlign::center, side, side, "Font_numAndtag_1");
            number->setTouchable(false);
            place->addChild(number);
        }
        // The tag goes into the row, not into "slot0", at that slot's position.
        if (look.leaderTag && slot == 0 && !faceDown && holdsHero(heroes[0])) {
            Ref<Image> tag = GlobalFunction::createImage(kLeaderTag);
            tag->setScale(scale);
            row->add(tag, at);
        }
    }
    return row;
}

}  // namespace PeakView
