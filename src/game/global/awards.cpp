/*
 * Builds what the player sees of an award: an icon that explains itself when tapped, and the cards
 * that announce a gain. getAwardByType makes the icon, then lays the count label and fragment mark
 * over it inside one container. showReward goes through the reward entries, showReward2 splits
 * each award map into single cards with cardItems, and popAward hands each card to the game's
 * pop-ups. Both paths take their texts from decodeAward.
 */
#include "game/global/awards.h"

#include "core/strings.h"
#include "game/global/award_decoder.h"
#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/navigation.h"
#include "game/global/number_texts.h"
#include "game/global/record_keys.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "game/module/avatar.h"
#include "game/module/equip.h"
#include "game/ui/game.h"
#include "game/ui/hero_card.h"
#include "game/ui/router.h"
#include "game/ui/widgets/panel_award_tips.h"
#include "platform/controls/scroller.h"
#include "platform/scene/image.h"
#include "rules/player_record.h"

namespace GlobalFunction {

namespace {

using namespace GlobalConfig;
using GlobalLanguageStr::getLanguageStr;
using Icon = DecodedAward::Icon;

constexpr MessageId kTimes{20193}, kReceived{90062};
constexpr char kRewardSound[] = "skill2";

constexpr double kCountSize = 20;
constexpr double kCountHeight = 28;
/// No player has this id, so the badge is never the star.
constexpr char kNobody[] = "1";

Ref<DisplayObject> makeIcon(const DecodedAward& award, const Value& value, const Value& awardData) {
    switch (award.icon) {
        case Icon::none: break;
        case Icon::texture: return createImage(award.subject);
        case Icon::vipBadge: {
            const Ref<Image> badge = getVipImg(value.integer(), kNobody);
            badge->setPivot(0, 0);
            badge->setTouchable(true);
            return badge;
        }
        case Icon::hero: return getAvatarRes(Avatar(award.subject));
        case Icon::piece: return Equip(award.subject, awardData).getRes();
        case Icon::plainPiece: return getEquipUI(Equip(award.subject).equipData().res);
        case Icon::fragment: {
            Fragment fragment(award.subject);
            // indexOf gives -1 when no part is 1, and max turns that into the first part. Parts
            // [0, 0, 1] show index 2; [0, 0, 0] show index 0.
            fragment.fragIndex = std::max(award.parts.indexOf(1), 0);
            return fragment.getFragRes();
        }
    }
    return nullptr;
}

// Heroes, pieces and fragments open their details. Other icons show their explanation, and where
// that is empty, as for a plainPiece, the tap does nothing.
void explain(const DecodedAward& award) {
    const Value subject = Value::object({{"id", award.subject}, {"isSoul", award.isSoul}});
    if (award.icon == Icon::hero) {
        setDetaiAvatar(subject);
    } else if (award.icon == Icon::piece) {
        setDetaiEquip(subject);
    } else if (award.icon == Icon::fragment) {
        showPopUp(
            GlobalConstUIName::CENTER_PVP_CHIP_INFO,
            Value::object({{"id", award.subject}, {ATT_FRAGMENT_TYPE, ATT_FRAGMENT}, {ATT_DATABASE, award.parts}}));
    } else if (!award.explanation.empty()) {
        popError(getLanguageStr(award.explanation));
    }
}

// The handler is registered on the icon itself, so it holds the icon as a bare pointer, not a
// counted one that would keep it alive. The list may go first, hence the weak reference. The award
// is copied because the caller's is a local.
void explainWhenTapped(DisplayObject* icon, const DecodedAward& award, Weak<Scroller> list) {
    icon->onTouchEnded(icon, [icon, award, list](TouchEvent& touch) {
        // Experience icons answer even while the list scrolls. The touch must also end inside the
        // icon.
        const bool isScrolling = list && list->isScrolling() && award.type != ATT_EXP;
        if (!isScrolling && icon->localBounds().contains(touch.positionIn(icon))) explain(award);
    });
}

// The label is as wide as the icon and fills its lowest 28 units: an icon whose bottom is at 100
// gets it at y 72. Only coin and gold go through formateNum.
Ref<DisplayObject> makeCountLabel(const AwardText& award, const Rect& icon) {
    const bool isMoney = award.type == ATT_GOLD || award.type == ATT_COIN;
    const std::string count = getLanguageStr(kTimes) + (isMoney ? Tools::formateNum(award.num) : concat(award.num));
    // A hero's card has its badge in the lower left corner.
    const HAlign align = award.type == ATT_AVATAR || award.type == ATT_AVATAR_SOUL ? HAlign::right : HAlign::center;
    const auto label = GlobalTextStyle::getBitmapText(icon.width, kCountHeight, count, kCountSize, 0xFFFFFF, align);
    label->setPosition(icon.x, icon.bottom() - kCountHeight);
    return label;
}

Ref<Image> makeFragmentMark(const Rect& icon, double scale) {
    Ref<Image> mark = createImage(GlobalConstUIName::UI_ICON_FRAGMENT_);
    mark->setTouchable(false);
    mark->setScale(scale);
    mark->setPosition(icon.right() - mark->width(), icon.y);
    return mark;
}

/// The items of the cards that one entry of an award map makes.
std::vector<Value> cardItems(const std::string& type, const Value& value) {
    std::vector<Value> items;
    const bool isByIds = type == ATT_AVATAR || type == ATT_EQUIP || type == ATT_AVATAR_SOUL || type == ATT_EQUIP_SOUL;
    if (isByIds && value.isObject()) {
        for (const Value::Member& entry : value.members()) items.push_back(Value::object({entry}));
    } else if (type == ATT_DUST && value.isArray()) {
        for (int kind = 0; kind < value.size(); ++kind) {
            if (value[kind]) items.push_back(Value::object({{ATT_INDEX, kind}, {ATT_NUMBERINDEX, value[kind]}}));
        }
    } else {
        items.push_back(value);
    }
    return items;
}

/// The hero whose portrait a gift's cards show: the one that its entry names, or the usual one when a spoilt reply
/// names no hero of the tables.
std::string portraitOf(const Value& entry) {
    return PlayerRecord::heroIdOf(entry["icon"], *heroTables()).value_or("");
}

}  // namespace

AwardView getAwardByType(std::string_view type, const Value& value, const AwardLook& look) {
    const DecodedAward award = decodeAward(type, value, look.info);
    // The view keeps only the AwardText part of the award. Its container exists even when no icon
    // could be made, so ui is never null.
    AwardView view{award, make<Container>()};
    const Ref<DisplayObject> icon = makeIcon(award, value, look.awardData);
    if (!icon) return view;

    view.width = icon->width();
    view.height = icon->height();
    // A negative scale means 1. The factor multiplies the scale the icon was made with: 0.5 with
    // look.scale 0.8 gives 0.4.
    const double scale = look.scale < 0 ? 1 : look.scale;
    icon->setScale(icon->scaleX() * scale);
    icon->setName(award.type);
    explainWhenTapped(icon, award, look.list);
    view.ui->addChild(icon);

    if (award.num > 1) {
        view.text = makeCountLabel(award, icon->bounds());
        // A hidden label is still built and returned, so the caller can show it later.
        view.text->setVisible(look.showCount);
        view.ui->addChild(view.text);
    }
    if (award.isSoul) view.ui->addChild(makeFragmentMark(icon->bounds(), scale));
    return view;
}

void popAward(AwardCard card) {
    game().openPopUp(make<PanelAwardTips>(std::move(card)));
}

void showReward2(const Value& entry, const Value& awards) {
    for (const auto& [type, value] : awards.members()) {
        for (const Value& item : cardItems(type, value)) {
            const DecodedAward award = decodeAward(type, item, {});
            // The text is already a full sentence, so addMsg is off. A hero's card shows that
            // hero; others take the entry's portrait.
            popAward({.type = type,
                      .msg = concat(entry["info"], "\n", getLanguageStr(kReceived, award.msg)),
                      .item = type == ATT_CULTUREBOOK ? Value() : item,
                      .addMsg = false,
                      .avatarId = type == ATT_AVATAR ? award.subject : portraitOf(entry)});
        }
    }
}

void showReward(const Value& entries) {
    for (const Value& entry : entries.elements()) showReward2(entry, entry["rewards_dict"]);
    // One sound serves the whole list, after its cards are queued.
    SoundManager::getOnlyExample().playSound(kRewardSound);
}

}  // namespace GlobalFunction
