// The guild war's divisions: where the guild stands, the ranking of its war zone, and the season's prizes of every
// division by place.

#include "core/numbers.h"
#include "core/sort.h"
#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/message_id.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/lists.h"
#include "rules/player_record.h"
#include "screens/guild/guild_record.h"
#include "screens/guild/war/war_view.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kRankTitle{97736}, kNoRanking{97865}, kNotSignedUp{97950}, kCannot{97951}, kInRookies{97974};
constexpr MessageId kInDivision{97868}, kZones{97946}, kSeventhZones{97947}, kRookieZones{97948}, kLook{70003};
constexpr MessageId kOwnPlace{97949}, kEmptyZone{97867}, kPlace{97910}, kGuildOfServer{97955}, kScore{97956};
constexpr MessageId kPower{97957};
constexpr MessageId kPrizesTitle{97764}, kOwnDivision{97986}, kOwnDivisionAndZone{97943}, kDivisionRow{97945};
constexpr MessageId kSeePrizes{97944}, kTakingPart{97969};

// The three tables from here on are read at division - 1, so each needs one entry per division, in
// division order, and as many as kDivisions. Division 3 takes the name 97767, the row title 97501
// and the emblem UI_pvp_icon_0_0001. The row titles' ids do not rise in step with the divisions,
// so they cannot be computed from the number.
constexpr int kDivisionNames[] = {97765, 97766, 97767, 97768, 97769, 97770, 97771, 97772};
constexpr int kRowTitles[] = {97500, 97499, 97501, 97502, 97503, 97504, 97505, 97498};
constexpr const char* kEmblems[] = {"UI_pvp_icon_0_0000", "UI_pvp_chaofan_0_0000", "UI_pvp_icon_0_0001",
                                    "UI_pvp_icon_0_0002", "UI_pvp_icon_0_0003",    "UI_pvp_icon_0_0004",
                                    "UI_pvp_icon_0_0005", "UI_pvp_icon_0_0006"};
// The rookies are the last division, so two of these share the value 8. One picks out a special
// case, the other bounds the loops and the table look-ups.
constexpr int kSeventh = 7, kRookies = 8, kDivisions = 8;

constexpr Size kRow{580, 120};
/// The column of a guild's place, left of its logo, and its medal's size there.
constexpr double kPlaceWidth = 102;
constexpr double kMedalScale = 0.6;
constexpr Size kPrizeRow{580, 110};
// Where a list starts below a header. Without a header it moves up by kHeaderHeight, from 150 to
// 90.
constexpr double kListTop = 150;
constexpr double kHeaderHeight = 60;
constexpr double kAwardStep = 80;
constexpr double kPartialScale = 0.8;
constexpr Color kInk = 0xFFF0D0, kGold = 0xFFCC66;

// A war zone may belong to no division, so the number is checked before it indexes the table: 0 or
// 9 gives an empty name.
std::string divisionName(int division) {
    return division >= 1 && division <= kDivisions ? getLanguageStr(kDivisionNames[division - 1]) : "";
}

/// The war zones of a division: one number, or the low and high ones; the last two divisions have texts of their own.
std::string zonesOf(int division) {
    if (division == kSeventh) return getLanguageStr(kSeventhZones);
    if (division == kRookies) return getLanguageStr(kRookieZones);
    // The settings key the pairs by the division's number as text. Equal bounds collapse into one
    // number: [4, 4] is shown as "4", [5, 9] as "5-9".
    const Value pair = GuildWar::settings()["war_zone"][std::to_string(division)];
    const int low = cutToInt(pair[0].numberOr(0)), high = cutToInt(pair[1].numberOr(0));
    return getLanguageStr(kZones, low == high ? concat(low) : concat(low, "-", high));
}

// The id alone does not settle it: the zone must match as well. Zones are compared in their text
// form, so one held as a number and one held as text still agree.
bool isOwn(const Value& guild) {
    return guild["id"].looseEquals($userData()[PlayerRecord::attrs][PlayerRecord::association_id]) &&
           guild["zone"].text() == $userData()["zone"].text();
}

Ref<DisplayObject> plate(double width) {
    auto bar = createScale9Image("UI_guildWar_head_0000", width, 50, {30, 20, 60, 20});
    bar->setTouchable(false);
    return bar;
}

Ref<DisplayObject> image(std::string_view name) {
    Ref<Image> shown = createImage(name);
    shown->setTouchable(false);
    return shown;
}

/// A pop-up of the war's lists, each row of a division or a place.
class PanelWarList : public PanelBase {
protected:
    void frame(MessageId title) {
        setPopPanelBg(getLanguageStr(title),
                      {.height = static_cast<double>($center_height_curr), .width = 640, .guild = true});
    }
    // Call this before showRows, which reads mHeaded to place the list. A header added afterwards
    // would lie over a list that already starts at 90, since its own text sits at 96.
    void header(const std::string& markup) {
        mHeaded = true;
        add(plate(600), {20, 84});
        auto text = GlobalTextStyle::getMessageText(markup, GlobalTextStyle::COLOR_W_B_Y_O, 30, 20);
        text->setName("header");
        add(text, {40, 96});
    }
    // Drops the list of an earlier call before building the new one, so a pop-up holds one list at
    // a time. The list takes the height left under its top, less a margin of 20, and a _width of
    // 640 puts the 580 wide rows at x 30.
    void showRows(std::vector<Value> rows, RowFactory factory, const char* name) {
        discard(mList);
        const double top = mHeaded ? kListTop : kListTop - kHeaderHeight;
        mList = add(::makeList({kRow.width + 10, _height - top - 20}, ListLayout::vertical(6)),
                    {(_width - kRow.width) / 2, top});
        mList->setName(name);
        mList->setItems(std::move(rows), std::move(factory));
    }

private:
    bool mHeaded = false;
};

/// A war list of the reply that opened it: its frame under a title, then what the reply's data holds. Each title's
/// pop-up says how it fills itself by its own `onRe`.
template <MessageId Title>
class PanelWarReply final : public PanelWarList {
public:
    // Just the data part of the reply is kept, so the specialisations of onRe read their status,
    // rank and war zone straight from mData.
    explicit PanelWarReply(Value reply) : mData(reply["data"]) {}

private:
    void initializeHandler() override {
        // The frame comes first because onRe may end early with a mere message, and the pop-up
        // should have its title then too.
        frame(Title);
        onRe();
    }
    /// Fills the pop-up from the reply's data.
    void onRe();

    Value mData;
};

// The divisions.

/// A division's row: its name, its plate and the record that its button passes on.
class DivisionRow : public ItemBase {
protected:
    // The common start of both kinds of division row. It keeps the record in mRow because the
    // button's handler needs it long after init has returned, and it adds the plate first so that
    // whatever the row adds later is drawn over it.
    int beginDivision(const Value& row) {
        const int division = row["index"].integer();
        mRow = row;
        setName(concat("division_", division));
        add(createScale9Image("UI_guild_bg_6_0000", kRow.width, kRow.height, {20, 20, 80, 40}), {})
            ->setTouchable(false);
        return division;
    }
    void layoutWH() override { setSize(kRow.width, kRow.height); }

    Value mRow;
};

class ItemGuildRanklist : public DivisionRow {
protected:
    void init(const Value& row) override {
        // The index has to lie within 1 to 8, since the emblem and title tables are read below
        // without a check. The panel's loop over kDivisions sees to that.
        const int division = beginDivision(row);
        Ref<DisplayObject> emblem = image(kEmblems[division - 1]);
        emblem->setScale(0.62);
        add(emblem, {14, 6});
        auto title = GuildWar::line(getLanguageStr(kRowTitles[division - 1]), 260, 26, kGold, 36);
        title->setHAlign(HAlign::left);
        add(title, {136, 22});
        auto zones = GuildWar::line(zonesOf(division), 280, 18, kInk);
        zones->setName("zones");
        zones->setHAlign(HAlign::left);
        add(zones, {136, 66});
        // Rows without the flag end here and have no button. The flag and the "data" that the
        // button passes on are set together by the panel, so a row with a button has something to
        // open.
        if (!row["flag"].looseEquals(1)) return;
        auto look = make<QOZ_Scale9Button>(getLanguageStr(kLook), 120, 54, QOZ_Scale9Button::BUTTON_GUILDFIGHT0);
        look->setName("look_ranking");
        add(look, {kRow.width - 140, (kRow.height - 54) / 2})->onTap(this, &ItemGuildRanklist::onClick_LookFire);
    }

private:
    // The row's data is wrapped under "data" again because PanelLookGuildRankList takes that key
    // from the value it is opened with.
    void onClick_LookFire() { showPopUp(PANEL_LOOK_GUILD_RANKLIST, Value::object({{"data", mRow["data"]}})); }
};

using PanelGuildRanklist = PanelWarReply<kRankTitle>;

template <>
void PanelGuildRanklist::onRe() {
    // Each status tested here ends the method with a message, before any header or row is added.
    const Value status = mData["status"];
    if (status.looseEquals(0)) return setTips(getLanguageStr(kNoRanking));
    if (status.looseEquals(2)) return setTips(getLanguageStr(kNotSignedUp));
    if (status.looseEquals(3) || status.looseEquals(-1)) return setTips(getLanguageStr(kCannot));
    const int own = GuildWar::divisionOf(mData["war_zone"], true);
    // A war zone of no division still has its header, with no division's name in it; a reply that names no war zone
    // has none, rather than one that shows its place-holders.
    if (mData["war_zone"].exists()) {
        header(own == kRookies ? getLanguageStr(kInRookies, divisionName(own))
                               : getLanguageStr(kInDivision, divisionName(own), mData["war_zone"]));
    }
    std::vector<Value> rows;
    // All the divisions are listed wherever the guild stands, and at most one row is flagged. A
    // guild in division 3 gets its button on the third row; a guild among the rookies gets none,
    // as that division has no ranking to open.
    for (int division = 1; division <= kDivisions; ++division) {
        Value row = Value::object({{"index", division}, {"flag", 0}});
        if (division == own && own != kRookies) {
            row.set("flag", 1);
            // This "rank" is no place but the guild lists keyed by war zone: the next pop-up looks
            // up rank[war_zone] in it and works out the places itself.
            row.set("data", Value::object({{"rank", mData["rank"]}, {"level", own}, {"war_zone", mData["war_zone"]}}));
        }
        rows.push_back(row);
    }
    showRows(std::move(rows), rowsOf<ItemGuildRanklist>(), "divisions");
}

// The war zone's ranking.

class ItemLookGuildRankList : public ItemBase {
protected:
    void init(const Value& guild) override {
        // The rank was written by the panel after its sort, so the row can trust it to be the
        // guild's position in the list shown.
        const int rank = guild["rank"].integer();
        setName(concat("place_", rank));
        add(createScale9Image("UI_bg_9slice_5_0000", kRow.width, kRow.height - 10, {30, 20, 50, 30}), {})
            ->setTouchable(false);
        // The true place, also past the eighth, where a place folded into one to eight would name another's.
        auto place =
            GlobalTextStyle::getBitmapText(kPlaceWidth, 80, getLanguageStr(kPlace, rank), 26, 0xFFFF33, HAlign::center);
        place->setName("place");
        place->setTouchable(false);
        // The first three places also wear a medal, above their number.
        const bool medalled = rank >= 1 && rank <= 3;
        if (medalled) {
            // The medal textures count from 0, so place 1 wears UI_pvp_icon_2_0000 and place 3
            // UI_pvp_icon_2_0002.
            Ref<DisplayObject> medal = image(concat("UI_pvp_icon_2_000", rank - 1));
            medal->setName("medal");
            medal->setScale(kMedalScale);
            // Centres the medal in the place column, with 42 as half its unscaled width: 51 - 42 *
            // 0.6 gives x 25.8.
            add(medal, {kPlaceWidth / 2 - 42 * kMedalScale, 4});
        }
        add(place, {0, medalled ? 40.0 : 14.0});
        add(image(Guild::iconTexture(guild["icon"])), {104, 12});
        auto title = GuildWar::line(getLanguageStr(kGuildOfServer, guild["name"], GuildWar::zoneName(guild["zone"])),
                                    320, 20, kGold);
        title->setHAlign(HAlign::left);
        title->setName("guild_name");
        add(title, {200, 12});
        auto score = GuildWar::line(getLanguageStr(kScore, guild["score"]), 150, 18, kInk);
        score->setHAlign(HAlign::left);
        add(score, {200, 56});
        auto power =
            GuildWar::line(getLanguageStr(kPower, Tools::formateNum(guild["power"].numberOr(0))), 180, 18, kInk);
        power->setHAlign(HAlign::left);
        add(power, {350, 56});
        // The mark uses the same test as the panel's header, so the marked row and the place named
        // above the list belong to the same guild.
        if (isOwn(guild)) {
            Ref<DisplayObject> mark = image("UI_pvp_bg_4_0000");
            mark->setName("own_guild");
            add(mark, {kRow.width - 56, 8});
        }
    }
    void layoutWH() override { setSize(kRow.width, kRow.height - 10); }
};

class PanelLookGuildRankList : public PanelWarList {
public:
    explicit PanelLookGuildRankList(Value row) : mData(row["data"]) {}

private:
    void initializeHandler() override;

    Value mData;
};

/// The header names the own row's place: the same guild id and zone, after the sort.
void PanelLookGuildRankList::initializeHandler() {
    frame(kRankTitle);
    // The lists are keyed by the war zone's text. One list can hold guilds of several war zones,
    // which is why it is filtered again below.
    const Value list = mData["rank"][mData["war_zone"].text()];
    Value own;
    for (const Value& guild : list.elements()) {
        if (isOwn(guild)) own = guild;
    }
    // The own guild's entry in the list decides which war zone is shown. If the guild is not in
    // the list the zone falls back to 0, and just the guilds of war zone 0 are kept.
    const Value warZone = own ? own["war_zone"] : Value(0);
    std::vector<Value> rows;
    for (const Value& guild : list.elements()) {
        // A copy, because a "rank" is set on each row below and the reply's own records should not
        // gain one.
        if (guild["war_zone"].looseEquals(warZone)) rows.push_back(guild.shallowCopy());
    }
    using enum SortOrder;
    // Score decides and power breaks a tie. Guilds with score and power 30/500, 45/100 and 30/900
    // come out as 45/100, 30/900, 30/500.
    sortOn(rows, {{"score", SortAs::number, descending}, {"power", SortAs::number, descending}});
    // Places are positions in the sorted rows, so this loop has to follow the sort. Guilds equal
    // in both score and power still get different places. An ownPlace left at 0 means that the own
    // guild is not among the rows, and then no header is added.
    int ownPlace = 0;
    for (int i = 0; i < std::ssize(rows); ++i) {
        rows[i].set("rank", i + 1);
        if (isOwn(rows[i])) ownPlace = i + 1;
    }
    if (ownPlace > 0) header(getLanguageStr(kOwnPlace, ownPlace));
    if (rows.empty()) return setTips(getLanguageStr(kEmptyZone));
    showRows(std::move(rows), rowsOf<ItemLookGuildRankList>(), "war_zone_ranking");
}

// The prizes.

class ItemGVGPrizers : public DivisionRow {
protected:
    // Unlike a ranking row, a prize row has its button in every division, as the prizes can be
    // looked at whatever the guild's standing.
    void init(const Value& row) override {
        const int division = beginDivision(row);
        auto number = GuildWar::line(getLanguageStr(kDivisionRow, GuildWar::numeral(division)), 200, 24, kGold, 34);
        number->setHAlign(HAlign::left);
        add(number, {24, 12});
        auto name = GuildWar::line(divisionName(division), 220, 20, 0xFFFFFF, 34);
        name->setHAlign(HAlign::left);
        add(name, {190, 12});
        auto zones = GuildWar::line(zonesOf(division), 320, 18, kInk);
        zones->setHAlign(HAlign::left);
        add(zones, {24, 64});
        auto look = make<QOZ_Scale9Button>(getLanguageStr(kSeePrizes), 140, 54, QOZ_Scale9Button::BUTTON_GUILDFIGHT0);
        look->setName("look_prizes");
        add(look, {kRow.width - 160, (kRow.height - 54) / 2})->onTap(this, &ItemGVGPrizers::onLookPrizeTriggered);
    }

private:
    void onLookPrizeTriggered() {
        // The index is the division tapped, while rank, status and war zone are the guild's own.
        // The preview needs both to tell whether it is showing the guild's own division.
        showPopUp(PANEL_REWARD_PREVIEW, Value::object({{"index", mRow["index"]},
                                                       {"rank", mRow["rank"]},
                                                       {"status", mRow["status"]},
                                                       {"war_zone", mRow["war_zone"]}}));
    }
};

using PanelGVGPrizes = PanelWarReply<kPrizesTitle>;

template <>
void PanelGVGPrizes::onRe() {
    const Value status = mData["status"];
    // The prizes are the season's, whatever the guild's standing: a standing that names no division still lists them.
    const bool withHeader = status.looseEquals(0) || status.looseEquals(1);
    // Status 1 names the division alone; status 0 names the war zone too. Any other status leaves
    // the header out, and the list then starts higher.
    if (withHeader) {
        const std::string division = GuildWar::numeral(GuildWar::divisionOf(mData["war_zone"]));
        header(status.looseEquals(1) ? getLanguageStr(kOwnDivision, division)
                                     : getLanguageStr(kOwnDivisionAndZone, division, mData["war_zone"]));
    }
    std::vector<Value> rows;
    // The rows follow the settings' own members and order, not a fixed count. The key is text, so
    // "3" is turned into the number 3 that beginDivision reads.
    for (const auto& [key, pair] : GuildWar::settings()["war_zone"].members()) {
        rows.push_back(Value::object({{"index", textToNumber(key)},
                                      {"rank", mData["rank"]},
                                      {"war_zone", mData["war_zone"]},
                                      {"status", status}}));
    }
    showRows(std::move(rows), rowsOf<ItemGVGPrizers>(), "prize_divisions");
}

// The value of these kinds maps ids to counts, so one entry can stand for several awards.
// ItemRewardPreview splits such an entry into one icon per id.
bool isOwnedKind(std::string_view kind) {
    return kind == "avatar" || kind == "avatar_soul" || kind == "equip_soul" || kind == "equip";
}

class ItemRewardPreview : public ItemBase {
protected:
    void init(const Value& row) override {
        const int division = row["dataindex"].integer();
        const int place = row["index"].integer();
        setName(concat("place_", place));
        add(createScale9Image("UI_bg_9slice_5_0000", kPrizeRow.width, kPrizeRow.height - 8, {30, 20, 50, 30}), {})
            ->setTouchable(false);
        // The place alone would mark the same row in every division's preview, so the guild's
        // division has to match as well.
        if (GuildWar::divisionOf(row["war_zone"]) == division && row["rank"].looseEquals(place)) {
            Ref<DisplayObject> mark = image("UI_pvp_bg_4_0000");
            mark->setName("own_place");
            add(mark, {4, 4});
        }
        auto title = GlobalTextStyle::getBitmapText(
            140, 90, division == kRookies ? getLanguageStr(kTakingPart) : getLanguageStr(kPlace, place), 24, 0xFFFF33,
            HAlign::center);
        title->setTouchable(false);
        title->setName("title");
        add(title, {50, 6});
        // Awards are laid from right to left in steps of 80: the first stands at 580 - 80 - 10 =
        // 490, the next at 410, then 330.
        double x = kPrizeRow.width - kAwardStep - 10;
        const auto place_ = [this, &x](AwardView view) {
            // An award without a view takes no slot, so the next one moves into its position and
            // no gap is left.
            if (!view.ui) return;
            // Centres the icon in the row's 102 by its scaled height: a view 80 high at scale 0.8
            // counts as 64 and stands at y 19.
            add(view.ui, {x, (kPrizeRow.height - 8 - view.height * view.ui->scaleX()) / 2});
            x -= kAwardStep;
        };
        for (const auto& [kind, value] : row["data_base"].members()) {
            if (!isOwnedKind(kind)) {
                place_(getAwardByType(kind, value, {.list = list()}));
                continue;
            }
            // An entry such as {"12": 2, "15": 1} becomes two icons, each built from an object of
            // a single id and its count.
            for (const auto& [id, count] : value.members()) {
                place_(getAwardByType(kind, Value::object({{id, count}}), {.scale = kPartialScale, .list = list()}));
            }
        }
    }
    void layoutWH() override { setSize(kPrizeRow.width, kPrizeRow.height - 8); }
};

class PanelRewardpreview : public PanelWarList {
public:
    explicit PanelRewardpreview(Value opening) : mOpening(std::move(opening)) {}

private:
    void initializeHandler() override {
        frame(kPrizesTitle);
        // onRe may add the header, and showRows inside addList places the list by whether there is
        // one, so these two calls cannot change places.
        onRe();
        addList();
    }
    void onRe() {
        const Value status = mOpening["status"];
        if (status.looseEquals(-1) || status.looseEquals(1)) return;
        // The own place is told just in the preview of the guild's own division; in another
        // division's prizes it would mislead.
        if (GuildWar::divisionOf(mOpening["war_zone"]) != mOpening["index"].integer()) return;
        header(getLanguageStr(kOwnPlace, mOpening["rank"]));
    }
    void addList() {
        const Value division = mOpening["index"];
        std::vector<Value> rows;
        // The season's gifts are keyed by division and then by place, both as text. In the rows
        // "index" becomes the place, so the division travels on as "dataindex".
        for (const auto& [place, prize] : GuildWar::settings()["gift"]["season_gift"][division.text()].members()) {
            rows.push_back(Value::object({{"index", textToNumber(place)},
                                          {"data_base", prize},
                                          {"dataindex", division},
                                          {"rank", mOpening["rank"]},
                                          {"war_zone", mOpening["war_zone"]}}));
        }
        showRows(std::move(rows), rowsOf<ItemRewardPreview>(), "prize_places");
    }

    Value mOpening;
};

// Ties the screen ids to their pop-ups. Each is constructed from the Value given to showPopUp, so
// the keys packed by the handlers above must match those that the constructors and fill methods
// read.
const ScreenTable kScreens{Screen::popUp<PanelGuildRanklist, Value>(PANEL_GUILD_RANKLIST),
                           Screen::popUp<PanelLookGuildRankList, Value>(PANEL_LOOK_GUILD_RANKLIST),
                           Screen::popUp<PanelGVGPrizes, Value>(PANEL_GVG_PRIZES),
                           Screen::popUp<PanelRewardpreview, Value>(PANEL_REWARD_PREVIEW)};

}  // namespace
