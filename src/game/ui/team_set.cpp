/*
 * Shows a team's slots as a horizontal list above a bar with its leadership and power, for the
 * player's own team from the user data or another player's from the constructor's data. The bars
 * and texts are built first; then `update` throws the list away and fills a new one, while
 * `refresh` does so only if a text snapshot of the rows has changed. The team, its figures and the
 * selected index are kept in variables outside the class, so `$tempTeam` has to be loaded before
 * the own rows or figures are worked out.
 */
#include "game/ui/team_set.h"

#include "core/json.h"
#include "core/random.h"
#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/radio_config.h"
#include "game/global/screen_ids.h"
#include "game/global/teams.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/time_manager.h"
#include "game/global/words.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/lists.h"
#include "game/ui/widgets/text_pop.h"
#include "rules/player_record.h"
#include "rules/teams.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kLeadership{20474};
constexpr MessageId kPower{20475};
// Takes two values: the team's leadership, then the player's.
constexpr MessageId kOutOf{20005};

// `addTick` and `removeTick` must use the same name, as removal goes by the name alone.
constexpr char kTickName[] = "QOZ_TEAMSET";
constexpr double kSlotWidth = 100;
constexpr double kListHeight = 150;
constexpr double kListPadding = 15;
constexpr double kTeamPageListWidth = 500;
// Only x, width and height count: `setList` takes y from `mListPlace`.
constexpr Rect kRivalList{-15, 0, 630, kListHeight};
/// Room for the selection's frame left of the first slot.
constexpr double kFrameOverhang = 10;
constexpr double kRowMiddle = 62;
constexpr double kInfoBarOverlap = 10;
constexpr Color kValueColor = 0xFFCC00;

/// Writes each row's place in the strip, and in the order of action, into it.
void numberRows(const std::vector<Value>& rows, std::string_view type) {
    // Counts the filled slots up to and including this one. A filled, an empty and a filled slot
    // get `index_fight` 1, 1 and 2, so an empty slot repeats the number before it.
    int members = 0;
    for (int slot = 0; slot < std::ssize(rows); ++slot) {
        if (rows[slot]["id"]) ++members;
        rows[slot].set("indexID_s", slot);
        rows[slot].set("index", slot);
        rows[slot].set("index_fight", members);
        rows[slot].set("type", type);
    }
}

// Carries its own index and type, so it must be added after `numberRows` has run; otherwise both
// would be overwritten and it would be numbered like a member.
Value boardRow() {
    return Value::object({{"indexID_s", ItemTeam::kBoardSlot},
                          {"index", ItemTeam::kBoardSlot},
                          {"id", nullptr},
                          {"type", ItemTeam::SHOW_TYPE_DN}});
}

// Does nothing while the game object or its top bar does not exist.
void showTopBar(bool visible) {
    if ($mGameClassObject && game().mLayoutUITop) game().mLayoutUITop->setVisible(visible);
}

}  // namespace

QOZ_TeamSet::QOZ_TeamSet(double listX, double listY, std::string showType, Value data)
    : mListPlace{listX, listY}, mType(std::move(showType)), mData(std::move(data)) {
    setName("teamStrip");
    keepOffStage();
}

QOZ_TeamSet::~QOZ_TeamSet() = default;

// The order matters. `update` writes into the texts that `addBottomGroup` makes, and selects the
// entry at `ItemTeam::$mCurrIndex`, so both must be ready before it runs.
void QOZ_TeamSet::initializeHandler() {
    mTitleBar = add(getImg_headBg(0), {});
    addEditGroup();
    addBottomGroup();

    if (mType == ItemTeam::SHOW_TYPE_DYNAMIC) {
        $tempTeamID_Other = 0;
        ItemTeam::$mCurrIndex = 0;
    } else {
        $tempTeamID = 0;
        showTopBar(!isTeamPage());
    }
    // A team page starts at the entry already chosen in `$tempTeamSelect`, or else at the
    // formation board. The main strip leaves the index as it finds it.
    if (isTeamPage())
        ItemTeam::$mCurrIndex = $tempTeamSelect.exists() ? $tempTeamSelect["index"].integer() : ItemTeam::kBoardSlot;
    listen();
    update();
    // Must follow `update`, which works out `$tempTeamPower` through `showPower`; before that, the
    // copy would hold an older power.
    $tempTeamPowerTemp = $tempTeamPower;
}

void QOZ_TeamSet::addEditGroup() {
    mEditGroup = add<Container>();
    // Both arrows use one picture, mirrored here for the left side. With the list at x 35 their
    // centres are at 18 and 547.
    Image* left = mEditGroup->add(createImage("UI_tag_right_0_0000"), {});
    left->setScaleX(-1);
    left->centerAt({mListPlace.x - 17, kRowMiddle});
    mEditGroup->add(createImage("UI_tag_right_0_0000"), {})
        ->centerAt({mListPlace.x + kTeamPageListWidth + 12, kRowMiddle});

    auto* edit = mEditGroup->add<QOZ_Button>("", "UI_btn_changeTeam0000", true);
    edit->setName("editTeam");
    edit->centerAt({$mStageWidth - edit->width() / 2 - 3, kRowMiddle});
    edit->onTap(this, [] { showPopUp(GlobalConstUIName::PANEL_EDITTEAM); });
}

void QOZ_TeamSet::addBottomGroup() {
    constexpr double kLabelWidth = 160;
    constexpr double kValueWidth = 140;
    constexpr double kGap = 8;
    mInfoBar = add(getImg3_info(), {0, mTitleBar->height() - kInfoBarOverlap});
    mInfoBar->setTouchable(false);
    // The texts have a container of their own at the bar's position, not inside the bar, so that
    // `visibleTxt` can hide them and leave the bar in view.
    mFigures = add(make<Container>(), mInfoBar->position());
    mFigures->setTouchable(false);

    const auto addFigure = [this](MessageId label, const char* name, double x) {
        using GlobalTextStyle::getBitmapText;
        const double height = mInfoBar->height();
        // The label is aligned right, so it ends just before its value. For the leadership at x
        // 10, the label fills 10 to 170 and the value starts at 178.
        mFigures->add(getBitmapText(kLabelWidth, height, getLanguageStr(label), 20, 0xFFFFFF, HAlign::right), {x, 0});
        QOZ_TextField* value =
            mFigures->add(getBitmapText(kValueWidth, height, "", 20, kValueColor), {x + kLabelWidth + kGap, 0});
        value->setName(name);
        return value;
    };
    mLeadership = addFigure(kLeadership, "leadership", 10);
    mPower = addFigure(kPower, "power", $mStageWidth / 2 - 10);
}

void QOZ_TeamSet::listen() {
    // Another player's team comes from `mData`, which a change to the player's own members does
    // not touch.
    if (mType != ItemTeam::SHOW_TYPE_DYNAMIC) {
        $mEventDispatcher->on(MainEvent::CHANGE_TEAM_MEMBER, &mWhileShown, [this] { update(); });
    }
    if (isTeamPage()) $mEventDispatcher->on(MainEvent::UPDATE_TEAM_POWER, &mWhileShown, [this] { showPower(); });
    // The handler looks up `mList` when the event comes, because each `update` replaces the list.
    $mEventDispatcher->on(MainEvent::UPDATE_TEAM_ITEM_SELECTED, &mWhileShown,
                          [this](const Event& event) { mList->setSelectedIndex(event.data["index"].integer()); });
}

void QOZ_TeamSet::onREMOVED_FROM_STAGE() {
    // Done for every type, including those for which the bar was never hidden.
    showTopBar(true);
    mWhileShown.reset();
}

void QOZ_TeamSet::update() {
    setList();
    addList();
}

// Makes an empty list in place of the old one; `addList` must follow to fill it.
void QOZ_TeamSet::setList() {
    discard(mList);
    // The list starts 15 higher than asked and has 15 of padding at the top, so the slots still
    // begin at `mListPlace.y`.
    Rect area{mListPlace.x, mListPlace.y - kListPadding, $mStageWidth - kSlotWidth, kListHeight};
    // Widened to the left by the same amount as the left padding below: for x 35 the list starts
    // at 25 and its first slot at 35, with room for the frame between.
    if (isTeamPage()) area = {area.x - kFrameOverhang, area.y, kTeamPageListWidth + kFrameOverhang, area.height};
    if (mType == ItemTeam::SHOW_TYPE_DYNAMIC) area = {kRivalList.x, area.y, kRivalList.width, kRivalList.height};
    const Padding padding{.top = kListPadding, .left = mType == ItemTeam::SHOW_TYPE_MAIN ? 0 : kFrameOverhang};
    mList = add(makeList({area.width, area.height}, ListLayout::horizontal(0, padding)), {area.x, area.y});
}

void QOZ_TeamSet::refresh() {
    const bool isRival = mType == ItemTeam::SHOW_TYPE_DYNAMIC;
    // The type is tested by itself because `setType` may have changed it since the snapshot was
    // taken.
    if (isRival || !mList || mShownRows.empty()) return update();
    // Loaded before the comparison, since `ownRows` and `shownRows` both read `$tempTeam`.
    $tempTeam = $userData()[PlayerRecord::team][$tempTeamID];
    if (shownRows(ownRows()) != mShownRows) return update();
    // The same heroes in the same places: only the figures may have moved.
    $tempTeamSelectLS = getTeamLeaderShip(Rules::teamSlots($tempTeam));
    $tempUserLS = getLeaderShip();
    mLeadership->setText(getLanguageStr(kOutOf, $tempTeamSelectLS, $tempUserLS));
    showPower();
}

// Whatever is joined here decides when `refresh` rebuilds. Anything new that changes how a row
// looks must be added, or the old rows stay. The index and the type are included, so a moved
// selection or a `setType` also leads to a rebuild.
std::string QOZ_TeamSet::shownRows(const std::vector<Value>& rows) const {
    Value shown = Value::array();
    for (const Value& row : rows) shown.push(row);
    return concat(Json::stringify(shown), '|', Json::stringify($tempTeam), '|', $userData()[PlayerRecord::lv], '|',
                  $tempTeamID, '|', ItemTeam::$mCurrIndex, '|', mType);
}

void QOZ_TeamSet::addList() {
    const bool isRival = mType == ItemTeam::SHOW_TYPE_DYNAMIC;
    // Comes first, as the rows, the snapshot and the figures below are all taken from `$tempTeam`.
    if (!isRival) $tempTeam = $userData()[PlayerRecord::team][$tempTeamID];
    std::vector<Value> rows = isRival ? rivalRows() : ownRows();
    // Taken before the rows are moved into the list. For another player's team it stays empty.
    mShownRows = isRival ? std::string() : shownRows(rows);
    setListTimer(std::move(rows), rowsOf<ItemTeam>(), false);

    $tempTeamSelectLS = isRival ? 0 : getTeamLeaderShip(Rules::teamSlots($tempTeam));
    $tempUserLS = getLeaderShip();
    mLeadership->setText(getLanguageStr(kOutOf, $tempTeamSelectLS, $tempUserLS));
    showPower();

    // An index of -1, or one equal to the item count, leaves the new list unscrolled and with
    // nothing selected.
    if (ItemTeam::$mCurrIndex < 0 || ItemTeam::$mCurrIndex >= mList->itemCount()) return;
    mList->scrollToIndex(ItemTeam::$mCurrIndex);
    mList->setSelectedIndex(ItemTeam::$mCurrIndex);
}

std::vector<Value> QOZ_TeamSet::ownRows() const {
    std::vector<Value> rows = ItemTeam::rowsOfTeam($tempTeam);
    // Both kinds of team page give their members the same type; only the board's row, added
    // afterwards, has the other.
    numberRows(rows, isTeamPage() ? ItemTeam::SHOW_TYPE_TEAM : mType);
    if (isTeamPage()) rows.push_back(boardRow());
    return rows;
}

std::vector<Value> QOZ_TeamSet::rivalRows() const {
    // Members are arrays of key, level and star level. The last entry may be the formation board instead.
    const Value members = mData["data"].exists() ? mData["data"] : mData["data_base"];
    std::vector<Value> rows;
    // Makes one row for each slot, whatever the data holds. An entry that is not an array becomes
    // a row with an empty id, so later members keep their places.
    for (int slot = 0; slot < Rules::kTeamSlots; ++slot) {
        const Value member = members[slot];
        rows.push_back(member.isArray() ? member : Value::object({{"id", ""}}));
        if (!member.isArray()) continue;
        // Gives the array named fields, since `numberRows` looks for `id`. A member with 12 and 3
        // after its key gets `lv` 12 and `slv` 3.
        member.set("id", member[0]);
        member.set("lv", member[1]);
        member.set("slv", member[2]);
    }
    numberRows(rows, ItemTeam::SHOW_TYPE_DYNAMIC);

    // If the last entry is a member's array, there is no board in the data and the board's row
    // gets null.
    const Value last = members[members.size() - 1];
    rows.push_back(boardRow());
    rows.back().set("data_base", last.isObject() ? last : nullptr);
    return rows;
}

// Loads nothing itself: whoever changes the team must have put it into `$tempTeam` before this
// runs, as `addList` and `refresh` do for the own team.
void QOZ_TeamSet::showPower() {
    $tempTeamPower = getTeamPower(Rules::teamSlots($tempTeam));
    mPower->setText(Tools::formateNum($tempTeamPower));
}

void QOZ_TeamSet::visibleTxt(bool visible) {
    mFigures->setVisible(visible);
}

// Only takes the two off the display. The members still hold them, because `addList`, `size` and
// `time_Tick` go on using them.
void QOZ_TeamSet::clearBottom() {
    mInfoBar->removeFromParent();
    mFigures->removeFromParent();
}

void QOZ_TeamSet::clearEdit() {
    // Nothing else here uses the group once it is built, so it can be let go altogether.
    discard(mEditGroup);
}

// Leaves the arrows, the edit button and the texts where they were built.
void QOZ_TeamSet::size(double width, double listX, double listY) {
    mTitleBar->setWidth(width);
    mInfoBar->setWidth(width);
    mListPlace = {listX, listY};
}

QOZ_TextPop* QOZ_TeamSet::show_TextPop() {
    // Set together with the bubble: while there are no tips, `time_Tick` returns before it touches
    // `mTextPop`, so ticks that come earlier do no harm.
    mTips = ROLL_LIST;
    mTextPop = make<QOZ_TextPop>(305, 105, QOZ_TextPop::TEXTPOP_TOP);
    mTextPop->setName("tip");
    return mTextPop;
}

void QOZ_TeamSet::addTick() {
    TimeManager::instance().regsiter(kTickName, this, [this](int) { time_Tick(); });
}

void QOZ_TeamSet::removeTick() {
    TimeManager::instance().unregister(kTickName);
}

void QOZ_TeamSet::time_Tick() {
    constexpr int kGrowSeconds = 1;
    constexpr int kLastSlotShift = 200;

    // The leader never speaks.
    std::vector<int> speakers;
    // Looks at the first team, whichever one `$tempTeamID` selects. Empty slots are left out, so
    // the random choice below falls on a member.
    for (int slot = 1; slot < Rules::kTeamSlots; ++slot) {
        if ($userData()[PlayerRecord::team][0][slot]) speakers.push_back(slot);
    }
    if (speakers.empty() || mTips.empty()) return;

    const RadioConfig radio;
    // Ticks count as quiet only while no bubble is playing. With a pause of 3, three quiet ticks
    // pass and the fourth brings the next tip.
    if (mQuietTicks < radio.bubblePauseSeconds()) {
        if (!mTextPop->isPlaying()) ++mQuietTicks;
        return;
    }
    mQuietTicks = 0;
    const int slot = speakers[Random::below(static_cast<int>(speakers.size()))];
    // Starts from the strip's own position, because the bubble lies in the strip's parent. Slot 2
    // puts it 220 to the right of that.
    mTextPop->setPosition(position() + Point{20 + kSlotWidth * slot, mInfoBar->bounds().bottom() - 25});
    // The speaker is random but the tips go in order, starting again after the last.
    mTextPop->show(mTips[mNextTip++ % mTips.size()], kGrowSeconds, radio.bubbleStaySeconds(),
                   slot == Rules::kTeamSlots - 1 ? kLastSlotShift : 0);
}
