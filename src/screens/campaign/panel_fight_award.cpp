// The prize cards after a fight against a rival. The server has chosen the gift; the pick only decides where it shows.

#include <algorithm>
#include <array>

#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ports/top_bar.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using GlobalTextStyle::getTextField;

namespace {

constexpr MessageId kTitle{90460};
constexpr MessageId kPickOne{90461};
constexpr MessageId kClose{20121};

constexpr int kCards = 3;
constexpr Point kFirstCard{75, 220};
constexpr double kCardPitch = 175;

constexpr double kPulseSeconds = 0.1;
constexpr double kHighlightSeconds = 0.5;
constexpr double kHalfTurnSeconds = 0.2;
constexpr double kOthersDelay = 0.5;

// Both ways out end here, the close button and the case without cards, so the waiting results are
// told either way.
void releaseResults() {
    topBar().checkTimer(true);
    $mEventDispatcher->dispatch(MainEvent::UPDATE_FIGHTAWARD);
}

/// The results wait for the cards to close, so they must be told when there are none.
bool skipWithoutCards() {
    if (!$poke_Data["gift_list"].empty()) return false;
    // No panel exists in this case, so the router owns the delayed call.
    after(router(), 0, releaseResults);
    return true;
}

// These types are drawn at 0.8 of their size; the others keep their full size.
bool isCardLike(std::string_view type) {
    return type == "avatar" || type == "avatar_soul" || type == "equip" || type == "equip_soul" || type == "fragment";
}

// Three cards pulse in turn until one is tapped. The pick turns that card and shows the prize,
// then the other two turn and show the gifts that were not won, and only then can the panel be
// closed. In a replay the stored pick is made at once, without pulsing.
class PanelFightAward : public PanelBase {
    void initializeHandler() override;
    void getData();
    void addCards();
    void highlight(int card);
    void pick(int card);
    void turn(Image* card, Callback turned = {});
    void revealPrize();
    void revealOthers();
    void showGift(const Value::Member& gift, const Image& card);
    void close();

    Value::Member _gift;
    // The gifts not won, in the server's order.
    std::vector<Value::Member> _data;
    std::array<Ref<Image>, kCards> _cards;
    // Stays at -1 until a card is picked.
    int _index = -1;
    Ref<Image> _effect;
    Ref<QOZ_Scale9Button> _close;
    // Owns the timer of the next pulse; resetting it ends the chain.
    Scope mHighlighting;
};

void PanelFightAward::initializeHandler() {
    Image* background = add(createImage("UI_bg_vip_buy_1_0000"), {});
    background->centerX($mStageWidth / 2);
    _width = background->width();
    _height = background->height();
    add(getTextField(getLanguageStr(kTitle), 30, 0x990000, HAlign::center, $mStageWidth, 46), {0, 110});
    add(getTextField(getLanguageStr(kPickOne), 35, 0x4B2C1B, HAlign::center, 500, 50), {70, 160});

    _close = add(make<QOZ_Scale9Button>(getLanguageStr(kClose), 150, 70), {0, _height - 120});
    _close->centerX($mStageWidth / 2);
    _close->setName("close");
    // Opened again by revealOthers, so the panel cannot be left half way through.
    _close->setEnabled(false);
    _close->onTap(this, &PanelFightAward::close);

    getData();
    addCards();
    // The stored index is clamped to 0..2, because it is used directly to index the cards.
    $isFightReplay ? pick(std::clamp($isFightAwardIndex, 0, kCards - 1)) : highlight(0);
}

// Splits the list by position: with "poke_gift_index" 1 and three entries, entry 1 becomes the
// prize and entries 0 and 2 go to _data. An index outside the list leaves the prize empty, and
// showGift then draws nothing.
void PanelFightAward::getData() {
    const Value gifts = $poke_Data["gift_list"];
    for (int i = 0; i < gifts.size(); ++i) {
        for (const Value::Member& gift : gifts[i].members()) {
            (i == $poke_Data["poke_gift_index"].integer() ? _gift : _data.emplace_back()) = gift;
        }
    }
}

void PanelFightAward::addCards() {
    for (int i = 0; i < kCards; ++i) {
        Image* card = _cards[i] = add(createImage("UI_card_bg_0"), {});
        card->setName(concat("card", i));
        card->centerPivot();
        // Scaling must happen about the middle, so the pivot is centred and added back to the
        // position. The cards' left edges stay at 75, 250 and 425.
        card->setPosition(kFirstCard + card->pivot() + Point{kCardPitch * i, 0});
        card->onTouchEnded(this, [this, i] { pick(i); });
    }
}

void PanelFightAward::highlight(int card) {
    tween(_cards[card], kPulseSeconds).scaleTo(1.2).repeat(2).reverse();
    // Each pulse arranges the next, after card 2 comes card 0 again. The half second leaves time
    // for the swing out and back, 0.1 seconds each way.
    after(&mHighlighting, kHighlightSeconds, whileAlive(this, [=, this] { highlight((card + 1) % kCards); }));
}

// The pulse chain has to end first, or its timer would scale a card while it turns.
void PanelFightAward::pick(int card) {
    mHighlighting.reset();
    // Kept in shared state too, so that a replay can repeat the pick.
    $isFightAwardIndex = _index = card;
    for (Image* each : _cards) {
        stopAnimationsOf(each);
        // An animation stopped half way leaves the card enlarged, so its size is put back.
        each->setScale(1);
        // Applies to all the cards, which makes the first pick final.
        each->setTouchable(false);
    }
    SoundManager::getOnlyExample().playSound("avatarStarUp");
    turn(_cards[card], [this] { revealPrize(); });
}

void PanelFightAward::turn(Image* card, Callback turned) {
    tween(card, kHalfTurnSeconds).scaleXTo(0).onComplete(this, [=, this] {
        card->setTexture(getTexture("UI_card_bg_1"));
        Tween& opening = tween(card, kHalfTurnSeconds).scaleXTo(1);
        if (turned) opening.onComplete(this, turned);
    });
}

void PanelFightAward::revealPrize() {
    _effect = add(createImage("UI_card_effect"), _cards[_index]->position());
    _effect->centerPivot();
    _effect->setTouchable(false);
    // Added once more to bring the card in front of the glow; the gift is added after it and so
    // lies on top of both.
    addChild(_cards[_index]);
    showGift(_gift, *_cards[_index]);

    for (int i = 0; i < kCards; ++i) {
        if (i != _index) turn(_cards[i]);
    }
    // The half second outlasts the 0.4 that the other cards need to turn, so their gifts do not
    // appear on backs.
    after(this, kOthersDelay, [this] { revealOthers(); });
}

void PanelFightAward::revealOthers() {
    auto next = _data.begin();
    for (int i = 0; i < kCards && next != _data.end(); ++i) {
        // The iterator moves only when a card is filled: with card 1 picked, cards 0 and 2 take
        // the first and second gift. Too few gifts leave a card bare.
        if (i != _index) showGift(*next++, *_cards[i]);
    }
    _close->setEnabled(true);
    on(Events::kEnterFrame, this, [this] { _effect->setRotation(_effect->rotation() + kPi / 180); });
    // A replay skips the redrawing of the balances.
    if ($isFightReplay) return;
    for (const auto redraw : {updateGlod, updateCoin, updateEn, updateExp, updateFragmentEn}) redraw();
}

void PanelFightAward::showGift(const Value::Member& gift, const Image& card) {
    const auto& [type, value] = gift;
    if (type.empty()) return;
    const double scale = isCardLike(type) ? 0.8 : 1;
    const AwardView view = getAwardByType(type, value, {.scale = scale});
    // A card's position is its centre, so half the scaled size is taken off to centre the gift,
    // and 10 more lifts it to leave room for the name.
    add(view.ui, card.position() - Point{view.width * scale / 2, view.height * scale / 2 + 10});

    const Rect face = card.bounds();
    TextField* name = add(getTextField(view.baseName, 18, 0x4B2C1B, HAlign::center, face.width - 24, 46),
                          {face.x + 12, face.bottom() - 63});
    name->setVAlign(VAlign::center);
    name->setName(card.name() + "Gift");
}

void PanelFightAward::close() {
    // Nothing is released before the gifts are shown, whoever calls.
    if (!_close->enabled()) return;
    releaseResults();
    closeSelf();
}

const ScreenTable kScreens{
    Screen::popUp<PanelFightAward>(GlobalConstUIName::PANEL_FIGHTAWARD).unless(skipWithoutCards),
};

}  // namespace
