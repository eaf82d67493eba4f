// What a timed draw brought, in a pop-up over the draw: the heroes and souls it gave, the score, and a draw again of
// the same kind.

#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "game/module/avatar.h"
#include "game/ports/guide.h"
#include "game/ports/top_bar.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/item_base.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/controls/list.h"
#include "platform/render/filter.h"
#include "rules/player_record.h"
#include "screens/events/timed_draw.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalConstUIName::UI_MONEY_COIN_0_0000;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Shows one draw's reply and lets the player repeat it. `read` builds the whole content and runs
// when the pop-up opens and again after each repeat. The kind and price of the next draw are
// derived from `data`, so a reply has to replace `data` before `read` runs. A repeat passes the
// bag and coin checks, then a question the first time, then the request. One of the request's
// callbacks stores the reply in the record, the other redraws the pop-up.
constexpr MessageId kCoins{90494}, kBack{90407}, kAgain{97662};
constexpr int kTen = 10;
constexpr double kButtonsBelowMiddle = 400;

// The result of a draw

class PanelActivityTimeAvatarExtract : public PanelBase {
public:
    explicit PanelActivityTimeAvatarExtract(Value input) : data(std::move(input)) {}

private:
    void initializeHandler() override { read(data["data"]); }
    // The router opened it without the pop-ups' growing in; the next ones grow again.
    void onREMOVED_FROM_STAGE() override { LayoutUIPop::_effect = true; }
    void read(const Value& drawn);
    void drawAgain();
    // Any kind other than 1 counts as 0, so the result is a valid index for the two prices: 0 for
    // a single draw, 1 for a ten-draw.
    int payType() const { return data["payType"].integer() == 1 ? 1 : 0; }
    double price() const { return $mConfig_simple["vip_avatar"][payType()].number(); }

    Value data;
    // Holds everything that `read` adds, so that one dispose clears the old result before the next
    // is built.
    Container* mContent = nullptr;
    // Set by the first confirmed repeat; from then on `drawAgain` skips its question for as long
    // as this pop-up lives.
    bool b = false;
};

void PanelActivityTimeAvatarExtract::read(const Value& drawn) {
    if (mContent) mContent->dispose();
    mContent = add<Container>();
    const double middle = $mStageWidth / 2;
    // The heroes' centre lies 50 above the screen's middle; the `+ 50` in the positions further
    // down takes that back.
    const double centreY = $mStageHeight / 2 - 50;

    mContent->add(createImage(MainConfig::$casionBgUiName), {});
    Ref<Image> halo = createImage("halo001");
    halo->setFilter(Filter::color(ColorMatrix().brightness(0.3).hue(-0.85)));
    // The halo turns around its pivot, so the pivot goes to its middle; otherwise it would swing
    // around a corner.
    halo->setPivot(halo->width() / 2, halo->height() / 2);
    Image* haloShown = mContent->add(halo, {middle, centreY});
    AnimationClock::main().tween(haloShown, 50).rotateTo(-2 * M_PI).repeat(0);

    // Every hero and soul, in reply order: heroes first, then souls.
    std::vector<std::pair<std::string, Value>> items;
    for (const Value& element : drawn["avatars"]["avatar"].elements()) {
        const auto [key, hero] = TimedDraw::lastPair(element);
        // An element without a key is dropped, so it takes up no place on the circle.
        if (!key.empty()) items.emplace_back("avatar", Value::object({{key, hero}}));
    }
    for (const Value& element : drawn["avatars"]["avatar_soul"].elements()) {
        const auto [id, count] = TimedDraw::lastPair(element);
        if (!id.empty()) items.emplace_back("avatar_soul", Value::object({{id, count}}));
    }

    // A single draw shows only the last item. As souls follow heroes in the list, a soul wins over
    // a hero if the reply holds both. An empty single draw falls to the other branch, whose loop
    // then does nothing.
    if (payType() == 0 && !items.empty()) {
        const auto& [type, pair] = items.back();
        const std::string id = pair.keys().front();
        if (type == "avatar") {
            // The part before "|" is the template, and its third "_" part the star count:
            // "A_6999_3" gives three stars.
            const std::string templateId = field(id, "|", 0);
            const int stars = std::atoi(field(templateId, "_", 2).c_str());
            Container* row = mContent->add<Container>();
            row->setName("stars");
            for (int star = 0; star < stars; ++star) {
                Ref<Image> icon = createImage("UI_icon_avatarStar_0_0000");
                icon->setScale(0.5);
                row->add(icon, {star * icon->width(), 0});
            }
            // Placed only after the stars are in, since the centring needs the row's full width.
            row->setPosition({middle - row->width() / 2, centreY - 260});
            Ref<Image> hero = GameMapTools::newAvatarImgById(templateId, middle, centreY);
            hero->setName(concat("drawn_", templateId));
            // The portrait opens the hero's details.
            touchDetaiAvatar(hero.get(), Avatar(id, pair[id]));
            mContent->add(hero, hero->position());
        } else {
            AwardView view = getAwardByType("avatar_soul", pair, {.scale = 1.5});
            view.ui->setName(concat("drawn_", id));
            // 0.75 is half of the 1.5 scale, which centres the picture as long as the view's width
            // and height are the unscaled ones.
            mContent->add(view.ui, {middle - view.width * 0.75, centreY - view.height * 0.75});
        }
    } else {
        // A ten-draw on a circle, the first to the right, each next one clockwise.
        const double step = 2 * M_PI / std::max<std::size_t>(1, items.size());
        // With ten items the step is 36 degrees: item 0 stands 200 to the right of the centre,
        // item 1 about 162 to the right and 118 below, as y grows downwards.
        for (std::size_t position = 0; position < items.size(); ++position) {
            const auto& [type, pair] = items[position];
            AwardView view = getAwardByType(type, pair);
            // An award without a picture leaves a gap, because the step has already counted it.
            if (!view.ui) continue;
            view.ui->setName(concat("drawn", position));
            const double angle = step * position;
            mContent->add(view.ui, {middle + 200 * std::cos(angle) - view.width / 2,
                                    centreY + 200 * std::sin(angle) - view.height / 2});
        }
    }

    // Taken from the record, not from the reply, so the figure is current only if the draw was
    // stored before `read` runs.
    auto coins = GlobalTextStyle::getTextField(concat(getLanguageStr(kCoins), $userData()[PlayerRecord::coin]), 20,
                                               0xFFFFFF, HAlign::center, 400, 28);
    coins->setName("coins");
    mContent->add(coins, {middle - 200, centreY + 50 + 250});
    const double score = data["score"].numberOr(0);
    auto scoreLine = GlobalTextStyle::getTextField(TimedDraw::scoreText(score), 20, 0xFFFFFF, HAlign::center, 400, 28);
    scoreLine->setName("score_line");
    scoreLine->setVisible(score != 0);
    mContent->add(scoreLine, {middle - 200, centreY + 50 + 280});

    // The buttons' middle stands 400 below the screen's.
    const double buttonsY = centreY + 50 + kButtonsBelowMiddle - TimedDraw::kButton.height / 2;
    // On a stage 1000 high, centreY is 450 and buttonsY is 450 + 50 + 400 - 35 = 865, which puts
    // the buttons' middle at 900.
    auto back = make<QOZ_Scale9Button>(getLanguageStr(kBack), TimedDraw::kButton.width, TimedDraw::kButton.height);
    back->setName("back");
    mContent->add(back, {middle - 20 - TimedDraw::kButton.width, buttonsY})->onTap(this, [this] {
        closeSelf();
        showScreen(GlobalConstUIName::CENTER_SHOPANDVIP);
        showPopUp(GlobalConstUIName::CENTER_CASINO_VIP);
    });
    auto again = make<QOZ_Scale9Button>(getLanguageStr(kAgain), TimedDraw::kButton.width, TimedDraw::kButton.height);
    again->setName("again");
    mContent->add(again, {middle + 20, buttonsY})->onTap(this, &PanelActivityTimeAvatarExtract::drawAgain);
    auto priceLine = make<QOZ_MutilTextFieldIcon>("", concat(price()), UI_MONEY_COIN_0_0000);
    priceLine->setName("price");
    mContent->add(priceLine, {middle + 20 + (TimedDraw::kButton.width - priceLine->width()) / 2,
                              buttonsY + TimedDraw::kButton.height + 4});
}

void PanelActivityTimeAvatarExtract::drawAgain() {
    // Either check ends the tap with its own pop-up, and no request goes out.
    if (TimedDraw::isHeroBagFull()) return popAvatarLen();
    if ($userData()[PlayerRecord::coin].number() < price()) return popErrorCoin(static_cast<int>(price()));
    const auto draw = [this] {
        // Set on sending, not on the reply, so a request that fails also leaves the question off.
        b = true;
        // The kind is fixed here and handed back as `kept`, so the result is labelled with the
        // kind that was sent.
        const int kind = payType();
        SendServiceAMFFun::send_user_get_lottery_activity(
            Value::object({{"flag", kind}, {"hit", 0}, {"activity", 1}}), TimedDraw::storeDraw,
            drawOn(
                this,
                [](PanelActivityTimeAvatarExtract& shown, const Value& reply, int kept) {
                    shown.data = TimedDraw::drawResult(reply, kept);
                    shown.read(shown.data["data"]);
                },
                kind));
    };
    // This runs within the tap itself. The first draw waits for an answer that may come after the
    // pop-up has gone, hence `whileAlive`.
    if (b) return draw();
    TimedDraw::askToDraw(payType() == 1 ? kTen : 1, price(), whileAlive(this, draw));
}

const ScreenTable kScreens{
    // It stands at once over the draw, without the pop-ups' growing in.
    Screen::popUp<PanelActivityTimeAvatarExtract, Value>(GlobalConstUIName::PANEL_ACTIVITY_TIME_AVATAR_EXTRACT)
        .beforePlacing([] { LayoutUIPop::_effect = false; })
        .showingFirst([] {
            // These are the two pictures that `read` creates first; a change of either there needs
            // the same change here.
            return std::vector<std::string>{MainConfig::$casionBgUiName, "halo001"};
        }),
};

}  // namespace
