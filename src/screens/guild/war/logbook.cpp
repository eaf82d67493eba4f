// The guild war's logbook: the guild's rounds with their opponents and outcomes, the duels of a round, and the replay
// of a duel, after which the guild screen comes back on its war tab with the logbook fetched anew.

#include "core/sort.h"
#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/message_id.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/lists.h"
#include "net/operations.h"
#include "screens/guild/guild_record.h"
#include "screens/guild/war/war_view.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Presents the guild's war rounds and leads from a round to its duels and on to a replay.
// PanelLookLogbuch merges fought rounds and pairings still to come into one list sorted by round.
// A row works out on which side of `vs` the own guild stands and writes that into its `type`. The
// row then travels to PanelGVGScore, which copies `type` into the duels so that they are laid out
// the same way round. sides() depends on `type`, so it must be set before any names are taken
// apart.
constexpr MessageId kTitle{97774}, kNotSignedUp{97872}, kNotBegun{97871}, kNoWarZone{97870}, kDivision{97799};
constexpr MessageId kWon{97800}, kRound{97802}, kSide{97958}, kVersus{97660}, kUnfought{97963}, kBye{97873};
constexpr MessageId kNeitherFought{97965}, kLook{97874}, kNoDuels{97875}, kScoreTitle{97876}, kFighters{97877};
constexpr MessageId kLevel{97901}, kNoRound{98166};

constexpr Size kRow{580, 196};
constexpr double kByeHeight = 150;
constexpr Size kDuel{580, 120};
// Centres of the two sides, both 170 from the middle of a row: 290 less 170 is 120, and 290 plus
// 170 is 460.
constexpr double kLeftX = 120, kRightX = 460;
/// Names stay clear of the middle, where the button stands.
constexpr double kNameWidth = 200;
constexpr Color kInk = 0xFFF0D0, kRed = 0xFF4040, kDarkRed = 0xB02020, kGold = 0xFFCC66;

/// The own guild's name, as the guild screen last showed it.
std::string ownName() {
    return $userGuild["GuildList"]["data"]["association_info"]["name"].text();
}

/// The two names of `vs`, the own guild's first.
std::pair<std::string, std::string> sides(const Value& row) {
    // With `vs` as "A|B", a `type` of "left" gives A then B; any other `type` gives B then A.
    // Without a bar the whole text is the first name and the second is empty.
    const std::string vs = row["vs"].text();
    const std::size_t bar = vs.find('|');
    const std::string first = vs.substr(0, bar);
    const std::string second = bar == std::string::npos ? "" : vs.substr(bar + 1);
    if (row["type"].text() == "left") return {first, second};
    return {second, first};
}

// Says "left" when the first name in `vs` is the own guild's. Whatever does not match counts as
// "right", so the result is only as good as the name that ownName finds in `$userGuild`.
std::string sideRule(const Value& row) {
    const std::string vs = row["vs"].text();
    return vs.substr(0, vs.find('|')) == ownName() ? "left" : "right";
}

// Places the object by its present width, so text and size must be final before the call: a width
// of 80 centred on 290 starts at 250.
void centred(Container& on, Ref<DisplayObject> object, double centreX, double y) {
    object->setX(centreX - object->width() / 2);
    object->setY(y);
    on.addChild(object);
}

Ref<DisplayObject> logo(const Value& icon) {
    Ref<Image> image = createImage(Guild::iconTexture(icon));
    image->setTouchable(false);
    return image;
}

Ref<DisplayObject> versus() {
    return GuildWar::line(getLanguageStr(kVersus), 80, 30, 0xFF9933, 40);
}

class ItemLookLogbuch : public ItemBase {
protected:
    void init(const Value& row) override;
    void layoutWH() override { setSize(kRow.width, mHeight); }

private:
    void onClick_Look();

    // Kept for the tap, so that the score pop-up gets the round together with the `type` set in
    // init.
    Value mRow;
    double mHeight = kRow.height;
};

void ItemLookLogbuch::init(const Value& row) {
    // Must come before sides(), which reads `type`. The write goes through a const reference into
    // the row's own data, which is why update() hands over rows that it has copied or built
    // itself.
    row.set("type", sideRule(row));
    mRow = row;
    const int round = row["lun"].integer();
    setName(concat("round_", round));
    const auto [own, other] = sides(row);
    const std::string ownZone = GuildWar::zoneName($userData()["zone"]);
    const std::string otherZone = GuildWar::zoneName(row["zone"]);
    // An opponent's icon of -1 means a round without an opponent, but only once it has a result; a
    // `win` of -1 keeps it among the rounds still to come.
    const bool bye = row["other_icon"].looseEquals(-1) && !row["win"].looseEquals(-1);
    // A bye shows one guild only and needs less room. The height is settled before the background
    // is made and is what layoutWH reports.
    mHeight = bye ? kByeHeight : kRow.height;
    add(createScale9Image("UI_guildWar_row_0_0000", kRow.width, mHeight, {20, 20, 40, 20}), {})->setTouchable(false);
    add(GuildWar::line(getLanguageStr(kRound, GuildWar::numeral(round)), kRow.width, 22, bye ? kDarkRed : kRed),
        {0, 4});

    // A round still to come shows both guilds and a notice. It returns before the marks and the
    // button, as there is no outcome and there are no duels to look at.
    if (row["win"].looseEquals(-1)) {
        centred(*this, GuildWar::line(getLanguageStr(kSide, own, ownZone), 260, 18, kInk), kLeftX, 36);
        centred(*this, GuildWar::line(getLanguageStr(kSide, other, otherZone), 260, 18, kInk), kRightX, 36);
        centred(*this, logo(row["icon"]), kLeftX, 66);
        centred(*this, logo(row["other_icon"]), kRightX, 66);
        centred(*this, versus(), kRow.width / 2, 84);
        auto notice = GuildWar::line(getLanguageStr(kUnfought), 300, 20, kRed);
        notice->setName("notice");
        centred(*this, notice, kRow.width / 2, 158);
        return;
    }
    // Only the own guild is shown, with its mark and the notice; there is no button, since nobody
    // was fought.
    if (bye) {
        centred(*this, logo(row["icon"]), kLeftX, 38);
        auto name = GuildWar::line(concat(own, "(", ownZone, ")"), 300, 20, kInk);
        name->setHAlign(HAlign::left);
        add(name, {kLeftX + 60, 50});
        add(GuildWar::mark(row["win"].looseEquals(1)), {kRow.width - 90, 40});
        auto notice = GuildWar::line(getLanguageStr(kBye), 300, 20, kRed);
        notice->setName("notice");
        centred(*this, notice, kRow.width / 2, 118);
        return;
    }
    centred(*this, logo(row["icon"]), kLeftX, 34);
    centred(*this, logo(row["other_icon"]), kRightX, 34);
    // The marks stand outside the logos, clear of the middle.
    add(GuildWar::mark(row["win"].looseEquals(1)), {kLeftX - 110, 44});
    // `win` counts by own and other guild: 1 marks the left side, 2 the right. A value of 3
    // matches neither, and the branch below then puts a notice where the button would stand.
    add(GuildWar::mark(row["win"].looseEquals(2)), {kRightX + 46, 44});
    centred(*this, GuildWar::line(own, kNameWidth, 19, kInk), kLeftX, 126);
    centred(*this, GuildWar::line(concat("(", ownZone, ")"), kNameWidth, 16, kGold, 24), kLeftX, 154);
    centred(*this, GuildWar::line(other, kNameWidth, 19, kInk), kRightX, 126);
    centred(*this, GuildWar::line(concat("(", otherZone, ")"), kNameWidth, 16, kGold, 24), kRightX, 154);
    centred(*this, versus(), kRow.width / 2, 36);
    if (row["win"].looseEquals(3)) {
        auto notice = GuildWar::line(getLanguageStr(kNeitherFought), 240, 18, kRed);
        notice->setName("notice");
        centred(*this, notice, kRow.width / 2, 92);
        return;
    }
    auto look = make<QOZ_Scale9Button>(getLanguageStr(kLook), 120, 54, QOZ_Scale9Button::BUTTON_GUILDFIGHT0);
    look->setName("look");
    add(look, {(kRow.width - 120) / 2, 86})->onTap(this, &ItemLookLogbuch::onClick_Look);
}

void ItemLookLogbuch::onClick_Look() {
    // A round without duels gets a message here, so the score pop-up is not opened with an empty
    // list.
    if (mRow["list"].size() == 0) return popAlert("", getLanguageStr(kNoDuels));
    showPopUp(PANEL_GVG_SCORE, mRow);
}

class PanelLookLogbuch : public PanelBase {
public:
    explicit PanelLookLogbuch(Value reply) : mData(reply["data"]) {}
    void update() override;

private:
    void initializeHandler() override;
    void onRe();

    Value mData;
};

void PanelLookLogbuch::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle),
                  {.height = static_cast<double>($center_height_curr), .width = 640, .guild = true});
    onRe();
}

// The three early returns replace the whole content with one line: a status of -1, a status of -2,
// and a war zone that is missing or 0. The header and the list come only after these have been
// passed.
void PanelLookLogbuch::onRe() {
    const Value status = mData["status"];
    if (status.looseEquals(-1)) return setTips(getLanguageStr(kNotSignedUp));
    if (status.looseEquals(-2)) return setTips(getLanguageStr(kNotBegun));
    if (mData["war_zone"].numberOr(0) == 0) return setTips(getLanguageStr(kNoWarZone));
    // The strip behind the header depends on fought rounds. With only pairings to come, the
    // header's texts stand without it.
    if (mData["result"]["fight"].size() > 0) {
        add(createScale9Image("UI_guildWar_head_0000", 600, 50, {30, 20, 60, 20}), {20, 80})->setTouchable(false);
    }
    const int division = GuildWar::divisionOf(mData["war_zone"]);
    auto header =
        GuildWar::line(getLanguageStr(kDivision, GuildWar::numeral(division), mData["war_zone"]), 330, 20, kGold);
    header->setName("division");
    add(header, {30, 90});
    // A reply without a score shows 0 and not an empty place in the text.
    auto won = GuildWar::line(getLanguageStr(kWon, mData["result"]["score"].orElse(Value(0))), 240, 20, kInk);
    won->setName("won");
    add(won, {370, 90});
    update();
}

// Rebuilds the list alone from `mData`; the header stays. The old list is discarded first, so a
// second call does not lay one list over another.
void PanelLookLogbuch::update() {
    discard(mList);
    std::vector<Value> rows;
    // The rows get fields of their own, `lun` here and `type` later in the row's init. Working on
    // copies keeps both out of the reply held in `mData`.
    for (const Value& fight : mData["result"]["fight"].clone().elements()) {
        Value row = fight.shallowCopy();
        row.set("lun", fight["cycle_num"]);
        rows.push_back(row);
    }
    for (const Value& pairing : mData["no_pk_association"].elements()) {
        // Builds a row with the same fields as a fought round, so one row class can show both. The
        // own icon comes from the reply as a whole, and the -1 leads init to the branch for rounds
        // still to come.
        rows.push_back(Value::object({{"icon", mData["myicon"]},
                                      {"other_icon", pairing["icon"]},
                                      {"zone", pairing["zone"]},
                                      {"vs", pairing["vs"]},
                                      {"cycle_num", pairing["cycle_num"]},
                                      {"lun", pairing["cycle_num"]},
                                      {"win", -1}}));
    }
    using enum SortOrder;
    // Both kinds of row carry `lun`, so fought rounds and pairings fall into one ascending order
    // of rounds.
    sortOn(rows, {{"lun", SortAs::number, ascending}});
    mList =
        add(::makeList({kRow.width + 10, _height - 160}, ListLayout::vertical(8)), {(_width - kRow.width) / 2, 140});
    mList->setName("logbook");
    mList->setItems(std::move(rows), rowsOf<ItemLookLogbuch>());
}

// The scores of a round.

class ItemGVGScore : public ItemBase {
protected:
    void init(const Value& duel) override;
    void layoutWH() override { setSize(kDuel.width, kDuel.height); }

private:
    void onClick_LOOK();
    void reSend(const Value& reply);

    // Kept for the replay button, which needs its `fight_id`.
    Value mDuel;
};

void ItemGVGScore::init(const Value& duel) {
    mDuel = duel;
    setName("duel");
    add(createScale9Image("UI_guildWar_row_0_0000", kDuel.width, kDuel.height, {20, 20, 40, 20}), {})
        ->setTouchable(false);
    // The duel itself does not say which side is the own guild's; `type` comes from the round
    // through addList. With "left", `user_a` stands on the left, otherwise the two change places.
    const bool left = duel["type"].text() == "left";
    const Value shownLeft = left ? duel["user_a"] : duel["user_b"];
    const Value shownRight = left ? duel["user_b"] : duel["user_a"];
    const auto player = [this](const Value& user, double centreX, const char* name) {
        auto shown = GuildWar::line(concat(user["name"].text(), getLanguageStr(kLevel, user["lv"])), 230, 19, kInk);
        shown->setName(name);
        centred(*this, shown, centreX, 20);
    };
    player(shownLeft, kLeftX, "left_player");
    player(shownRight, kRightX, "right_player");
    add(GuildWar::mark(duel["sign"].looseEquals(1)), {kLeftX - 32, 52});
    add(GuildWar::mark(duel["sign"].looseEquals(2)), {kRightX - 32, 52});
    centred(*this, versus(), kDuel.width / 2, 8);
    auto look = make<QOZ_Scale9Button>(getLanguageStr(kLook), 120, 50, QOZ_Scale9Button::BUTTON_GUILDFIGHT0);
    look->setName("replay");
    add(look, {(kDuel.width - 120) / 2, 58})->onTap(this, &ItemGVGScore::onClick_LOOK);
}

void ItemGVGScore::onClick_LOOK() {
    // Nothing is stored from this reply; it goes straight to reSend, which hands it to the fight.
    SendServiceAMFFun::send_user_get_combat_playback(Value::object({{"cpb_id", mDuel["fight_id"]}}), {},
                                                     drawOn(this, &ItemGVGScore::reSend));
}

void ItemGVGScore::reSend(const Value& reply) {
    // Set before the dispatch, so that a listener to the event already finds the flag. The whole
    // reply goes along as `re`, for the fight to be loaded from.
    $userGuild.set("guildFight_gameStart", true);
    $mEventDispatcher->dispatch(MainEvent::STAGE_GAME,
                                Value::object({{"fun", MainEvent::FIGHT_LOAD_GUILD}, {"re", reply}}));
}

class PanelGVGScore : public PanelBase {
public:
    explicit PanelGVGScore(Value row) : mRow(std::move(row)) {}

private:
    void initializeHandler() override;
    void setUI();
    void addList();

    // The round as its row in the logbook left it, with `type` already set. It may be no object at
    // all when the pop-up is opened without a round.
    Value mRow;
};

void PanelGVGScore::initializeHandler() {
    const bool chosen = mRow.isObject();
    setPopPanelBg(
        chosen ? getLanguageStr(kScoreTitle, GuildWar::numeral(mRow["lun"].integer())) : getLanguageStr(kTitle),
        {.height = static_cast<double>($center_height_curr), .width = 640, .guild = true});
    // Opened without a round of the reports, it has no sides or duels to show.
    if (!chosen) return setTips(getLanguageStr(kNoRound));
    setUI();
    addList();
}

void PanelGVGScore::setUI() {
    const auto [own, other] = sides(mRow);
    // Draws one guild around `x`; the name and the number of fighters sit 20 further right than
    // the logo. A missing number is shown as 0.
    const auto side = [this](const Value& icon, const std::string& name, const Value& count, bool won, double x) {
        centred(*this, logo(icon), x, 84);
        centred(*this, GuildWar::line(name, 240, 19, kInk), x + 20, 170);
        centred(*this, GuildWar::line(getLanguageStr(kFighters, count.numberOr(0)), 200, 17, kGold, 26), x + 20, 198);
        add(GuildWar::mark(won), {x + 40, 96});
    };
    // The panel is 640 wide against a row's 580, so the centres move by 30 to 150 and 490, again
    // 170 from the middle at 320. The own guild comes first, as sides() returns it.
    side(mRow["icon"], own, mRow["team1_num"], mRow["win"].looseEquals(1), kLeftX + 30);
    side(mRow["other_icon"], other, mRow["team2_num"], mRow["win"].looseEquals(2), kRightX + 30);
    centred(*this, versus(), _width / 2, 110);
}

void PanelGVGScore::addList() {
    std::vector<Value> duels;
    for (const Value& duel : mRow["list"].elements()) {
        // The copy keeps `type` out of the round's own duels. Without this field ItemGVGScore
        // would treat every duel as "right" and could show the players on the wrong sides.
        Value copy = duel.shallowCopy();
        copy.set("type", mRow["type"]);
        duels.push_back(copy);
    }
    // The guilds' part takes the top 236; at 260 less than the panel's height the list leaves 24
    // below.
    mList =
        add(::makeList({kDuel.width + 10, _height - 260}, ListLayout::vertical(6)), {(_width - kDuel.width) / 2, 236});
    mList->setName("duels");
    mList->setItems(std::move(duels), rowsOf<ItemGVGScore>());
}

// The logbook opens with the whole reply, the score pop-up with one row of the logbook, as
// onClick_Look passes it.
const ScreenTable kScreens{Screen::popUp<PanelLookLogbuch, Value>(PANEL_LOOK_LOGBUCH),
                           Screen::popUp<PanelGVGScore, Value>(PANEL_GVG_SCORE)};

}  // namespace
