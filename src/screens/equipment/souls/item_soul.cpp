/*
 * Draws the row of one soul set and exchanges a complete set for its hero or piece. The same code
 * serves both kinds: mKind selects an Exchange, which holds the operation, parameter, record and
 * event that differ. A tap on the button checks for room and sends the request; storeExchange then
 * stores the reply, shows the prize and dispatches the kind's event. The counts are worked out
 * from the user data whenever souls is called and are not kept in the row.
 */
#include "screens/equipment/souls/item_soul.h"

#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/prompts.h"
#include "game/global/purchases.h"
#include "game/global/text_style.h"
#include "game/ui/equipment/equip_views.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "screens/equipment/common/bag.h"
#include "screens/equipment/common/controls.h"

using namespace EquipControls;
using namespace EquipViews;
using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;
using Rules::SoulKind;

namespace {

constexpr MessageId kProgress{97508}, kIncomplete{97509}, kExchange{20432}, kExchanged{97514};
constexpr MessageId kSoulsMissing{90600}, kSoulsComplete{90604};

constexpr Rect kPlate{105, 0, 488, 105};
constexpr Point kIcon{8, 7};
constexpr double kTextX = 120;
constexpr Point kControlCentre{520, 52};

/// What differs between the souls of heroes and of equipment.
struct Exchange {
    MessageId requirement;
    Operation send;
    const char* parameter;
    const char* bag;
    const char* event;
};

// Gives a reference to a static constant, so callers may hold it after the call. Any kind other
// than hero is treated as a piece.
const Exchange& exchangeOf(SoulKind kind) {
    static constexpr Exchange kHero{97511, SendServiceAMFFun::send_user_avatar_soul, "aid", "avatars",
                                    MainEvent::UPDATE_AVATARSOUL_LIST};
    static constexpr Exchange kPiece{97516, SendServiceAMFFun::send_user_equip_soul, "eid", "my_equips",
                                     MainEvent::UPDATE_EQUIPSOUL_LIST};
    return kind == SoulKind::hero ? kHero : kPiece;
}

/// The English texts have no room for a name.
std::string unlessEnglish(const std::string& name) {
    return MainConfig::$isEnglish ? "" : name;
}

void storeExchange(SoulKind kind, const Value& reply) {
    const Exchange& exchange = exchangeOf(kind);
    playSound("compound");
    // The prize's record and the souls are stored separately, so one that doesn't fit doesn't keep
    // the other from being stored.
    PlayerRecord::storeIfFits($userData(), exchange.bag, reply["data"][exchange.bag]);
    PlayerRecord::storeIfFits($userData(), Rules::soulTable(kind), reply["data"][Rules::soulTable(kind)]);

    const std::string type(Rules::soulPrize(kind));
    // The id is read from the reply's "params", under the same parameter name that the request
    // used.
    const Value prize = Value::object({{reply["params"][exchange.parameter].text(), 1}});
    GlobalFunction::popAward({.type = type,
                              .msg = getLanguageStr(kExchanged, GlobalFunction::describeAward(type, prize).msg),
                              .item = prize,
                              .addMsg = false});
    // Dispatched last, so that a list which redraws on it reads the new records.
    $mEventDispatcher->dispatch(exchange.event);
}

}  // namespace

Rules::SoulSet ItemSoul::souls() const {
    return Rules::soulSet(tables(), $userData(), mKind, data().text());
}

std::string ItemSoul::prizeName() const {
    return tables().table(Rules::soulPrize(mKind))[data()]["name"].text();
}

void ItemSoul::init(const Value& id) {
    const Rules::SoulSet set = souls();
    // A set may have no needed number; the texts then show 0.
    const int needed = set.needed.value_or(0);
    setName(set.id);
    // The plate takes the taps that tell the progress, while the exchange button lies over it with
    // its own.
    add(makeParchment({kPlate.width, kPlate.height}), {kPlate.x, kPlate.y})
        ->onTouchEnded(this, &ItemSoul::tellProgress);
    add(GlobalFunction::getAwardByType(Rules::soulTable(mKind), Value::object({{id.text(), 1}}), {.list = list()}).ui,
        kIcon);

    add(makeWords(prizeName(), 20, 0x111111), {kTextX, 10});
    const std::string requirement = getLanguageStr(exchangeOf(mKind).requirement, needed, unlessEnglish(prizeName()));
    add(GlobalTextStyle::getMessageText(requirement, GlobalTextStyle::COLOR_task, 30, 15), {kTextX, 43});
    add(makeWords(getLanguageStr(kProgress, set.held, needed), 15, set.isComplete() ? 0x003300 : kDarkRed),
        {kTextX, 67});

    // An incomplete set ends here with a note in the button's place, so exchange can't be tapped
    // for it.
    if (!set.isComplete())
        return add(makeWords(getLanguageStr(kIncomplete), 20, kDarkRed), {})->centerAt(kControlCentre);
    QOZ_Scale9Button* button = add(makeButton("exchange", kExchange, {120, 70}), {});
    button->centerAt(kControlCentre);
    button->showGlow();
    button->onTap(this, &ItemSoul::exchange);
}

void ItemSoul::layoutWH() {
    // The width runs to the plate's right edge, 105 + 488 = 593, and so includes the icon at its
    // left.
    setSize(kPlate.right(), kPlate.height);
}

void ItemSoul::tellProgress() {
    // A touch that ends a scroll must not bring up the words.
    if (isListScrolling()) return;
    // Counted anew at the tap, because the souls may have changed since the row was drawn.
    const int missing = souls().missing();
    overlay().popWords(missing > 0 ? getLanguageStr(kSoulsMissing, missing, unlessEnglish(prizeName()))
                                   : getLanguageStr(kSoulsComplete, prizeName()));
}

void ItemSoul::exchange() {
    // Only the room that the prize will take is tested: the bag for a piece, the heroes' places
    // for a hero.
    if (mKind == SoulKind::piece && Bag::isFull()) return GlobalFunction::popEquipFull();
    if (mKind == SoulKind::hero && Bag::hasNoRoomForHero()) return GlobalFunction::popAvatarLen();
    // Noted before the request goes out, while the row still has its index.
    currSoulIndex = index();
    const Exchange& way = exchangeOf(mKind);
    // The kind is kept with the request and the callback captures nothing, so the reply can be
    // stored even if this row is gone by then.
    way.send(Value::object({{way.parameter, data()}}),
             RecordHalf::keeping([](const Value& reply, SoulKind kind) { storeExchange(kind, reply); }, mKind));
}
