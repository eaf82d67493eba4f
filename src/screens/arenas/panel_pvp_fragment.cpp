// The holders from whom a missing part of a fragment set may be snatched.

#include "core/random.h"
#include "core/strings.h"
#include "game/global/energy.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/palettes.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/vip.h"
#include "game/module/equip.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/controls/list.h"
#include "rules/names.h"
#include "screens/arenas/item_pvp.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kFragments{20437}, kStamina{90515}, kStaminaFigures{90516}, kRefresh{90413};
constexpr MessageId kSnatch{20434}, kLevel{20004};
constexpr Size kFrame{640, 730};
constexpr Color kInk = 0x4D1711, kLevelInk = 0x695913;
constexpr double kListTop = 100;
constexpr double kListHeight = 510;
// In seconds, the same unit as the server clock that refresh compares it with.
constexpr double kRefreshSeconds = 5;
constexpr Size kRow{590, 120};
constexpr Size kButton{84, 60};
constexpr double kHeroStep = 60;
constexpr int kShownHeroes = 3;
/// The edition that hides names and VIP badges unless "fragment_pk" allows them.
constexpr char kNamelessEdition[] = "ed22";
// Position inside the "fragment_pk" list of the entry that chechPFOperation reads; a value above 0
// there keeps names and badges visible.
constexpr int kShowsNames = 5;

// Looks for the mark anywhere in the uid, not just at its start. The result travels in the row as
// "isRobot" and decides which hero figures the row reads.
bool checkIsRobot(std::string_view uid) {
    return contains(uid, "b_");
}

/// A missing part, drawn at random; 0 when none is missing.
int getRandomNull(const Value& counts) {
    // Collects positions, not counts: with counts 2, 0, 1, 0 the candidates are 1 and 3, and the
    // shuffle decides which of them comes first.
    std::vector<int> missing;
    for (int i = 0; i < counts.size(); ++i) {
        if (counts[i].number() <= 0) missing.push_back(i);
    }
    if (missing.empty()) return 0;
    Random::shuffle(missing);
    return missing.front();
}

// One holder in the list: up to three heroes, name, level, the part on offer and a button that
// leads to the line-up. It reads the record built by PanelPVPFragment::showHolders, so the keys
// there and here must change together.
class ItemPVPFragment : public ItemPVP {
    void init(const Value& record) override {
        mSize = kRow;
        setName(concat("holder_", record["uid"].text()));
        mBox_UIs = add(make<Container>(), {});
        mBox_UIs->setTouchable(false);
        mBox_UIs->add(
            GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", kRow.width, kRow.height, {30, 30, 30, 30}), {});

        const bool isRobot = record["isRobot"].truthy();
        mBox_avatars = mBox_UIs->add(make<Container>(), {12, 10});
        int place = 0;
        std::vector<Ref<DisplayObject>> pictures;
        for (const Value& hero : record["data_base"].elements()) {
            // A hero is a list that begins with its template's id; anything else in the list is no hero to show.
            if (!hero.isArray() || !hero[0].isText()) continue;
            // The place counts heroes shown, not entries read, so a skipped entry does not use up
            // one of the three places.
            if (place == kShownHeroes) break;
            Value stats = Value::object({{"lv", hero[1]}, {"slv", hero[2]}});
            // The five figures sit at positions 3 to 7, so the list must hold more than 7 entries
            // before they are read. A robot's heroes, and shorter lists, give the avatar just the
            // two levels.
            if (!isRobot && hero.size() > 7) {
                const char* fields[] = {"hp", "ap", "de_ph", "de_ma", "phase"};
                for (int i = 0; i < 5; ++i) stats.set(fields[i], hero[3 + i]);
                stats.set("morph", hero[11]);
            }
            Ref<HeroCard> picture = getAvatarRes(Avatar(hero[0].text(), stats));
            // The first hero is larger, and the others are set 18 lower. They stand at x 0, 60 and
            // 120, closer than a card is meant to be seen in full, so they may overlap.
            picture->setScale(place == 0 ? 0.8 : 0.6);
            picture->setPosition({place * kHeroStep, place == 0 ? 0.0 : 18.0});
            pictures.push_back(picture);
            ++place;
        }
        // Added from last to first, because a later child is drawn over an earlier one: the first
        // hero ends up on top of its neighbours.
        for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) mBox_avatars->addChild(*it);

        auto* name = mBox_UIs->add(
            GlobalTextStyle::getBitmapText(180, 30, Rules::shownName(record["name"].text()), 20, kInk), {235, 14});
        mBox_UIs->add(
            GlobalTextStyle::getBitmapText(120, 26, getLanguageStr(kLevel, record["lvMax"].integer()), 18, kLevelInk),
            {235, 44});
        // Stays null where VIP badges are not shown, which is why chechPFOperation tests it before
        // hiding it.
        Ref<Image> vip;
        if (GlobalFunction::checkIOSvip() && !MainConfig::$isEA) {
            vip = GlobalFunction::getVipImg(record["vip_lv"].integer());
            vip->setScale(0.5);
            mBox_UIs->add(vip, {350, 58});
        }
        chechPFOperation(name, vip);

        // The set is the same for the whole list, but the part index was drawn separately for each
        // row, so neighbouring rows may offer different parts.
        Fragment piece(record["eid"].text());
        piece.fragIndex = record["indexID_s"].integer();
        Ref<Container> picture = piece.getFragRes();
        picture->setScale(0.8);
        picture->setName("piece");
        // The scale and the frame must be settled first, since the picture's width decides its x:
        // it ends 30 left of a button's width from the row's right edge.
        mBox_UIs->add(picture, {kRow.width - kButton.width - 30 - picture->width(), 0})->centerY(kRow.height / 2);

        mBtn_pk = add(make<QOZ_Scale9Button>(getLanguageStr(kSnatch), kButton.width, kButton.height,
                                             QOZ_Scale9Button::BUTTON_SMALL),
                      {kRow.width - kButton.width - 14, (kRow.height - kButton.height) / 2});
        mBtn_pk->setName("snatch");
        mBtn_pk->onTap(this, &ItemPVPFragment::onTRIGGERED_btns);
    }

    // Hides the name and the badge only when both tests fail to let them through: the configured
    // entry is not above 0 and the running edition is the nameless one. It must run after both
    // objects are made.
    void chechPFOperation(DisplayObject* name, DisplayObject* vip) {
        if ($mConfig_simple["fragment_pk"][kShowsNames].number() > 0) return;
        if (GlobalLocalStore::$pf_type_curr != kNamelessEdition) return;
        name->setVisible(false);
        if (vip) vip->setVisible(false);
    }

    void onTRIGGERED_btns() override {
        // The clone lets the two fields below be overwritten without touching the row's own
        // record. In the row, "id" is the holder's uid and "data_base" the holder's heroes; in
        // $fragment_data they are the set's id and its part counts. The row's "uid" and "eid"
        // still tell holder and set apart afterwards. $fragment_data must be read before it is
        // replaced.
        soundTriggered();
        // The set stays the one that opened the list, so that a later refresh draws from the same counts.
        const Value chosen = data().clone();
        chosen.set("id", $fragment_data["id"]);
        chosen.set("data_base", $fragment_data["data_base"]);
        $fragment_data = chosen;
        showPopUp(GlobalConstUIName::CENTER_PVP_FRAGMENT_EMBATTLE);
    }
};

// Keeps the chosen set, asks the server for holders and turns the reply into rows. Opening and the
// refresh button share load; only the button is held back by the waiting time.
class PanelPVPFragment : public PanelCenterMainAvatar {
    void initializeHandler() override {
        // A private copy, because a tap on a row replaces $fragment_data while this list may go on
        // drawing parts from the counts.
        mSet = $fragment_data.clone();
        const std::string title = Equip(mSet["id"].text()).equipData().name + getLanguageStr(kFragments);
        setPopPanelBg(title, {.height = kFrame.height, .width = kFrame.width});

        const Rules::EnergyState stamina = GlobalFunction::getFragmentPower();
        add(GlobalTextStyle::getBitmapText(200, 28, getLanguageStr(kStamina), 20, 0xFFFFFF), {40, _height - 84});
        // The third colour turns from gold to dark red when no stamina is left, so a figure of 0
        // stands out.
        const Palette palette{0xFFFFFF, 0xFFCC66, stamina.energy == 0 ? Color{0x990000} : Color{0xFFCC66}, 0x990000};
        auto figures = GlobalTextStyle::getMessageText(getLanguageStr(kStaminaFigures, stamina.energy, stamina.max),
                                                       palette, 23, 20);
        figures->setName("stamina");
        add(figures, {40, _height - 56});

        auto* refresh =
            add(make<QOZ_Scale9Button>(getLanguageStr(kRefresh), 130, 56), {_width - 130 - 30, _height - 56 - 22});
        refresh->setName("refresh");
        refresh->onTap(this, &PanelPVPFragment::refresh);

        mList = add(makeList({_width - 40, kListHeight}, ListLayout::vertical(4)), {20, kListTop});
        mList->setName("holders");
        // The opening load does not set the time, so the first tap on refresh is not held back by
        // it.
        mLastRefresh = 0;
        load();
    }

    void refresh() {
        const double now = SendAndSelect::$systemTimer_nowSecond;
        // Exactly 5 seconds is still too soon: after a refresh at 100, a tap at 105 is dropped and
        // one at 106 goes through. A dropped tap leaves mLastRefresh alone, so repeated tapping
        // does not lengthen the wait.
        if (now - mLastRefresh <= kRefreshSeconds) return;
        mLastRefresh = now;
        load();
    }

    void load() {
        // The reply arrives later and goes to showHolders through drawOn, bound to this panel.
        SendServiceAMFFun::send_user_get_fragment_uids({}, {}, drawOn(this, &PanelPVPFragment::showHolders));
    }

    void showHolders(const Value& reply) {
        std::vector<Value> rows;
        for (const Value& candidate : reply["data"].elements()) {
            // A candidate is a list in fixed order: uid, name, level, VIP level, heroes. The set's
            // id and the part index are not in the reply; they are added here from mSet.
            const std::string uid = candidate[0].text();
            rows.push_back(Value::object({{"id", uid},
                                          {"uid", uid},
                                          {"eid", mSet["id"]},
                                          {"name", candidate[1]},
                                          {"lvMax", candidate[2]},
                                          {"vip_lv", candidate[3]},
                                          {"data_base", candidate[4]},
                                          {"isRobot", checkIsRobot(uid)},
                                          {"indexID_s", getRandomNull(mSet["data_base"])}}));
        }
        // A refresh hands the same list a whole new set of rows, so nothing of the former reply is
        // kept.
        mList->setItems(std::move(rows), rowsOf<ItemPVPFragment>());
        // Each holder opens the line-up.
        askAhead(GlobalConstUIName::CENTER_PVP_FRAGMENT_EMBATTLE);
    }

    Value mSet;
    double mLastRefresh = 0;
};

const ScreenTable kScreens{Screen::popUp<PanelPVPFragment>(GlobalConstUIName::CENTER_PVP_FRAGMENT)};

}  // namespace
