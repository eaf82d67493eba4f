// The welfare lottery's tab: four rows of coloured dust, each purchase a ticket on one of the row's numbers, the
// countdown to the draw and to the end, the roll of the winning number and the claim of each winning colour's prize.

#include "screens/events/welfare.h"

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/qoz_effect_light.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/render/filter.h"
#include "platform/scene/quad.h"
#include "platform/scene/timer.h"
#include "rules/player_record.h"
#include "screens/activities/activity_tabs.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kToDraw{90464}, kToEnd{90482}, kPrize{90463}, kClaim{20173}, kClaimed{20377}, kNoWin{97017};
constexpr MessageId kSaleClosed{97014}, kTakenToast{97015}, kNoWinToast{97016}, kHeld{10150}, kBuyForChance{97518};
constexpr MessageId kBuyTitle{97702}, kBuyText{97814}, kFree{97087}, kGoldShort{10023}, kFirstCoin{90547};
constexpr MessageId kColourName{90478}, kDrawTitle{90483}, kDrawText{90484}, kHelp{90467}, kTake{20146};
constexpr MessageId kBuy{97053}, kNotice{90010}, kCoinShort{90051}, kReceived{90062};
constexpr int kDustNames = 90197, kSecondWords = 97815;

constexpr int kColours = 4;
constexpr int kNotDrawn = -1;
constexpr double kRowHeight = 112;
constexpr double kRowsTop = 52;
constexpr double kCellsLeft = 232;
constexpr double kCellWidth = 74;
constexpr double kStep = 0.1;
constexpr double kSlowStep = 0.4;
constexpr int kStepsBeforeSlowing = 20;
constexpr int kStepsAfterSlowing = 4;
/// Before the draw a reload that still finds no number waits this long before asking again.
constexpr double kRetrySeconds = 5;
constexpr Palette kPricePalette{0xFFFFFF, 0x33CCFF, 0xFFFF00, 0xFF9900};

struct Price {
    std::string dust;
    std::string type;
    double count = 0;
};

Price priceOf(int colour, bool ten) {
    const Value entry = Welfare::config()["dust_price"][colour][ten ? 1 : 0];
    for (const auto& [dust, price] : entry.members()) {
        for (const auto& [type, count] : price.members()) return {dust, type, count.number()};
    }
    return {};
}

double startSeconds() {
    return std::floor(Welfare::config()["start_time"].number() * 0.001);
}
double drawSeconds() {
    return startSeconds() + std::floor(Welfare::config()["duration"].number() * 60);
}
double endSeconds() {
    return std::floor(Welfare::config()["end_time"].number() * 0.001);
}
bool isSaleClosed() {
    return drawSeconds() - SendAndSelect::$systemTimer_nowSecond <= Welfare::config()["buy_offset"].integer() * 60;
}

/// The hero or resource that stands for a prize: the last key of its data.
std::string figureOf(const Value& prize) {
    for (const auto& [type, data] : prize.members()) {
        const std::vector<std::string> keys = data.keys();
        if (!keys.empty()) return keys.back();
    }
    return {};
}

std::pair<std::string, Value> prizeOf(int colour) {
    for (const auto& [type, data] : Welfare::config()["reward"][colour].members()) return {type, data};
    return {};
}

}  // namespace

Value Welfare::config() {
    return $mConfig_ploy_system_simple["welfare"];
}

int Welfare::numberPool() {
    return std::clamp(config()["number_pool"].integer(), 0, 5);
}

unsigned Welfare::textColour(int colour) {
    constexpr unsigned kColoursShown[kColours] = {0x00CC66, 0x0099FF, 0xB842FF, 0xFFCC33};
    return kColoursShown[std::clamp(colour, 0, kColours - 1)];
}

std::string Welfare::itemOf(int message, int colour) {
    const std::vector<std::string> items = split(getLanguageStr(MessageId{message}), "$");
    return colour < static_cast<int>(items.size()) ? items[colour] : "";
}

void ItemWelfare::init(const Value& item) {
    Ref<Image> picture = createImage(concat(UI_WELFARE_GIFT_, item["index"].integer()));
    GlobalFunction::setPivot(picture.get());
    mPicture = add(picture, {kCellWidth / 2, 36});
    mCount = add(createTextField(kCellWidth, 24, "", {}, 20, 0xFFFFFF, true), {0, 70});
    mCount->setTouchable(false);
    showCount(item["count"].integer());
    setName(concat("cell_", item["mainIndex"].integer(), "_", index()));
}

void ItemWelfare::layoutWH() {
    setSize(kCellWidth, 96);
}

void ItemWelfare::showCount(int count) {
    mCount->setText(count > 0 ? concat("x ", count) : "");
    data().set("count", count);
}

void ItemWelfare::updateTag(int count) {
    showCount(count);
    AnimationClock::main().tween(mPicture, 0.3).scaleTo(1.3).onComplete(mPicture, [picture = mPicture] {
        AnimationClock::main().tween(picture, 0.3).scaleTo(1);
    });
}

namespace {

class PanelActivityWelfare : public PanelBase {
private:
    struct Row {
        QOZ_Scale9Button* button = nullptr;
        DisplayObject* dust = nullptr;
        Ref<QOZ_EffectLight> light;
        std::vector<ItemWelfare*> cells;
    };

    void initializeHandler() override {
        Ref<Image> ground = createImage("png_activity_bg");
        ground->setFilter(Filter::color(ColorMatrix().brightness(-0.2).contrast(0.6).saturation(0.5).hue(
            Welfare::config()["hue"].integer() / 180.0)));
        add(ground, {0, -140})->setTouchable(false);
        auto help = make<QOZ_HtmlText>(160, 30, 20, 0xFFCC66, false, HAlign::right);
        help->format(concat("<u>", getLanguageStr(kHelp), "</u>"), GlobalTextStyle::COLOR_F_FFCC66);
        help->setName("help");
        help->setTouchable(true);
        help->onTouchEnded(this, [] { popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_ADD_WELFARE); });
        add(help, {$mStageWidth - 180, 12});
        $mEventDispatcher->on(MainEvent::UPDATE_PANEL_WELFAREINFO, this,
                              [this](const Event& event) { applyPurchase(event.data); });
        load();
    }

    void load() {
        SendServiceAMFFun::send_user_welfare_reward_info(Value::object(), {},
                                                         drawOn(this, &PanelActivityWelfare::onInfo));
    }

    void onInfo(const Value& reply) {
        const Value data = reply["data"];
        mInfo = data;
        for (int colour = 0; colour < kColours; ++colour) {
            for (int number = 0; number < 5; ++number) mTags[colour][number] = data["info"][colour][number].integer();
        }
        mFree = data["welfare_times"];
        mHadReward = data["had_reward"];
        mCoinTimes = data["coin_times"].integer();
        const int number = data["number"].integer();
        // The draw is known: the offers of the purchase pop-up no longer stand.
        if (number != kNotDrawn && mBuyBox) closeBuyBox();
        buildRows();
        setCountdown();
        if (number != kNotDrawn) {
            mActive = true;
            for (Row& row : mRows) setButton(row, false, kClaim);
            if (data["had_play"].integer() == 0) {
                DialogOptions options;
                options.ok = DialogButton{.action = whileAlive(this, [this] { startRoll(); })};
                options.noClose = true;
                popAlert(getLanguageStr(kDrawTitle), getLanguageStr(kDrawText), options);
            } else {
                showResult();
            }
        } else if (isSaleClosed()) {
            closeSale();
        }
        if (mFirstCoinColour < 0) findFirstCoinColour();
    }

    void findFirstCoinColour() {
        for (int colour = 0; colour < kColours; ++colour) {
            if (priceOf(colour, false).type == "coin") {
                mFirstCoinColour = colour;
                return;
            }
        }
    }

    void setCountdown() {
        const double now = SendAndSelect::$systemTimer_nowSecond;
        const bool drawn = mInfo["number"].integer() != kNotDrawn;
        const double left = (drawn ? endSeconds() : drawSeconds()) - now;
        if (!mTimer) {
            mTimer = make<QOZ_TimeStatus>("panelwelfare", nullptr, whileAlive(this, [this](int) { checkSale(); }));
            mTimer->setName("countdown");
            add(mTimer, {16, 10});
        }
        mTimer->refresh(std::max(0.0, left), "", getLanguageStr(drawn ? kToEnd : kToDraw),
                        whileAlive(this, [this, drawn, now] { onCountdownEnd(drawn, now); }));
        checkSale();
    }

    /// At zero the state is asked for again: once the end is reached, and before the draw not more often than every
    /// few seconds. A countdown set after the end ends at once, and asks no more.
    void onCountdownEnd(bool drawn, double startedAt) {
        if (startedAt >= endSeconds()) return;
        if (drawn || SendAndSelect::$systemTimer_nowSecond >= endSeconds()) return load();
        const double waited = SendAndSelect::$systemTimer_nowSecond - startedAt;
        if (waited >= kRetrySeconds) return load();
        mRetry.setInterval(kRetrySeconds - waited);
        mRetry.restart();
    }

    void checkSale() {
        if (mSaleChecked || mActive || !isSaleClosed()) return;
        closeSale();
    }

    void closeSale() {
        mSaleChecked = true;
        for (Row& row : mRows) setButton(row, false, kTake);
    }

    void buildRows() {
        if (mRowsBox) mRowsBox->dispose();
        mRows.clear();
        mRowsBox = add<Container>();
        mRowsBox->setPosition(0, kRowsTop);
        const int pool = Welfare::numberPool();
        for (int colour = 0; colour < kColours; ++colour) {
            Container* line = mRowsBox->add<Container>();
            line->setPosition(10, colour * kRowHeight);
            line->setName(concat("row_", colour));
            Row row;
            Ref<Image> bar = createImage(concat(UI_WELFARE_BG_, colour));
            bar->setSize($mStageWidth - 20, kRowHeight - 8);
            line->add(bar, {0, 0})->setTouchable(false);
            row.light = make<QOZ_EffectLight>(1);
            line->add(row.light, {50, 52});
            const auto [type, data] = prizeOf(colour);
            const bool small = type == "avatar" || type == "avatar_soul" || type == "equip" || type == "equip_soul";
            AwardView view = getAwardByType(type, data, {.scale = small ? 0.8 : 1});
            if (view.ui) line->add(view.ui, {14, 18});
            line->add(createTextField(80, 20, getLanguageStr(kPrize), {}, 15, 0xFFFFFF, true), {10, 0})
                ->setTouchable(false);
            auto button = make<QOZ_Scale9Button>(getLanguageStr(kBuy), 110, 65);
            button->setFontSize(20);
            button->setName(concat("row_button_", colour));
            button->onTap(this, [this, colour] { onRowButton(colour); });
            row.button = line->add(button, {108, 10});
            auto dust = make<QOZ_MutilTextFieldIcon>("", Welfare::itemOf(kDustNames, colour),
                                                     concat(UI_MAGIC_MONEY_, colour), 0xFFFFFF, 0xFFFFFF, 15);
            dust->setIconScale(0.5);
            row.dust = line->add(dust, {108, 78});
            for (int number = 0; number < pool; ++number) {
                auto cell = make<ItemWelfare>();
                cell->setIndex(number);
                cell->setData(Value::object({{"mainIndex", colour},
                                             {"index", Welfare::config()["welfare_photo"][number]},
                                             {"count", mTags[colour][number]},
                                             {"data", Welfare::config()["reward"][colour]}}));
                cell->onTouchEnded(this, [this, colour, number] { onCell(colour, number); });
                row.cells.push_back(line->add(cell, {kCellsLeft + number * kCellWidth, 4}));
            }
            mRows.push_back(std::move(row));
        }
        mHighlight = mRowsBox->add(createScale9Image(UI_BG_BOX_0_, kCellWidth, kColours * kRowHeight, {40, 40, 50, 50}),
                                   {0, -4});
        mHighlight->setTouchable(false);
        mHighlight->setVisible(false);
    }

    void setButton(Row& row, bool enabled, MessageId text, bool glowing = false) {
        row.button->setEnabled(enabled);
        row.button->setText(getLanguageStr(text));
        row.button->setName(row.button->name());
        mButtonTexts[&row - mRows.data()] = text.number;
        if (glowing) {
            row.button->showGlow();
            row.light->start();
        } else {
            row.light->stop();
        }
    }

    void onRowButton(int colour) {
        Row& row = mRows[colour];
        const int text = mButtonTexts[colour];
        if (!row.button->enabled()) {
            if (text == kTake.number) return popMsg(getLanguageStr(kSaleClosed));
            if (text == kClaimed.number) return popMsg(getLanguageStr(kTakenToast));
            if (text == kNoWin.number) return popMsg(getLanguageStr(kNoWinToast));
            return;
        }
        mIndex = colour;
        if (mActive) return claim(colour);
        openBuyBox(colour);
    }

    void onCell(int colour, int number) {
        const auto [type, data] = prizeOf(colour);
        const std::string caption = describeAward(type, data).msg;
        if (mTags[colour][number] > 0) return popMsg(getLanguageStr(kHeld, caption, mTags[colour][number]));
        popMsg(getLanguageStr(mInfo["number"].integer() == kNotDrawn ? kBuyForChance : kNoWinToast, caption));
    }

    // The purchase pop-up. It lies over the tab and goes with it, and closes once the draw is known.

    void openBuyBox(int colour) {
        closeBuyBox();
        mBuyBox = add<Container>();
        mBuyBox->setName("buy_box");
        auto veil = make<Quad>($mStageWidth, $center_height, 0x000000, 0.75);
        mBuyBox->add(veil, {0, -140});
        const double top = 170;
        const double left = ($mStageWidth - 595) / 2;
        const std::string figure = figureOf(Welfare::config()["reward"][colour]);
        if (figure.starts_with("A_")) {
            Ref<Image> hero = GameMapTools::newAvatarImgById(figure, $mStageWidth / 2, top - 60);
            hero->setScale(0.6);
            mBuyBox->add(hero, hero->position())->setTouchable(false);
        }
        mBuyBox->add(createScale9Image(UI_BG_BOX_0_, 595, 380, {40, 40, 50, 50}), {left, top});
        mBuyBox->add(createTextField(595, 40, getLanguageStr(kBuyTitle), {}, 26, 0xFFCC66, true), {left, top + 16});
        auto close = make<QOZ_Button>("", UI_BTN_HELP_CLOSE);
        close->setName("buy_close");
        close->onTap(this, [this] { closeBuyBox(); });
        mBuyBox->add(close, {left + 595 - close->width() + 10, top - 10});

        const Price one = priceOf(colour, false);
        const Price ten = priceOf(colour, true);
        const std::string dustName = Welfare::itemOf(kDustNames, colour);
        const std::string word = Welfare::itemOf(kSecondWords, colour);
        auto text = make<QOZ_HtmlText>(520, 90, 20, 0xFFFFFF);
        text->format(getLanguageStr(kBuyText, one.dust, dustName, word, ten.dust, dustName, word), kPricePalette, 24);
        mBuyBox->add(text, {left + 40, top + 70});

        const bool free = Welfare::config()["free_times"][colour].integer() == 1 &&
                          $userData()[PlayerRecord::records][PlayerRecord::welfare_times][colour].integer() == 0;
        mBuyFree = free;
        addPriceButton(colour, false, one, {left + 100, top + 190}, free);
        addPriceButton(colour, true, ten, {left + 345, top + 190}, false);
    }

    void addPriceButton(int colour, bool ten, const Price& price, Point at, bool free) {
        auto button = make<QOZ_Scale9Button>(free ? getLanguageStr(kFree) : "", 150, 70);
        button->setName(ten ? "buy_ten" : "buy_one");
        Container* placed = mBuyBox->add(button, at);
        auto figure = make<QOZ_MutilTextFieldIcon>("", Tools::formateNum(price.count),
                                                   price.type == "gold" ? UI_MONEY_GOLD_0_0000 : UI_MONEY_COIN_0_0000,
                                                   0x171717, 0x171717, 22);
        figure->setName("price");
        figure->setTouchable(false);
        figure->setVisible(!free);
        mBuyBox->add(figure, {at.x + (150 - figure->width()) / 2, at.y + 18});
        auto gets = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kTake), price.dust, concat(UI_MAGIC_MONEY_, colour),
                                                 0xFFFFFF, 0xFFFFFF, 18);
        gets->setTouchable(false);
        mBuyBox->add(gets, {at.x + (150 - gets->width()) / 2, at.y + 80});
        button->onTap(this,
                      [this, colour, ten, button = static_cast<QOZ_Scale9Button*>(placed), figure = figure.get()] {
                          if (!ten && mBuyFree) {
                              // From now on it is the paid single purchase.
                              mBuyFree = false;
                              button->setText("");
                              figure->setVisible(true);
                              return send(colour, -1);
                          }
                          purchase(colour, ten ? 1 : 0);
                      });
    }

    void closeBuyBox() {
        if (mBuyBox) mBuyBox->dispose();
        mBuyBox = nullptr;
    }

    void purchase(int colour, int flag) {
        const Price price = priceOf(colour, flag == 1);
        const Value record = $userData();
        if (price.type == "gold") {
            if (record[PlayerRecord::gold].number() < price.count)
                return popError(getLanguageStr(kGoldShort), false, "A_6999_3");
        } else if (record[PlayerRecord::coin].number() < price.count) {
            DialogOptions options = askTo([] { router()->showPanel(CENTER_PVP_PAY, false, true); });
            options.aid = "A_2009_5";
            return popQuestion(getLanguageStr(kNotice), getLanguageStr(kCoinShort, price.count), options);
        }
        if (mCoinTimes < 1 && mFree[colour].integer() >= Welfare::config()["free_times"][colour].integer() &&
            colour >= mFirstCoinColour) {
            const std::string times = flag == 1 ? "十" : "一";
            popAlert("",
                     getLanguageStr(kFirstCoin, price.count, price.dust,
                                    getLanguageStr(MessageId{kColourName.number + colour}), times),
                     askTo(whileAlive(this, [this, colour, flag] { send(colour, flag); })));
            return;
        }
        send(colour, flag);
    }

    void send(int colour, int flag) {
        if (mActive) return claim(colour);
        SendServiceAMFFun::send_user_welfare_buy_dust(
            Value::object({{"color", colour}, {"flag", flag}}),
            [](const Value& reply) {
                const Value data = reply["data"];
                const Value record = $userData();
                record.set(PlayerRecord::coin, data["coin"]);
                record.set(PlayerRecord::gold, data["gold"]);
                record.ensureObject(PlayerRecord::attrs).set(PlayerRecord::dust, data["dust"]);
                record.ensureObject(PlayerRecord::records).set(PlayerRecord::welfare_times, data["welfare_times"]);
                record.set(PlayerRecord::vip_exp, data["vip_exp"]);
                record.set(PlayerRecord::vip_lv, data["vip_lv"]);
                updateGlod();
                updateCoin();
                updateVip();
            },
            drawOn(this, &PanelActivityWelfare::onPurchase));
    }

    void onPurchase(const Value& reply) {
        mData = reply["data"].clone();
        mFree = mData["welfare_times"];
        mCoinTimes = mData["coin_times"].integer();
        const Value prices = Value::array();
        for (int colour = 0; colour < kColours; ++colour) {
            const Price one = priceOf(colour, false);
            const Price ten = priceOf(colour, true);
            prices.push(Value::object({{"dust", one.dust},
                                       {"type", one.type},
                                       {"count", one.count},
                                       {"dust10", ten.dust},
                                       {"type10", ten.type},
                                       {"count10", ten.count}}));
        }
        mData.set("getInfos", prices);
        router()->showPanel(PANEL_WELFAREINFO, false, true, mData);
    }

    void applyPurchase(const Value&) {
        if (!mData) return;
        if (mInfo["number"].integer() == kNotDrawn && isSaleClosed()) closeSale();
        const Value tickets = mData["welfare_info"];
        if (mData["flag"].integer() == 1) {
            for (int number = 0; number < 5; ++number) {
                int count = 0;
                for (const Value& ticket : tickets.elements()) {
                    if (ticket["pos_x"].integer() == number) count = ticket["num"].integer();
                }
                if (count != 0) flyTicket(mIndex, number, count);
            }
        } else {
            flyTicket(tickets["pos_y"].integer(), tickets["pos_x"].integer(), tickets["num"].integer());
        }
        findFirstCoinColour();
    }

    void flyTicket(int colour, int number, int count) {
        if (colour < 0 || colour >= kColours || number < 0 || number >= static_cast<int>(mRows[colour].cells.size()))
            return;
        mTags[colour][number] = count;
        ItemWelfare* cell = mRows[colour].cells[number];
        Ref<Image> copy = make<Image>(cell->picture()->texture());
        GlobalFunction::setPivot(copy.get());
        copy->setScale(2);
        const Point target = globalToLocal(cell->localToGlobal(cell->picture()->position()));
        Image* flying = add(copy, {target.x - 50, target.y - 100});
        flying->setTouchable(false);
        AnimationClock::main()
            .tween(flying, 0.8)
            .moveTo(target)
            .scaleTo(1)
            .fadeTo(0)
            // Rows loaded again meanwhile hold the count already; the cell that it flew to has gone.
            .onComplete(cell, [cell, count] { cell->updateTag(count); })
            .thenDispose();
    }

    // The draw.

    void startRoll() {
        mStep = 0;
        mCounter = 0;
        mSlowing = true;
        mStepsToGo = kStepsBeforeSlowing;
        mRoll.stop();
        mRoll.setInterval(kStep);
        mRoll.start();
    }

    void rollStep() {
        SoundManager::getOnlyExample().playSound("roll");
        const int pool = std::max(1, Welfare::numberPool());
        if (mStep >= pool) mStep = 0;
        standOn(mStep);
        if (mCounter >= mStepsToGo && mSlowing) {
            mSlowing = false;
            mCounter = 0;
            mStepsToGo = kStepsAfterSlowing;
            mRoll.stop();
            mRoll.setInterval(kSlowStep);
            mRoll.start();
        } else if (!mSlowing && mCounter >= mStepsToGo && mStep == mInfo["number"].integer()) {
            mRoll.stop();
            return showResult();
        }
        ++mStep;
        ++mCounter;
    }

    void standOn(int column) {
        mHighlight->setVisible(true);
        mHighlight->setX(10 + kCellsLeft + column * kCellWidth);
    }

    void showResult() {
        SoundManager::getOnlyExample().playSound("stop");
        const int number = mInfo["number"].integer();
        resetClaims();
        for (Row& row : mRows) row.dust->setVisible(false);
        standOn(number);
        mStep = 0;
        mCounter = 0;
    }

    void resetClaims() {
        const int number = mInfo["number"].integer();
        for (int colour = 0; colour < kColours; ++colour) {
            const bool won = number >= 0 && number < 5 && mTags[colour][number] > 0;
            const bool taken = mHadReward[colour].integer() == 1;
            if (won && !taken) {
                setButton(mRows[colour], true, kClaim, true);
            } else if (won) {
                setButton(mRows[colour], false, kClaimed);
            } else {
                setButton(mRows[colour], false, kNoWin);
            }
        }
    }

    void claim(int colour) {
        SendServiceAMFFun::send_user_welfare_get_reward(
            Value::object({{"color", colour}}),
            [](const Value& reply) {
                const Value data = reply["data"];
                const Value record = $userData();
                for (const std::string_view field :
                     {PlayerRecord::coin, PlayerRecord::gold, PlayerRecord::medal, PlayerRecord::score,
                      PlayerRecord::mark, PlayerRecord::avatars, PlayerRecord::my_equips, PlayerRecord::avatar_soul,
                      PlayerRecord::equip_soul}) {
                    record.set(field, data[field]);
                }
                record.ensureObject(PlayerRecord::attrs)
                    .set(PlayerRecord::culture_book, data[PlayerRecord::culture_book]);
                updateGlod();
                updateCoin();
                for (const auto& [type, value] : data["reward"].members()) {
                    popAward({.type = type,
                              .msg = getLanguageStr(kReceived, describeAward(type, value).msg),
                              .item = value});
                }
            },
            drawOn(this, [](PanelActivityWelfare& tab, const Value& reply) {
                tab.mHadReward = reply["data"]["had_reward"];
                tab.resetClaims();
            }));
    }

    Value mInfo;
    Value mFree = Value::array();
    Value mHadReward = Value::array();
    Value mData;
    int mTags[kColours][5] = {};
    int mButtonTexts[kColours] = {};
    int mCoinTimes = 0;
    int mFirstCoinColour = -1;
    int mIndex = 0;
    bool mActive = false;
    bool mSaleChecked = false;
    bool mBuyFree = false;
    int mStep = 0;
    int mCounter = 0;
    int mStepsToGo = kStepsBeforeSlowing;
    bool mSlowing = true;
    std::vector<Row> mRows;
    Container* mRowsBox = nullptr;
    Container* mBuyBox = nullptr;
    DisplayObject* mHighlight = nullptr;
    Ref<QOZ_TimeStatus> mTimer;
    Timer mRoll{this, kStep, [this] { rollStep(); }};
    Timer mRetry{this, kRetrySeconds, [this] { load(); }, 1};
};

const ActivityTabTable kTabs{{"welfare", []() -> Ref<PanelBase> { return make<PanelActivityWelfare>(); }}};

}  // namespace
