/*
 * Turns the player's present VIP level, VIP time and first top-up count into ready containers that
 * the caller places on its own screen. The host and tab passed in choose the wording, the colours
 * and which awards appear. Nothing is kept between calls, so a box shows the state at the moment
 * it was built and has to be built again after a change. The status box first picks its two texts
 * and then lays them out; the gift box gathers its awards, measures them and only then centres the
 * row; the comparison runs one panel builder once or twice.
 */
#include "screens/shop/vip_box.h"

#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/edition_checks.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/vip.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "platform/scene/container.h"
#include "platform/scene/image.h"
#include "rules/player_record.h"

using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace VipBox {

namespace {

constexpr MessageId kNoVip{20200}, kTimeLeft{20190}, kRate{20201}, kVipRunning{20318}, kVipRateNow{20319};
constexpr MessageId kAllPacksHad{20491}, kVipOver{90116}, kVipOverHint{90117};
constexpr MessageId kFirstGiftTitle{90380}, kGoldWord{20162}, kYourLevel{90420};

// The status frame's height follows from these two: 2 * 34 + 2 * 12 = 92, with the lines starting
// at 12 and 46.
constexpr double kLineHeight = 34;
constexpr double kStatusPadding = 12;
constexpr int kLineMax = 999;
constexpr double kLineSize = 20;
constexpr double kTitleHeight = 50;
constexpr double kItemGap = 8;
constexpr double kItemScale = 0.8;
constexpr double kCaptionHeight = 28;
constexpr double kCaptionSize = 16;
/// A caption may take a share of the row as wide as this, so that a long gift name keeps its size.
constexpr double kCaptionNarrowest = 90, kCaptionWidest = 130;
constexpr double kPanelGap = 10;
constexpr double kBadgeRow = 56;
constexpr double kBenefitSize = 18;
constexpr double kBenefitInset = 14;
// Counts 0 and 1 still have a gift in the table; from 2 on only the title and its ornaments are
// drawn.
constexpr int kGiftsOnOffer = 2;
constexpr Color kWhite = 0xFFFFFF, kGold = 0xFFCC66, kGreen = 0x00FF33, kInfoGreen = 0x62CD62;

std::string rateText() {
    return Tools::formateNum(getVipRate());
}

// The frame goes in as the first child, so whatever the callers add later lies over it.
Ref<Container> framed(double width, double height) {
    Ref<Container> box = make<Container>();
    box->add(createScale9Image("UI_bg_vip_2_0000", width, height, {30, 30, 230, 50}), {0, 0});
    return box;
}

}  // namespace

// The cases are tried from the most special down, and their order matters: the coin shop's pack
// tab answers before the level is looked at, so it gives the running time and rate at level 0 too.
StatusTexts statusTexts(Host host, Tab tab, bool noPacksLeft) {
    const int level = getVipLv();
    const bool running = isInVipTime();
    if (host == Host::coinShop && tab == Tab::packs) {
        return {getLanguageStr(kVipRunning, getVIPTimeTxt()), getLanguageStr(kVipRateNow, rateText())};
    }
    // From here on the level is above 0, and the remaining cases differ only by host, tab and
    // whether the VIP time still runs.
    if (level <= 0) return {getLanguageStr(kNoVip), {}};
    if (host == Host::coinShop) {
        if (!running) return {getLanguageStr(kVipOver), getLanguageStr(kVipOverHint)};
        return {getLanguageStr(kVipRunning, getVIPTimeTxt()), getLanguageStr(kVipRateNow, rateText())};
    }
    // Outside the coin shop, a lapsed VIP gets the time line alone: no rate, and `noPacksLeft` is
    // not consulted.
    if (!running) return {getLanguageStr(kTimeLeft, getVIPTimeTxt()), {}};
    if (tab == Tab::packs) {
        if (noPacksLeft) return {getLanguageStr(kAllPacksHad), {}};
        // These two messages take the time and the rate as they do elsewhere, rather than showing bare placeholders.
        return {getLanguageStr(kVipRunning, getVIPTimeTxt()), getLanguageStr(kVipRateNow, rateText())};
    }
    return {getLanguageStr(kTimeLeft, getVIPTimeTxt()), getLanguageStr(kRate, rateText())};
}

Ref<Container> statusBox(Host host, Tab tab, double width, bool noPacksLeft) {
    const StatusTexts texts = statusTexts(host, tab, noPacksLeft);
    const bool hub = host == Host::shopHub;
    Ref<Container> box = framed(width, 2 * kLineHeight + 2 * kStatusPadding);
    box->setName("vip_status");
    // `index` counts from 1 and sets both the name and the height. The text is made before it is
    // placed, because centring needs its rendered width. An empty second text still gets its
    // "line_2", so the box has the same children and height in every case.
    const auto line = [&](const std::string& text, const Palette& palette, int index) {
        Ref<TextFieldHtmlRenderer> shown = GlobalTextStyle::getMessageText(text, palette, kLineMax, kLineSize);
        shown->setName(index == 1 ? "line_1" : "line_2");
        box->add(shown, {(width - shown->width()) / 2, kStatusPadding + (index - 1) * kLineHeight});
    };
    // On the hub's dark frame both lines mark their figures in the lighter red, which the darker one would sink into.
    const Palette& palette = hub ? GlobalTextStyle::COLOR_W_W_R_Y : GlobalTextStyle::COLOR_R_R_R_R;
    line(texts.first, palette, 1);
    line(texts.second, palette, 2);
    return box;
}

Ref<Container> firstGiftBox(Host host, double width) {
    // The frame is 200 - 8 = 192 high; the 8 left over is the gap to the list below.
    Ref<Container> box = framed(width, kFirstGiftHeight - kItemGap);
    box->setName("first_gift");
    Ref<QOZ_TextField> title =
        GlobalTextStyle::getBitmapText(width, kTitleHeight, getLanguageStr(kFirstGiftTitle), 26, kGold, HAlign::center);
    box->add(title, {0, 4});
    // The title stands between two ornaments, the left one mirrored.
    const Rect words = title->textBounds();
    // The ornaments are set against the bounds of the words, not of the field, which spans the
    // whole width. Mirroring makes the left picture extend leftwards from its x, so that x is its
    // right edge and no picture width is subtracted.
    for (const bool left : {true, false}) {
        Ref<Image> ornament = createImage("UI_tag_right_0_0000");
        ornament->setTouchable(false);
        ornament->setName(left ? "ornament_left" : "ornament_right");
        const double y = 4 + (kTitleHeight - ornament->height()) / 2;
        if (left) {
            ornament->setScaleX(-1);
            box->add(ornament, {words.x - kItemGap, y});
        } else {
            box->add(ornament, {words.right() + kItemGap, y});
        }
    }

    const Value player = GlobalData::$userData();
    // The count of gifts already had is also the index of the next one: 0 shows the table's first
    // gift, 1 its second.
    const int offered = player[PlayerRecord::attrs]["pay_first_gift"].integer();
    if (offered >= kGiftsOnOffer) return box;
    const Value gift = GlobalData::$mConfig_simple["pay_first_gift"][offered];
    const bool inPopUp = host == Host::payPopUp;

    struct Slot {
        std::string kind;
        Value amount;
    };
    std::vector<Slot> slots;
    // The title award belongs to the first gift only, and in the pay pop-up it also needs
    // checkIOSvip(). The coin slot is added without asking the table, so the row has at least one
    // slot.
    if (offered == 0 && (!inPopUp || checkIOSvip())) slots.push_back({"vip_title", 1});
    slots.push_back({"coin", -1});
    // This order is the order on screen; a kind that the gift lacks, or holds as 0, gets no slot.
    for (const char* kind : {"gold", "equip", "avatar", "medal", "mark", "score"}) {
        if (gift[kind].truthy()) slots.push_back({kind, gift[kind]});
    }

    // With a width of 600, five slots give (600 - 16) / 5 - 8 = 108.8, which stands; three give
    // about 186.7, which is cut to 130.
    const double captionWidth = std::clamp((width - 2 * kItemGap) / std::max<double>(slots.size(), 1) - kItemGap,
                                           kCaptionNarrowest, kCaptionWidest);
    std::vector<Ref<Container>> items;
    double rowWidth = 0;
    for (const Slot& slot : slots) {
        AwardView view = getAwardByType(slot.kind, slot.amount, AwardLook{.showCount = !inPopUp, .scale = kItemScale});
        // An award without a picture is left out and adds nothing to the row's width, though it
        // was counted in the caption's share above.
        if (!view.ui) continue;
        Ref<Container> item = make<Container>();
        item->setName(slot.kind);
        item->add(view.ui, {0, 0});
        std::string caption = view.msg;
        if (slot.kind == "avatar" || slot.kind == "equip") caption = view.baseName.empty() ? view.msg : view.baseName;
        if (slot.kind == "gold" && !inPopUp)
            caption = concat(Tools::formateNum(slot.amount.number()), MainConfig::$isEnglish ? " " : "",
                             getLanguageStr(kGoldWord));
        // The wider of picture and caption sets the item's width. For a picture of 80 and a
        // caption of 108.8, the label starts at (80 - 108.8) / 2 = -14.4, which centres it under
        // the picture.
        const double itemWidth = std::max(view.ui->width(), captionWidth);
        Ref<QOZ_TextField> label =
            GlobalTextStyle::getBitmapText(itemWidth, kCaptionHeight, caption, kCaptionSize, kWhite, HAlign::center);
        label->setName("caption");
        item->add(label, {(view.ui->width() - itemWidth) / 2, view.ui->height() + 2});
        rowWidth += itemWidth + kItemGap;
        items.push_back(item);
    }
    // Each item added a gap, the last one too, so one gap is given back. Two items of 130 make a
    // rowWidth of 276; in a width of 600 the row starts at 166 and ends at 434, leaving 166 on
    // both sides.
    double x = (width - rowWidth + kItemGap) / 2;
    for (const Ref<Container>& item : items) {
        // Child 0 is the picture, so it must stay the first thing added to an item. The width is
        // worked out again just as in the loop above; the two must agree or the row drifts off
        // centre.
        const double itemWidth = std::max(item->childAt(0)->width(), captionWidth);
        box->add(item, {x + (itemWidth - item->childAt(0)->width()) / 2, kTitleHeight + 6});
        x += itemWidth + kItemGap;
    }
    return box;
}

Ref<Container> comparison(Host host, int chosenLevel, double width, double height) {
    const int own = getVipLv();
    const int top = geVipAllLv();
    const bool info = host == Host::levelInfo;
    Ref<Container> box = make<Container>();
    box->setName("vip_compare");
    // A second panel appears only for a player with VIP who looks at another level and is not at
    // the top one. At a width of 580 each panel is then (580 - 10) / 2 = 285 wide.
    const bool twoPanels = own > 0 && own != chosenLevel && own != top;
    const double panelWidth = twoPanels ? (width - kPanelGap) / 2 : width;

    const auto panel = [&](int level, double x, Color plain, Color marked, bool ownMark, const char* name) {
        Ref<Container> shown = framed(panelWidth, height);
        shown->setName(name);
        // The player's own badge kind: a star player sees the star badge in both panels.
        Ref<Image> badge = getVipImg(level);
        badge->setName("badge");
        shown->add(badge, {panelWidth / 2, kBadgeRow / 2 + 6});
        double textTop = kBadgeRow;
        if (ownMark) {
            if (info) {
                Ref<QOZ_TextField> mark = GlobalTextStyle::getBitmapText(panelWidth, 28, getLanguageStr(kYourLevel), 20,
                                                                         kGold, HAlign::center);
                mark->setName("your_level");
                shown->add(mark, {0, textTop});
            } else {
                Ref<Image> mark = createImage("UI_bg_vip_txt_1_0000");
                mark->setName("your_level");
                shown->add(mark, {(panelWidth - mark->width()) / 2, textTop});
            }
            textTop += 34;
        }
        // The benefits get the height left under the badge and the mark, and scroll within it. For
        // a panel 510 high with the mark, that is 510 - 90 - 14 = 406; the coin shop stops at 190.
        const double textHeight = host == Host::coinShop ? std::min(190.0, height - textTop - kBenefitInset)
                                                         : height - textTop - kBenefitInset;
        Ref<ScrollScreenForTxt> text = make<ScrollScreenForTxt>(getVIPgiftInfo(level, plain, marked, kBenefitSize),
                                                                panelWidth - 2 * kBenefitInset, textHeight);
        text->setName("benefits");
        shown->add(text, {kBenefitInset, textTop});
        box->add(shown, {x, 0});
    };
    if (twoPanels) {
        panel(own, 0, kWhite, kGold, true, "own_level");
        panel(chosenLevel, panelWidth + kPanelGap, info ? kWhite : kGreen, info ? kInfoGreen : kGold, false,
              "chosen_level");
    } else {
        panel(chosenLevel, 0, info ? kWhite : kGreen, kGold, info && own > 0, "chosen_level");
    }
    return box;
}

}  // namespace VipBox
