// What the peak shows of others and of past matches: the cross-server ranking, a player's card, the match records
// and the bouts of one match with their replays.

#include <cmath>

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/module/avatar.h"
#include "game/ui/hero_card.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/icon_labels.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/peak.h"
#include "rules/player_record.h"
#include "screens/arenas/peak/peak_view.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kRankingTitle{20469};
constexpr MessageId kOwnPlace{98033};
constexpr MessageId kNoPlace{96562};
constexpr MessageId kPlaceNumber{97910};
constexpr MessageId kNameAndZone{97955};
constexpr MessageId kLevel{20004};
constexpr MessageId kPower{97789};
constexpr MessageId kCardTitle{20020};
constexpr MessageId kCardLevel{20017};
constexpr MessageId kWins{98031};
constexpr MessageId kRecordsTitle{97874};
constexpr MessageId kNoRecords{98160};
constexpr MessageId kNoReplay{98034};
constexpr MessageId kBoutsTitle{98029}, kNoMatch{98167};
constexpr MessageId kBout{98030};

constexpr double kRowWidth = 590;
/// Ink on the rows' paper.
constexpr Color kInk = 0x4A3210, kNameInk = 0x7A2E0E;
/// A rise and a fall of place, deep enough to read on a match's parchment.
constexpr Color kRiseInk = 0x1F7030, kFallInk = 0xC0392B;
// The part of the match row's background that stretches; the borders around it keep their size at
// any row width.
constexpr Rect kGuildGrid{40, 40, 210, 30};

// Both must match, since the ranking and the cards span several zones: the same uid in another
// zone is another player.
bool isOwn(const Value& uid, const Value& zone) {
    return uid.looseEquals($userData()["uid"]) && zone.looseEquals($userData()["zone"]);
}

// Left-aligned text that lets touches pass, so that a tap on it reaches the row or panel beneath.
// Widths and heights are fixed by the caller and do not follow the text.
Ref<TextField> text(const std::string& shown, double size, Color color, double width, double height = 30) {
    Ref<TextField> field = GlobalTextStyle::getTextField(shown, size, color, HAlign::left, width, height);
    field->setTouchable(false);
    return field;
}

Ref<Image> picture(std::string_view texture, double scale = 1) {
    Ref<Image> image = createImage(texture);
    image->setTouchable(false);
    image->setScale(scale);
    return image;
}

// Without a configured "reload_time" no match counts as too old. The comparison is strict, so a
// match at exactly that second still has its replay.
bool isBeforeReplays(const Value& time) {
    const Value since = $mConfig_simple["reload_time"];
    return since.exists() && Rules::secondsOf(time) < Rules::secondsOf(since);
}

// The ranking.

class ItemPVPRankList : public ItemBase {
protected:
    void layoutWH() override { setSize(kRowWidth, 100); }

    void init(const Value& item) override {
        mIsAvatarTouch = false;
        setName(concat("rank", item["rank"]));
        Ref<SlicedImage> bg = getUI_BG_9SLICE_0();
        bg->setSize(kRowWidth, 100);
        add(bg, {});
        const int rank = item["rank"].integer();
        Ref<TextField> place = GlobalTextStyle::getTextField(getLanguageStr(kPlaceNumber, rank), 30, 0xFFFF33,
                                                             HAlign::center, 120, 50, "Font_numAndtag_2");
        place->setTouchable(false);
        add(place, {10, 25});
        // The medal is added after the place number and so is drawn over it. Place 1 takes
        // "UI_pvp_icon_2_0000" and place 3 "UI_pvp_icon_2_0002"; from place 4 on the number stands
        // alone.
        if (rank >= 1 && rank <= 3) add(picture(concat("UI_pvp_icon_2_000", rank - 1), 0.8), {36, 8});

        const std::string name = getLanguageStr(kNameAndZone, item["name"], PeakView::zoneName(item["zone"]));
        add(text(name, 22, kNameInk, 300), {140, 12})->setName("name");
        if (checkIOSvip()) {
            Ref<Image> vip = getVipImg(item["vip_lv"].integer(), item["id"].text());
            vip->setTouchable(false);
            vip->setScale(0.9);
            // The badge turns about its centre: beside the name's line, inside the row.
            add(vip, {490, 27});
        }
        add(text(getLanguageStr(kLevel, item["lv"]), 20, kInk, 150), {140, 56})->setName("level");
        add(text(getLanguageStr(kPower, Tools::formateNum(item["power"].number())), 20, kInk, 220), {290, 56});
        // Marks the player's own row, by uid and zone together.
        if (isOwn(item["id"], item["zone"])) add(picture("UI_pvp_bg_4_0000"), {kRowWidth - 54, 50});
    }

    void onTRIGGERED() override {
        // The answer comes later, so openCard gets a clone of the row as it was at the tap; the
        // level and place it fills in are those of the row that was touched.
        const Value row = data();
        const Value asked = Value::object({{"uid", row["id"]}, {"zone", row["zone"]}, {"rank", row["rank"]}});
        SendServiceAMFFun::send_user_get_server_pvp_userinfo(asked, {},
                                                             drawOn(this, &ItemPVPRankList::openCard, row.clone()));
    }

    /// A robot's card shows the ranking's level and a count of wins made from its place. A player's card whose level a
    /// spoilt reply leaves out, or gives as no figure, shows the level of the row, which the ranking has just shown.
    static void openCard(ItemPVPRankList&, const Value& reply, const Value& row) {
        // A card that a spoilt reply gives as no record is not one to show.
        if (!reply["data"].isObject()) return;
        // The reply itself stays unchanged. The card below refers into this clone, so what is set
        // on it travels with the clone to the pop-up, which reads the place, level and wins from
        // there.
        const Value shown = reply.clone();
        const Value card = shown["data"];
        // The place comes from the ranking's row, not from the reply, and PanelPVP15RankIn later
        // uses it to work out how many squads stay hidden.
        const int rank = row["rank"].integer();
        card.set("rank", rank);
        const bool isRobot = Rules::isRobotId(row["id"].text());
        if (isRobot || !PlayerRecord::isFigure(card["user_lv"])) card.set("user_lv", row["lv"]);
        if (isRobot)
            card.set("server_pvp_win_count", Rules::robotWins(PeakView::config()["server_pvp_robotrank"], rank));
        showPopUp(PANEL_PVP15_RANK_IN, shown);
    }
};

// Turns the ranking's reply into named records for ItemPVPRankList and, in the same pass, looks
// for the player's own place to show above the list.
class PanelPVPRankList : public PanelListBase {
public:
    explicit PanelPVPRankList(Value reply) : mReply(std::move(reply)) {}

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kRankingTitle), {.height = static_cast<double>($center_height)});
        std::vector<Value> rows;
        // 0 means the player was not met among the rows, and the bar then shows the message for
        // having no place. A row that is passed over cannot set it.
        int own = 0;
        for (const Value& row : mReply["data"].elements()) {
            // A row is [id, zone, place, name, level, VIP level, power]; one whose place, level or power a spoilt
            // reply gives as no number is passed over.
            if (!PlayerRecord::isFigure(row[2]) || !PlayerRecord::isFigure(row[4]) || !PlayerRecord::isFigure(row[6]))
                continue;
            // The only spot where positions in the reply get names; the row and its card read
            // these keys alone.
            rows.push_back(Value::object({{"id", row[0]},
                                          {"zone", row[1]},
                                          {"rank", row[2]},
                                          {"name", row[3]},
                                          {"lv", row[4]},
                                          {"vip_lv", row[5]},
                                          {"power", row[6]}}));
            if (isOwn(row[0], row[1])) own = row[2].integer();
        }
        const double top = mImg9_baseBg->y() + 80;
        auto bar = make<QOZ_IconText>(own ? getLanguageStr(kOwnPlace, own) : getLanguageStr(kNoPlace));
        bar->setBgWidth(360);
        bar->setName("own_place");
        add(bar, {($mStageWidth - 360) / 2, top});

        setList();
        mList->setName("ranking");
        mList->setLayout(ListLayout::vertical(5, {.top = 4}));
        mList->setPosition({($mStageWidth - kRowWidth) / 2, top + 50});
        // The list starts 50 below the bar's top and ends 30 above the frame's foot. With a frame
        // at y 100 and 800 high, top is 180, the list starts at 230 and its height is 900 - 180 -
        // 80 = 640, which ends it at 870.
        mList->setSize(kRowWidth, mImg9_baseBg->y() + mImg9_baseBg->height() - top - 80);
        // The rows are moved from here on, so the player's place has to be found before this call.
        setListTimer(std::move(rows), rowsOf<ItemPVPRankList>(), false);
    }

    Value mReply;
};

// A player's card.

class PanelPVP15RankIn : public PanelListBase {
public:
    // Keeps only the reply's "data", the card that ItemPVPRankList::openCard completed with place,
    // level and wins.
    explicit PanelPVP15RankIn(Value reply) : mCard(reply["data"]) {}

private:
    void initializeHandler() override {
        constexpr double kHeight = 600;
        setPopPanelBg(getLanguageStr(kCardTitle), {.height = kHeight});
        const double top = mImg9_baseBg->y() + 70;
        const Value teams = mCard["team_list"];
        // Depends on the place alone, so the squads concealed follow from the ranking and not from
        // the card's own contents.
        const int hidden = PeakView::hiddenSquads(mCard["rank"].integer());

        // The leader is the first hero of the first squad.
        add(PeakView::slotCard(teams[0][0], false, 1), {50, top})->setName("leader");
        add(text(mCard["uname"].text(), 30, 0xFFFFFF, 380, 40), {170, top})->setName("name");
        add(text(getLanguageStr(kCardLevel, mCard["user_lv"]), 25, 0xFFFFFF, 300, 34), {170, top + 44})
            ->setName("level");
        Ref<TextField> label = text(getLanguageStr(kWins), 22, 0xFFFFFF, 200, 60);
        add(label, {50, top + 112});
        // A card without a usable count shows 0 instead of an empty field.
        Ref<TextField> wins = text(concat(mCard["server_pvp_win_count"].integerOr(0)), 50, 0xFFCC00, 200, 60);
        wins->setName("wins");
        // Placed by the measured width of the label, so that a longer translation pushes the
        // number along: a label 120 wide puts it at 50 + 120 + 10 = 180.
        add(wins, {50 + label->textWidth() + 10, top + 104});

        constexpr double kRowStep = 90, kScale = 0.7;
        // Squads count from 0 in the data and in the object names but from 1 on screen. The second
        // squad has index 1, shows "2" and stands at top + 180 + 90 = top + 270.
        for (int squad = 0; squad < Rules::PeakSchedule::kSquads; ++squad) {
            const double y = top + 180 + squad * kRowStep;
            add(text(concat(squad + 1), 40, 0xFFCC66, 40, 66), {50, y});
            // Whether a squad is concealed is decided squad by squad from the one hidden count,
            // and squadRow draws it accordingly.
            Ref<Container> row = PeakView::squadRow(teams[squad], Rules::isSquadHidden(hidden, squad), kScale, 16);
            row->setName(concat("squad", squad));
            add(row, {100, y});
        }
    }

    Value mCard;
};

// The bouts of one match.

/// A pop-up of the peak's matches or of one match's bouts: its rows under the frame's title, as wide as a row.
class PeakMatchList : public PanelListBase {
protected:
    void showRows(std::string_view name, const ListLayout& layout, std::vector<Value> rows, RowFactory factory) {
        // Must come first: it provides the mList that the lines below name, lay out and size.
        setList();
        mList->setName(std::string(name));
        mList->setLayout(layout);
        const double top = mImg9_baseBg->y() + 75;
        mList->setPosition({($mStageWidth - kRowWidth) / 2, top});
        // Leaves 30 free above the frame's foot. With a frame at y 100 and 800 high, top is 175
        // and the height 900 - 175 - 30 = 695, so the list ends at 870.
        mList->setSize(kRowWidth, mImg9_baseBg->y() + mImg9_baseBg->height() - top - 30);
        setListTimer(std::move(rows), std::move(factory), false);
    }
};

// One bout: the player's side above, the rival's below, and a button that fetches the replay. Its
// record is built by PanelPVP15RecordFight::update, which repeats the match's names and levels in
// every bout.
class ItemPVP15RecordFight : public ItemBase {
    /// Where the two sides begin, and their heroes below that.
    static constexpr double kOwnSide = 56, kRivalSide = 190, kHeroesDown = 10, kHeroScale = 0.7;

protected:
    void layoutWH() override { setSize(kRowWidth, 300); }

    void init(const Value& item) override {
        mIsAvatarTouch = false;
        setName(concat("bout", item["field"]));
        Ref<SlicedImage> strip = createScale3Image("UI_extreme_bg_0_0000", 20, 200, kRowWidth);
        strip->setTouchable(false);
        add(strip, {});
        const std::string title = getLanguageStr(kBout, PeakView::numeral(item["field"].integer()));
        add(GlobalTextStyle::getTextField(title, 22, 0xFFFFFF, HAlign::center, kRowWidth, 44), {})->setTouchable(false);
        QOZ_Button* replay = add(createButtonScene("loadFight0000"), {kRowWidth - 64, -6});
        replay->setName("replay");
        replay->onTap(this, &ItemPVP15RecordFight::replay);

        // 1 marks the player's side as the winner and 2 the rival's; with any other value neither
        // side gets the winner's picture.
        const int sign = item["sign"].integer();
        addSide(kOwnSide, sign == 1, $userData()["name"].text(), item["my_lv"], item["myTeams"]);
        Ref<Image> vs = picture("fightDoorFg0000", 0.4);
        // Between the two sides' heroes, clear of both.
        const double ownBottom = kOwnSide + kHeroesDown + HeroCard::RES_SIDE * kHeroScale;
        add(vs, {(kRowWidth - vs->width()) / 2, (ownBottom + kRivalSide + kHeroesDown - vs->height()) / 2});
        addSide(kRivalSide, sign == 2, item["otherName"].text(), item["otherLv"], item["otherTeams"]);
    }

    // Draws one side from its own top, so both sides share one layout and differ only in y and
    // data. The result, name and level fill the left 100, and the heroes start at 110.
    void addSide(double y, bool won, const std::string& name, const Value& lv, const Value& heroes) {
        add(picture(won ? "Ch_10000" : "Ch_20000", 0.8), {0, y});
        add(text(name, 20, 0xFFCC66, 100, 28), {0, y + 60});
        add(text(getLanguageStr(kCardLevel, lv), 18, 0xFFFFFF, 100, 26), {0, y + 84});
        add(PeakView::squadRow(heroes, false, kHeroScale, 10), {110, y + kHeroesDown});
    }

    void replay() {
        const Value asked = Value::object({{"cpb_id", data()["cpb_id"]}});
        // The bout's number is handed over now, because the playback reply is later labelled with
        // it in play.
        SendServiceAMFFun::send_user_get_combat_playback(asked, {},
                                                         drawOn(this, &ItemPVP15RecordFight::play, data()["field"]));
    }

    static void play(ItemPVP15RecordFight&, const Value& reply, const Value& field) {
        // Set before the dispatch, so that it already holds when the battle starts loading.
        $setBattleOfThePeak();
        const Value shown = reply.shallowCopy();
        // Two levels are copied because the number is written one level down: copying the outer
        // record alone would leave "data" shared, and the write would reach the reply. Everything
        // deeper is not changed and may stay shared.
        shown.set("data", reply["data"].shallowCopy());
        shown["data"].set("Screenings", field);
        $mEventDispatcher->dispatch(MainEvent::STAGE_GAME,
                                    Value::object({{"fun", MainEvent::FIGHT_LOAD_PVP_BATTLE}, {"re", shown}}));
    }
};

// Lists the bouts of the one match handed over by the records' details button. It makes no request
// of its own; only a bout's replay does.
class PanelPVP15RecordFight : public PeakMatchList {
public:
    explicit PanelPVP15RecordFight(Value match) : mMatch(std::move(match)) {}

    void update() override {
        std::vector<Value> rows;
        const Value bouts = mMatch["teams_info"];
        for (int i = 0; i < bouts.size(); ++i) {
            // "teams_info" and "cpb_ids" run in parallel, so entry i of one belongs to entry i of
            // the other. Bouts are numbered from 1: the entry at index 0 becomes bout 1.
            rows.push_back(Value::object({{"field", i + 1},
                                          {"sign", bouts[i][0]},
                                          {"myTeams", bouts[i][1]},
                                          {"otherTeams", bouts[i][2]},
                                          {"otherName", mMatch["name"]},
                                          {"otherLv", mMatch["lv"]},
                                          {"my_lv", mMatch["my_lv"]},
                                          {"cpb_id", mMatch["cpb_ids"][i]}}));
        }
        // Opened without a match of the records, it has no bouts to list.
        delTips();
        // Asked before the rows are moved into showRows, after which the vector no longer tells
        // whether there were any.
        if (rows.empty()) setTips(getLanguageStr(kNoMatch));
        showRows("bouts", ListLayout::vertical(16, {.top = 10}), std::move(rows), rowsOf<ItemPVP15RecordFight>());
    }

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kBoutsTitle), {.height = static_cast<double>($center_height)});
        // The frame has to stand first, since showRows measures the list from it.
        update();
    }

    Value mMatch;
};

// The records.

class ItemPVP15Record : public ItemBase {
protected:
    void layoutWH() override { setSize(kRowWidth, 110); }

    void init(const Value& item) override {
        mIsAvatarTouch = false;
        setName(concat("match", item["indexID_s"]));
        add(createScale9Image("UI_guild_bg_2_0000", kRowWidth, 110, kGuildGrid), {});
        // Only a sign of 1 counts as won here; every other value gets the other picture.
        add(picture(item["sign"] == 1 ? "Ch_10000" : "Ch_20000", 0.9), {8, 20});

        const int change = item["rankChenge"].integer();
        // An unchanged place shows neither marker nor number.
        if (change != 0) {
            Ref<Image> marker = picture(change > 0 ? "UI_equip_tag_0_0000" : "UI_equip_tag_0_0001");
            marker->setName("rank_change");
            // The pivot is set before the turn, as the marker rotates about it.
            GlobalFunction::setPivot(marker.get());
            // A rise is turned by 270 degrees and a fall by 90, so the two markers lie half a turn
            // apart.
            marker->setRotation(kPi * (change > 0 ? 1.5 : 0.5));
            add(marker, {96, 40});
            // The number is shown without its sign: +3 and -3 both read 3, and the marker and the
            // ink tell them apart.
            add(text(concat(std::abs(change)), 20, change > 0 ? kRiseInk : kFallInk, 60), {86, 54})
                ->setName("rank_number");
        }
        // A rival's hero that a spoilt reply names as none of the tables' has no portrait.
        if (const std::optional<std::string> hero = PlayerRecord::heroIdOf(item["aid"], *heroTables())) {
            // A record without a "morph" is drawn with 0.
            Ref<HeroCard> card = getAvatarRes(Avatar(*hero, Value::object({{"morph", item["morph"].orElse(0)}})));
            card->setTouchable(false);
            card->setScale(0.8);
            add(card, {130, 17});
        }

        const std::string name = concat(item["name"].text(), "(", PeakView::zoneName(item["zone"]), ")");
        add(text(name, 22, kNameInk, 260), {220, 14})->setName("name");
        // The match's time is in seconds and the clock in milliseconds, so the time is raised to
        // milliseconds and the difference brought back and cut to whole seconds: a clock at
        // 1000500 and a match at 940 give 60500 / 1000 = 60.5, shown as an age of 60.
        const double age = std::trunc((SendAndSelect::serverNowMs() - Rules::secondsOf(item["time"]) * 1000) / 1000);
        add(text(Tools::getTimegoBySec(age), 18, kInk, 200), {220, 46})->setName("age");
        add(text(getLanguageStr(kCardLevel, item["lv"]), 20, kInk, 200), {220, 72});

        auto details = make<QOZ_Scale9Button>("...", 100, 56);
        details->setName("details");
        details->setFontSize(50);
        // A replay needs at least one playback id and a match no older than the configured start
        // of replays. The check covers the match as a whole, not each bout.
        const bool canReplay = !item["cpb_ids"].empty() && !isBeforeReplays(item["time"]);
        details->setEnabled(canReplay);
        // The answer is captured by value as it was when the row was made, so the button's look
        // and its tap agree. The whole record goes to the bouts' panel, which reads the teams,
        // playback ids, name and both levels from it.
        details->onTap(this, [this, canReplay] {
            if (!canReplay) return popError(getLanguageStr(kNoReplay));
            showPopUp(PANEL_PVP15_RECORD_FIGHT, data());
        });
        add(details, {kRowWidth - 120, 27});
    }
};

// Lists the past matches from a reply already fetched. Rows are made by PeakView::recordRow and
// drawn by ItemPVP15Record, whose details button opens the bouts.
class PanelPVP15Record : public PeakMatchList {
public:
    explicit PanelPVP15Record(Value reply) : mReply(std::move(reply)) {}

    void update() override {
        std::vector<Value> rows;
        for (const Value& message : mReply["data"]["pvp_msg"]["server_pvp"].elements()) {
            // A match that a spoilt reply gives as no record, or with a level of no figure, is passed over.
            if (!message["data"].isObject() || !PlayerRecord::isFigure(message["data"]["lv"])) continue;
            // The number passed is the count of rows kept so far, so a match passed over leaves no
            // gap: if the second of three is skipped, the others get 0 and 1.
            rows.push_back(PeakView::recordRow(message, static_cast<int>(rows.size())));
        }
        // Removes the tip of an earlier update, so that it does not stay over a list that now has
        // rows.
        delTips();
        if (rows.empty()) setTips(getLanguageStr(kNoRecords));
        showRows("records", ListLayout::vertical(10, {.top = 6}), std::move(rows), rowsOf<ItemPVP15Record>());
    }

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kRecordsTitle), {.height = static_cast<double>($center_height)});
        // Bouts still waiting to be played are given up.
        $m15v15FightData = Value();
        update();
    }

    /// Later returns land on the arena hub.
    void onREMOVED_FROM_STAGE() override {
        // The router may already be gone when the panel leaves the stage, hence the test. The base
        // class's own clean-up must still run in either case.
        if (router()) router()->mCurrPanel = CENTER_PVP;
        PanelListBase::onREMOVED_FROM_STAGE();
    }

    Value mReply;
};

/// A picture of each page that the ranking's first picture draws: the places' digits and the medals.
std::vector<std::string> rankingShownFirst() {
    // The names match what ItemPVPRankList draws for the places and for the first medal; if the
    // row changes its font or medals, this list has to follow.
    return {"Font_numAndtag_2", "UI_pvp_icon_2_0000"};
}

const ScreenTable kScreens{
    Screen::popUp<PanelPVPRankList, Value>(PVP_RANK_LIST).showingFirst(rankingShownFirst),
    Screen::popUp<PanelPVP15RankIn, Value>(PANEL_PVP15_RANK_IN),
    Screen::popUp<PanelPVP15Record, Value>(PANEL_PVP15_RECORD),
    Screen::popUp<PanelPVP15RecordFight, Value>(PANEL_PVP15_RECORD_FIGHT),
};

}  // namespace
