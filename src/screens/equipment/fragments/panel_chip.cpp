/*
 * Shows the player's fragment sets as cards and keeps them up to date. PanelChip asks the server
 * for the sets, stores them in the user data, tells of lost parts, and then fills the list from
 * what was stored. A full card sends a compose request, whose reply updates the user data and
 * dispatches UPDATE_FRAGMENT_LIST; the panel hears that and asks again. A card that isn't full
 * leads to the snatching pop-up, with its set handed over in $fragment_data.
 */
#include "screens/equipment/fragments/panel_chip.h"

#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/equipment.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/palettes.h"
#include "game/global/prompts.h"
#include "game/global/purchases.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/ui_factories.h"
#include "game/ports/guide.h"
#include "game/ui/equipment/equip_views.h"
#include "game/ui/item_base.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "net/operations.h"
#include "rules/ids.h"
#include "rules/player_record.h"
#include "screens/equipment/common/bag.h"
#include "screens/equipment/common/controls.h"

using namespace EquipControls;
using namespace EquipViews;
using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kAbout{90658}, kNoSets{90182}, kLostHeading{90184}, kFragments{20437};
constexpr MessageId kCompose{20432}, kSnatch{20433}, kNoStamina{20098}, kReceived{90062};

constexpr char kFragmentTalk[] = "M14_1";

constexpr Size kCard{155, 222};
constexpr Point kPicture{32, 14};
constexpr double kStripHeight = 24;
constexpr Size kButton{105, 70};
constexpr double kAboutHeight = 40;

/// The piece made is the one asked for, not the reply's echo of it, which a spoilt reply may give as no piece.
void reService(const Value& reply, const Value& piece) {
    playSound("drop");
    const Value data = reply["data"];
    // The new fragments and pieces go into the user data before the event below, so that its
    // listeners find them there.
    GlobalFunction::update_UserData(
        Value::object({{"new_fragments", data["fragment"]}, {"new_equips", data["get_equips"]}}));
    const Value prize = Value::object({{piece.text(), 1}});
    const std::string name = GlobalFunction::describeAward("equip", prize).msg;
    GlobalFunction::popAward({.type = "equip", .msg = getLanguageStr(kReceived, name), .item = prize, .addMsg = false});
    $mEventDispatcher->dispatch(MainEvent::UPDATE_FRAGMENT_LIST);
}

/// One set: {"id": the piece's id, "data_base": how many of each part are held}.
class ItemFragment : public ItemBase {
    void init(const Value& set) override {
        const EquipData piece = Equip(set["id"].text()).equipData();
        setName(piece.id);
        add(makeDarkPlate({kCard.width - 8, kCard.height - 6}), {4, 0});
        addPicture(piece);
        add(makeLine(piece.name, kCard.width - 16, 18, kWhite, HAlign::center), {8, kPicture.y + kPictureSide});

        // This one test picks the label, the name and the action of the button, so that they can't
        // disagree.
        const bool isFull = GlobalFunction::checkFragmentIsFull(set["data_base"]);
        auto* button = add(isFull ? makeButton("compose", kCompose, kButton) : makeButton("snatch", kSnatch, kButton),
                           {(kCard.width - kButton.width) / 2, kCard.height - kButton.height - 16});
        button->onTap(this, isFull ? &ItemFragment::compose : &ItemFragment::snatch);
        if (isFull) button->showGlow();
    }

    void addPicture(const EquipData& piece) {
        auto* picture = add(make<QOZ_Button>("", piece.res + "0000"), kPicture);
        picture->setName("picture");
        // The pop-up gets the whole set, as it needs both the piece's id and the counts.
        picture->onTap(this, [this] { showPopUp(GlobalConstUIName::CENTER_PVP_CHIP_INFO, data()); });

        const int held = GlobalFunction::getFragmentNumType(data()["data_base"]);
        const Quad* strip =
            picture->add(make<Quad>(kPictureSide, kStripHeight, 0x000000, 0.5), {0, kPictureSide - kStripHeight});
        // Reads as kinds of part held over parts needed, one for each star: "2/4" for a four-star
        // piece with two of them.
        picture->add(makeLine(concat(held, "/", Rules::starOf(piece.id)), kPictureSide, 18, kWhite, HAlign::center), {})
            ->centerY(strip->bounds().center().y);
        add(GlobalFunction::getTagPopTip(held), {})->centerAt(kPicture + Point{kPictureSide - 2, 6});
    }

    void layoutWH() override { setSize(kCard.width, kCard.height); }

    void compose() {
        // Tested before sending, because the composed piece needs a place in the bag.
        if (Bag::isFull()) return GlobalFunction::popEquipFull();
        const Value piece = data()["id"];
        // The id travels with the request, so that reService can name the prize without reading it
        // from the reply.
        SendServiceAMFFun::send_user_compose_fragment(Value::object({{"eid", piece}}),
                                                      RecordHalf::keeping(&reService, piece));
    }

    // The tests run in order and the first that fails ends the tap with its own prompt: stamina,
    // then room for a hero, then room for a piece. The pop-up opens only when all three pass.
    void snatch() {
        // Energy equal to the price of one fight is enough; only less leads to the offer to buy.
        if (GlobalFunction::getFragmentPower().energy < tables().fragmentEnergy().perFight()) {
            return GlobalFunction::sevice_pvp_buy(getLanguageStr(kNoStamina));
        }
        if (Bag::hasNoRoomForHero()) return GlobalFunction::popAvatarLen();
        if (Bag::isFull()) return GlobalFunction::popEquipFull();
        // The pop-up is opened without data, so the set must be in the global first. It is a
        // clone, so later changes to the card's data don't reach it.
        $fragment_data = data().clone();
        showPopUp(GlobalConstUIName::CENTER_PVP_FRAGMENT);
    }
};

/// Those of which a part is held, and those that are always offered: the most stars first.
std::vector<Value> listedSets() {
    const Value held = $userData()[PlayerRecord::fragment]["equips"];
    std::vector<std::string> ids = held.keys();
    // An id may remain in the record with all its counts at zero; such a set is dropped here.
    std::erase_if(ids, [&](const std::string& id) { return GlobalFunction::getFragmentNumType(held[id]) == 0; });
    for (const Value& kept : $mConfig_simple["fragment_keep"].elements()) {
        // A set that is always offered comes back here even if it was dropped just above, and the
        // search keeps it from being listed twice.
        if (std::ranges::find(ids, kept.text()) == ids.end()) ids.push_back(kept.text());
    }
    // The stars are negated to put the highest first. Among equal stars the number after the first
    // underscore decides, compared as a number: an id ending in "_2" comes before one ending in
    // "_10", which a comparison of texts would turn round.
    std::ranges::sort(
        ids, {}, [](const std::string& id) { return std::pair(-Rules::starOf(id), textToNumber(field(id, "_", 1))); });

    std::vector<Value> sets;
    for (const std::string& id : ids) {
        // A set with no record gets one zero for each star, such as four zeros for a four-star
        // piece, so that the cards can count its parts like any other.
        const Value parts = held[id].orElse(Value::arrayOf(std::vector<int>(Rules::starOf(id))));
        sets.push_back(Value::object({{"id", id}, {"data_base", parts}}));
    }
    return sets;
}

/// `lost` has a list for each set, with an element for each part that other players have snatched.
void popLostParts(const Value& lost) {
    // The usual case: with no loss there is neither sound nor pop-up.
    if (lost.empty()) return;
    playSound("stun");
    const Palette& palette = GlobalTextStyle::COLOR_W_Y_Y_G;
    std::string text = Tools::formatLineX(getLanguageStr(kLostHeading), palette, 18) + "<br>";
    for (const auto& [id, parts] : lost.members()) {
        const std::string name = Equip(id).equipData().name + getLanguageStr(kFragments);
        // The loss is the length of the set's list: two elements give "{-2}".
        text += "<br>" + Tools::formatLineX(concat("[", name, "] {-", parts.size(), "}"), palette);
    }
    GlobalFunction::popTips("", Tools::formatHtmlTextBr({text}, HAlign::center),
                            DialogOptions{.aid = GlobalFunction::gatekeeper()});
}

}  // namespace

void PanelChip::initializeHandler() {
    add(makeWords(getLanguageStr(kAbout), 20, kGold), {16, kTop + 4});
    mList = add(makeList({$mStageWidth - 20, 0}, ListLayout::tiled(0, 4, {.bottom = 15}, HAlign::left)),
                {10, kTop + kAboutHeight});
    // The list is made with no height and gets it here, once its top, 165, is known.
    setListHeight(mList->y());
    // The cards don't know the panel; after a composition this event is what makes it load the
    // sets again.
    $mEventDispatcher->on(MainEvent::UPDATE_FRAGMENT_LIST, this, &PanelChip::selectFragment);
    selectFragment();
    if (guide().checkGuide(kFragmentTalk) == GuideControl::kNotStarted) overlay().clearIfNoGuide();
}

void PanelChip::selectFragment() {
    // The reply is handled in two halves: the first stores the sets, and addList then reads them
    // from the user data, not from the reply.
    SendServiceAMFFun::send_user_get_my_fragments(
        {},
        [](const Value& reply) {
            constexpr int kHeld = 0, kLost = 1;
            // Pieces whose parts a spoilt reply gives as no list of counts are no set of fragments.
            const Value held = Value::object({{"equips", reply["data"][kHeld]["equips"]}});
            // If the sets don't have the right form, the stored ones stay as they were and the
            // list is drawn from those.
            if (PlayerRecord::fits(*PlayerRecord::find(PlayerRecord::fragment), held) && held["equips"].isObject())
                $userData().ensureObject(PlayerRecord::fragment).set("equips", held["equips"]);
            // The server tells of a loss only once.
            popLostParts(reply["data"][kLost]);
        },
        drawOn(this, &PanelChip::addList));
}

void PanelChip::addList() {
    setListTimer(listedSets(), rowsOf<ItemFragment>(), false);
    // The hint is also taken away, since an earlier load may have left it over a list that now has
    // cards.
    mList->itemCount() == 0 ? setTips(getLanguageStr(kNoSets)) : delTips();
}
