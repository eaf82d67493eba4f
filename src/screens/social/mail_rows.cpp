// The mail box's rows: a letter, a friend to write to, the game's own sender among them, and a gift mail to claim.

#include <algorithm>

#include "core/sort.h"
#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/arena.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/friends.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/teams.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ports/hub.h"
#include "game/ports/top_bar.h"
#include "game/ui/panel_function_open_info.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/html_text.h"
#include "net/operations.h"
#include "rules/heroes/avatar_data.h"
#include "rules/heroes/hero_tables.h"
#include "rules/names.h"
#include "rules/player_record.h"
#include "rules/tables.h"
#include "screens/social/mail_rows.h"
#include "screens/social/social_panels.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Draws the rows of the mail box and carries out what their buttons do. One row class serves
// letters, friends and gifts: the item's "index" sends a gift to its own layout, while the rest go
// through the friend row it extends, with avatar and text overridden. Claiming runs from the room
// checks through a snapshot of the player to the request. The reply then marks the gift, updates
// the player record and top bar, shows the cards, and sends the event on which the mail box
// redraws itself.
constexpr MessageId kRead{20145};
constexpr MessageId kWrite{20171};
constexpr MessageId kClaim{20173};
constexpr MessageId kClaimed{20377};
constexpr MessageId kGameMaster{20172};
constexpr MessageId kAskMe{20169};
constexpr MessageId kYouGet{90062};
constexpr MessageId kGiftTitle{90131};
constexpr MessageId kLevelReached{97607};
constexpr MessageId kEnergy{20137};
constexpr MessageId kLeadership{97623};

// The uid that marks the game's own sender. Rows recognise it by this value alone, and a letter
// written to it goes out with it as the receiver.
constexpr char kSystemUid[] = "sys";
constexpr int kSystemHeroLevel = 99;
constexpr int kSystemHeroStars = 10;
// The level shown for the sender as a player, apart from the level 99 of the hero it wears.
constexpr int kSystemSenderLevel = 50;
/// The arena titles: the game's own sender wears the highest.
constexpr int kSystemTier = 1;
// Tiers count from 1 and the pictures from 0, so this one shows "UI_pvp_icon_0_0006".
constexpr int kUnrankedTier = 7;

constexpr std::size_t kLongestGiftText = 42;
constexpr Color kNameColour = 0x111111;
constexpr Color kSystemColour = 0x003300;
constexpr Palette kGiftPalette{0x171717, 0x171717, 0x171717, 0x171717};

std::string systemHeroId() {
    return $mConfig_client["sys_aid"].text();
}

// The name is built from the configured hero's name. If the tables do not know that hero, the text
// is filled with an empty name instead of failing.
std::string systemName() {
    const AvatarData* hero = heroTables()->avatars().getData(systemHeroId());
    return getLanguageStr(kGameMaster, hero ? hero->name : std::string());
}

Value systemHero() {
    return Value::object(
        {{"aid", systemHeroId()}, {"id", systemHeroId()}, {"lv", kSystemHeroLevel}, {"slv", kSystemHeroStars}});
}

}  // namespace

// The record carries no "index", so a row takes it for a friend to write to, not for a letter or a
// gift.
Value MailRows::systemSender() {
    return Value::object({{"uid", kSystemUid},
                          {"name", systemName()},
                          {"vip_lv", geVipMaxLv()},
                          {"lv", kSystemSenderLevel},
                          {"avatar", systemHero()}});
}

namespace {

// Also true of a letter whose sender has this uid, so such a letter gets the sender's name, colour
// and hero as well.
bool isSystem(const Value& record) {
    return record["uid"].text() == kSystemUid;
}

/// A text of at most the length given, then a mark that it goes on: English writes three dots.
std::string shortened(const std::string& text) {
    if (textLength(text) <= kLongestGiftText) return text;
    // The cut counts UTF-16 units and the dots come on top: the result is 42 units plus 3 in
    // English, 45 in all, or 47 otherwise.
    return fromUtf16(toUtf16(text).substr(0, kLongestGiftText)) + (MainConfig::$isEnglish ? "..." : ".....");
}

/// The headline of a gift, then what it holds; every soul of a kind is an entry of its own.
std::string giftText(const Value& gift) {
    // The data is escaped before it goes into the headline, because the finished text is laid out
    // by an HTML text field.
    std::string text = GlobalLanguageStr::getReplyStr(gift["info_type"], GlobalLanguageStr::escaped(gift["info_data"]));
    for (const auto& [kind, amount] : gift["gift_dict"].members()) {
        const auto addEntry = [&text, &kind](const Value& value) {
            // In English each reward is a sentence of its own, after the headline's.
            text +=
                concat(MainConfig::$isEnglish ? ". " : ",", getLanguageStr(kYouGet, getAwardByType(kind, value).msg));
        };
        // Souls come as an object of id and count, so {"12": 3, "15": 1} gives two entries, each
        // worded from a one-member object. Other kinds hand over their whole value as one entry.
        if (kind == "avatar_soul" || kind == "equip_soul") {
            for (const auto& [id, count] : amount.members()) addEntry(Value::object({{id, count}}));
        } else {
            addEntry(amount);
        }
    }
    return text;
}

/// The level-up card, before the rewards, when the gift raised the level. What it compares is read before the level
/// changes, however many levels the gift gave.
struct BeforeClaim {
    int level = 0;
    int energy = 0;
    int leadership = 0;
    Value award;
};

}  // namespace

// Lets the snapshot travel with the claim request as kept data. The specialisation has to come
// before its use in claim() and cannot stand inside the unnamed namespace, which is why that
// namespace is closed and opened again around it.
template <>
struct Halves::KeepsData<BeforeClaim> : std::true_type {};

namespace {

void showClaimed(const BeforeClaim& before) {
    // Holds its own copy of the award, since the level-up card receives this as a callback and may
    // run it after showClaimed has returned.
    const auto rewards = [award = before.award] {
        showReward2(Value::object({{"info", getLanguageStr(kGiftTitle)}}), award);
    };
    const int level = $userData()[PlayerRecord::lv].integer();
    // The level now in the record is compared with the snapshot, so this works only after the
    // reply has been stored. Going from 12 to 14 shows one card for level 14, with the old and new
    // energy and leadership.
    if (level == before.level) return rewards();
    const auto line = [](MessageId label, int was, int now) {
        return LevelUpLine{Tools::formatLineX(getLanguageStr(label)), concat(was), concat(now)};
    };
    popFunctionOpenAlert(
        getLanguageStr(kLevelReached, level),
        {line(kEnergy, before.energy, getEnergy().energy), line(kLeadership, before.leadership, getLeaderShip())},
        rewards);
}

void storeClaim(const Value& reply, const BeforeClaim& before) {
    SoundManager::getOnlyExample().playSound("sound03");
    // Only what the reply holds changes the record.
    const Value data = reply["data"];
    update_UserData(data);
    // A gift also adds to counts that other replies never carry, such as a guild's currency, and reports their totals.
    for (const PlayerRecord::Field& field : PlayerRecord::fields()) {
        // A field is written here only if the general update does not merge it, it is granted as a
        // count, and the reply carries it. Without the last test an absent field would overwrite
        // the stored one with nothing.
        if (field.merged || field.grant != PlayerRecord::Grant::count || !data.has(field.key)) continue;
        GlobalFunction::storeField(field.key, data[field.key]);
    }
    // One that the reply names otherwise than the record.
    GlobalFunction::storeField(PlayerRecord::energy_extra, data["attr_energy_extra"]);
    // Energy is passed on from the reply. The other three calls are given nothing, so the record
    // has to be written before them.
    topBar().updateEn(data["energy"]);
    topBar().updateExp();
    topBar().updateCoin();
    topBar().updateGold();
    showClaimed(before);
    SendServiceAMFFun::send_user_read_msg({});
    // The mail box answers this by running addList, which moves the claimed gift below the waiting
    // ones and works out the gift dot again.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_MAIL_TAG);
}

/// A letter, a friend to write to or a gift mail, by its "index".
class ItemSocialMail : public ItemSocialFriend {
protected:
    void init(const Value& item) override {
        // A gift skips the friend row's init altogether, so initGift has to set the rulers and the
        // info box that addDate and addButton rely on.
        if (item["index"].integer() == MailRows::kGiftRow) return initGift(item);
        ItemSocialFriend::init(item);
    }

    void layoutWH() override { setSize($mStageWidth - 50, ITEM_PVE_FRIEND_HEIGHT); }

    void setAvatarUI() override {
        // The hero is put in before the test below, so the game's sender takes the ordinary avatar
        // path. A record whose avatar is not an object, as can happen with a letter from someone
        // outside the friend list, gets a plain card picture.
        if (isSystem(data())) data().set("avatar", systemHero());
        if (data()["avatar"].isObject()) return ItemSocialFriend::setAvatarUI();
        add(createImage("UI_bg_card_2_0003"), {12, 10})->setName("hero");
    }

    void setUI() override {
        const Value& record = data();
        const bool fromSystem = isSystem(record);
        const std::string name = fromSystem ? systemName() : Rules::shownName(record["name"].text());
        mBox_info->add(
            GlobalTextStyle::getTextField(name, 20, fromSystem ? kSystemColour : kNameColour, HAlign::left, 250, 32),
            {122, 18});
        // A letter ends here with its date and a read button. The identity line and the status
        // text are for friends only, so date and status can share the same place.
        if (record["index"].integer() == MailRows::kLetterRow) {
            addDate(record["time"]);
            return addButton(kRead, "btn_name_read", [this] { read(); });
        }
        if (fromSystem) {
            // Written before addIdentityLine, which reads the VIP level and the level back from
            // the row's record.
            data().set("vip_lv", geVipMaxLv());
            data().set("lv", kSystemSenderLevel);
        }
        addIdentityLine(fromSystem);
        // The mail box tells only who is about, not who has long been away.
        const std::string status = fromSystem ? getLanguageStr(kAskMe) : activityText(false);
        if (!status.empty()) {
            mBox_info->add(GlobalTextStyle::getTextField(status, 18, kSystemColour, HAlign::left, 200, 28),
                           {122, mBottom_ruler - 30});
        }
        addButton(kWrite, "btn_name_write", [this] { write(); });
    }

    // Buttons here act through the callbacks given to addButton, so the friend row's handling by
    // button name is switched off.
    void onTRIGGERED_btns(std::string_view) override {}

private:
    void initGift(const Value& gift) {
        setName(concat("gift", gift["id"].text()));
        auto* card = add(getUI_BG_9SLICE_0(), {10, 0});
        card->setSize($mStageWidth - 70, ITEM_PVE_FRIEND_HEIGHT - 20);
        auto* text = add(make<QOZ_HtmlText>($mStageWidth - 230, 60, 18, 0x171717), {30, 12});
        text->format(shortened(giftText(gift)), kGiftPalette, 21);
        text->setName("giftText");
        // Both rulers follow the card's edges and must be set before the date and the button are
        // placed. On a stage 800 wide the card runs from 10 to 740, the right ruler is 740, and
        // the button spans 622 to 722.
        mBottom_ruler = ITEM_PVE_FRIEND_HEIGHT - 20;
        mRight_ruler = $mStageWidth - 60;
        mBox_info = add<Container>();
        addDate(gift["time"]);
        // Only status 0 offers the button. Any other value shows the claimed text, which leaves
        // nothing to tap a second time.
        if (gift["status"].integer() == 0) return addButton(kClaim, "btn_name_claim", [this] { claim(); });
        auto* claimed =
            add(GlobalTextStyle::getTextField(getLanguageStr(kClaimed), 20, 0x003300, HAlign::center, 110, 30), {});
        claimed->setPosition(mRight_ruler - 130, (mBottom_ruler - 30) / 2);
    }

    void addIdentityLine(bool fromSystem) {
        const Value& record = data();
        double x = 122;
        // The level and the arena title move right when a badge is shown. With a badge 40 wide,
        // the level starts at 122 + 48 = 170 and the title at 260; without one they start at 122
        // and 212.
        if (checkIOSvip() && !MainConfig::$isEA) {
            const Ref<Image> badge = getVipImg(record[PlayerRecord::vip_lv].integer(), record["uid"].text());
            mBox_info->add(badge, {})->centerAt({x + badge->width() / 2, 62});
            x += badge->width() + 8;
        }
        mBox_info->add(GlobalTextStyle::getTextField(getLanguageStr(MessageId{20004}, record[PlayerRecord::lv]), 20,
                                                     0x171717, HAlign::left, 90, 28),
                       {x, 48});
        // A missing rank is told apart from a rank of zero, so a player without one gets the
        // unranked title and no lookup is made.
        const Value rank = record[PlayerRecord::current_rank];
        const int tier = fromSystem      ? kSystemTier
                         : rank.exists() ? check_pvp_list_title(rank.integer())
                                         : kUnrankedTier;
        const Ref<Image> title = createImage(concat("UI_pvp_icon_0_000", tier - 1));
        title->setScale(0.25);
        mBox_info->add(title, {x + 90, 42});
    }

    void addDate(const Value& time) {
        // Seconds are turned into the milliseconds that the date format works with.
        mBox_info->add(GlobalTextStyle::getTextField(Tools::dateFormat(Rules::secondsOf(time) * 1000), 16, 0x444444,
                                                     HAlign::left, 220, 24),
                       {122, mBottom_ruler - 30});
    }

    void addButton(MessageId label, std::string_view name, std::function<void()> action) {
        auto* button = add<QOZ_Scale9Button>(getLanguageStr(label), 100, 45);
        button->setName(std::string(name));
        button->setPosition(mRight_ruler - 118, (mBottom_ruler - 45) / 2);
        button->onTap(this, std::move(action));
    }

    void read() {
        const Value& letter = data();
        SendServiceAMFFun::send_user_read_msg({});
        // "num" is the letter's place in the server's list, noted before the rows were sorted. The
        // letter window sends it back to delete the letter, so it must not be the row's place on
        // screen.
        setMail("type_mail_get", Value::object({{"name", letter["name"]},
                                                {"uid", letter["uid"]},
                                                {"content", letter["content"]},
                                                {"num", letter["indexID_s"]}}));
    }

    void write() { setMail("type_mail_send", Value::object({{"name", data()["name"]}, {"uid", data()["uid"]}})); }

    void claim() {
        const Value gift = data();
        const Value award = gift["gift_dict"];
        const int equipCap = $mConfig_simple["equip_config"][0].integer();
        // Both room checks come before the request, so a refusal leaves the gift unclaimed and its
        // button in place. The limit itself counts as full: with a cap of 100, owning 100 refuses
        // and 99 goes on.
        if (award.has("equip") && $userData()[PlayerRecord::my_equips].size() >= equipCap) return popEquipFull();
        if (award.has("avatar") &&
            $userData_avatarNum() >= $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) {
            return popAvatarLen();
        }
        // Read before sending, because the reply overwrites these values in the player record and
        // the level-up card needs the old ones.
        const BeforeClaim before{.level = $userData()[PlayerRecord::lv].integer(),
                                 .energy = getEnergy().energy,
                                 .leadership = getLeaderShip(),
                                 .award = award};
        SendServiceAMFFun::send_user_get_gift_msg(
            Value::object({{"gk", gift["id"]}}),
            RecordHalf::keeping(
                [](const Value& reply, const Value& shownGift, const BeforeClaim& was) {
                    // Marked before storeClaim, whose closing event has the lists rebuilt from
                    // each gift's status. The handler works on the kept gift and snapshot and does
                    // not touch the row.
                    shownGift.set("status", 1);
                    storeClaim(reply, was);
                },
                gift, before));
    }
};

}  // namespace

RowFactory MailRows::rows() {
    return rowsOf<ItemSocialMail>();
}
