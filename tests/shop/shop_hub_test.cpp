/*
 * Plays the shop hub and the screens reached from it, and checks that what is offered, refused or
 * bought agrees with the tables, the client's record and the server's. The client and the server
 * each hold a record of the player: tests that buy something compare the two at the end, while
 * tests of refusals often edit the client's alone. Screens take the tab, the VIP switch and the
 * record as they stand on opening, so these are set first and the screen is opened, or opened
 * again, afterwards. The expected wording is fetched by text id and the expected amounts come
 * mostly from the tables.
 */
#include <algorithm>

#include "core/json.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/number_texts.h"
#include "game/global/selections.h"
#include "game/global/text_markup.h"
#include "game/global/vip.h"
#include "game/ui/router.h"
#include "net/server_clock.h"
#include "platform/controls/tab_bar.h"
#include "platform/scene/container.h"
#include "screens/shop/vip_box.h"
#include "screens/social/social_panels.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;
using namespace JourneySteps;

namespace {

// A purchase has to change both records alike. Heroes are compared by key alone, while the entries
// of attrs are compared as JSON text, so a difference deep inside one is noticed. A test that
// edits one of these fields on the client only must call this before the edit.
void expectSameRecord(Journey& game) {
    const Value server = game.server().player();
    for (const char* field : {"coin", "gold", "score", "medal", "vip_lv", "vip_exp"}) {
        EXPECT_EQ(game.player()[field], server[field]) << field;
    }
    EXPECT_EQ(game.player()["avatars"].keys(), server["avatars"].keys());
    for (const char* field : {"vip_gift_buy", "vip_gift_buy2", "mon_card", "avatar_len", "friend_len"}) {
        EXPECT_EQ(Json::stringify(game.player()["attrs"][field]), Json::stringify(server["attrs"][field])) << field;
    }
}

Driver::Options freeDrawsLater() {
    return {.prepare = [](ServerProcess& server) {
        // 86,400,000 ms is one day, counted from the server's clock, so neither free draw falls
        // due during the test and its draws are paid ones.
        const Value later = Value::date(server.clockMs() + 86'400'000);
        server.editPlayer(
            Value::object({{"attrs", Value::object({{"wager_free_score", later}, {"wager_free_coin", later}})}}));
    }};
}

void openHub(Journey& game, int tab) {
    // The tab has to be chosen before the hub is reopened, as the screen takes it from this
    // global.
    $shopHubTab = tab;
    router()->reopen("center_shopAndVIP");
    game.settle();
}

}  // namespace

TEST(ShopHub, TheDrawCardsOfferTheFreeDrawsThatAreDueAndRefuseWhatTheBagOrTheVipLevelCannotTake) {
    Journey game{Player::veteran};
    openHub(game, 0);
    // Both free draws are due for a veteran: their markers show, and a tap on the gem card draws at once.
    EXPECT_TRUE(game.shows("btn_name_casino_A/free"));
    EXPECT_TRUE(game.shows("btn_name_casino_B/free"));
    game.tap("btn_name_casino_B");
    // Ends the test if no call was sent, because back() on an empty list is undefined.
    ASSERT_EQ(game.server().calls("user.wager_avatar").size(), 1u);
    EXPECT_EQ(game.server().calls("user.wager_avatar").back().params["free"], 1);
    game.wait(1);
    game.tapAt({5, 5});
    endReveal(game);
    game.settle();
    // Back on the draws, the gem card counts down to its next free draw.
    EXPECT_EQ(game.screen(), "center_shopAndVIP");
    EXPECT_TRUE(game.shows("btn_name_casino_B/countdown"));
    EXPECT_FALSE(game.shows("btn_name_casino_B/free"));
    // Compared at this point because the steps below edit the client's record alone.
    expectSameRecord(game);

    // With the free friendship draws used up, its card shows nothing and only opens the pop-up.
    game.player()["records"].set("free_wager_count", $mConfig_simple["wager_avatar"][15]);
    // The count of draws used now equals the limit in the table. The hub is opened again so that
    // its cards are built from the new count.
    openHub(game, 0);
    EXPECT_FALSE(game.shows("btn_name_casino_A/free"));
    EXPECT_FALSE(game.shows("btn_name_casino_A/countdown"));
    game.tap("btn_name_casino_A");
    EXPECT_EQ(game.popUp(), "center_casino_A");
    game.closeTopScreen();

    // A full bag stops both draws; the lottery answers for the VIP level alone.
    game.player()["attrs"].set("avatar_len", game.player()["avatars"].size());
    // A bag exactly as large as the number of heroes owned has no place left, however many the
    // veteran has.
    openHub(game, 0);
    game.tap("btn_name_casino_B");
    EXPECT_TRUE(game.shows("@90030"));
    // The message has to go before the next card is tapped, or it would still lie over the hub.
    game.tap("dialog/btn_name_close");
    game.player().set("vip_lv", 1);
    game.tap("btn_name_casino_D");
    EXPECT_TRUE(game.shows("@97971"));
    // The one call is the free draw from the start: both refusals came without asking the server.
    EXPECT_EQ(game.server().calls("user.wager_avatar").size(), 1u);
}

TEST(ShopHub, ItsTabsFollowTheVipSwitchAndTheVipTabsListFromTheOwnLevel) {
    Journey game{Player::veteran};
    openHub(game, 2);
    EXPECT_TRUE(game.shows("vip_status/line_1"));
    // A VIP 3 player sees his own level first, marked, and every level up to the last listed.
    EXPECT_TRUE(game.shows("@90420"));
    game.tap("info#2");
    EXPECT_EQ(game.popUp(), "center_shop_vip_info");
    EXPECT_TRUE(game.shows("vip_compare/own_level"));
    EXPECT_TRUE(game.shows("vip_compare/chosen_level"));
    game.closeTopScreen();

    // A star player sees the star badge in both panels: it stands on its left edge, a level badge on its centre.
    $mConfig_client.set("star_id", Json::parse(R"([")" + game.player()["uid"].text() + R"("])"));
    // The panels are opened anew, since those closed above were built before the player was listed
    // as a star.
    game.tap("info#2");
    for (const char* panel : {"own_level/badge", "chosen_level/badge"}) {
        EXPECT_EQ(game.find(panel)->pivot().x, 0) << panel;
    }
    game.closeTopScreen();

    // The list holds every level of the table from the player's own, also those past the last level for which a
    // list is shown; a player past that level sees none.
    $mConfig_simple["vip_config"].set(3, 5);
    // With the last level set to 5, a player at 3 still finds level 10 listed. One at 6 is past it
    // and gets no list, though the status line stays.
    openHub(game, 2);
    EXPECT_TRUE(listed(game, "vip_level_10"));
    game.player().set("vip_lv", 6);
    openHub(game, 2);
    EXPECT_FALSE(listed(game, "vip_level_6"));
    EXPECT_TRUE(game.shows("vip_status/line_1"));

    $mConfig_client.set("is_vip", 0);
    // Tab 2 is asked for again, but with the switch off the hub must open without any VIP status.
    openHub(game, 2);
    EXPECT_FALSE(game.shows("@20186"));
    EXPECT_FALSE(game.shows("vip_status"));
}

TEST(ShopHub, AGiftPackIsTakenOnceItsLevelIsReachedAndBothRowsGoOnceHad) {
    Journey game{Player::veteran};
    openHub(game, 3);
    // A VIP 3 player: the packs of levels 1 to 5, those of 4 and 5 greyed.
    EXPECT_TRUE(listed(game, "coin_pack_5"));
    EXPECT_TRUE(listed(game, "gift_pack_1"));
    EXPECT_FALSE(listed(game, "gift_pack_6"));

    // The contents, one row a hero.
    game.scrollTo("gift_pack_3/contents");
    game.tap("gift_pack_3/contents");
    EXPECT_EQ(game.popUp(), "center_shop_vip_gift");
    EXPECT_TRUE(game.shows("contents/avatar"));
    game.tap("close");

    // A pack out of reach says why, and at the highest level a second word waits behind the first.
    game.scrollTo("gift_pack_4/buy");
    game.tap("gift_pack_4/buy");
    EXPECT_TRUE(dialogSays(game, GlobalLanguageStr::getLanguageStr(90120, 4)));
    // The client refuses by itself, so no request has gone out, and the purchase below can count
    // on being the first.
    EXPECT_TRUE(game.server().calls("user.vip_gift_buy").empty());
    game.tapAt({5, 5});

    const double gold = game.player()["gold"].number();
    game.scrollTo("gift_pack_3/buy");
    game.tap("gift_pack_3/buy");
    game.settle();
    ASSERT_EQ(game.server().calls("user.vip_gift_buy").size(), 1u);
    // The gold is in the record once the reply has settled, while the award cards are still open;
    // closing them adds nothing to it.
    EXPECT_EQ(game.player()["gold"].number(), gold + $mConfig_vip["3"]["gift_buy"]["data"]["gold"].number());
    // One card an award of the pack: gold, points and the hero.
    EXPECT_EQ(dismissAwardCards(game), 3);
    EXPECT_FALSE(listed(game, "gift_pack_3"));

    // The coin pack: a question, then the gems go.
    const double coin = game.player()["coin"].number();
    // In the record coin counts the gems, which pay for this pack, while gold is a currency of its
    // own. The count is read before the purchase to give the price something to be taken from.
    game.scrollTo("coin_pack_3/buy");
    game.tap("coin_pack_3/buy");
    game.tap("dialog/ok");
    game.settle();
    EXPECT_EQ(dismissAwardCards(game), 2);
    EXPECT_EQ(game.player()["coin"].number(), coin - $mConfig_vip["3"]["gift_coin_buy"]["pay"][1].number());
    EXPECT_FALSE(listed(game, "coin_pack_3"));
    expectSameRecord(game);

    // The server takes no pack twice and none above the level.
    EXPECT_EQ(game.server().call("user.vip_gift_buy", Json::parse(R"({"vip_lv": "3", "type": 0})"))["return_code"],
              72905);
    // These calls go past the client's own checks. Level 3's pack was bought above and gets 72905;
    // level 5 is beyond the player's 3 and gets 72904.
    EXPECT_EQ(game.server().call("user.vip_gift_buy", Json::parse(R"({"vip_lv": "5", "type": 0})"))["return_code"],
              72904);
}

TEST(ShopHub, TheHighestLevelsRefusalShowsItsSecondWordAfterTheFirst) {
    // Level 9 is one short of the pack tapped below, so pack 10 is listed but out of reach.
    Journey game{Player::veteran, {.record = Json::parse(R"({"vip_lv": 9})")}};
    openHub(game, 3);
    game.scrollTo("gift_pack_10/buy");
    game.tap("gift_pack_10/buy");
    EXPECT_TRUE(dialogSays(game, GlobalLanguageStr::getLanguageStr(90120, 10)));
    // The second word must not be there yet: it follows when the first is tapped away.
    EXPECT_FALSE(dialogSays(game, GlobalLanguageStr::getLanguageStr(97606, 10)));
    game.tapAt({5, 5});
    game.settle();
    EXPECT_TRUE(dialogSays(game, GlobalLanguageStr::getLanguageStr(97606, 10)));
}

TEST(ShopHub, TheHubsSlotsRowSellsUpToTheVipCapTheMenusUpToTheTablesAndBothAskForGemsFirst) {
    Journey game{Player::veteran};
    const Value slots = $mConfig_simple["avatar_len"];
    // Entry 3 is the table's own cap, and the VIP row of the player's level adds to it. With a cap
    // of 200 and 10 more for VIP 3, the menu would stop at 200 and the hub at 210.
    const int base = slots[3].integer();
    const int withVip = base + $mConfig_vip["3"]["avatar_len_add"].integer();
    // With equal caps the first case would expect the hub to offer slots that it no longer has.
    ASSERT_GT(withVip, base);
    const std::string offer = GlobalLanguageStr::getLanguageStr(90004, slots[1], slots[2], base, withVip);
    const std::string atCap = GlobalLanguageStr::getLanguageStr(90005);
    const std::string noGems = GlobalLanguageStr::getLanguageStr(90051, slots[2]);
    struct Case {
        int owned;
        int coin;
        std::string hub;
        std::string menu;
    };
    // Between the table's cap and the VIP one only the hub sells; without the gems both ask for them, at any cap.
    const Case cases[] = {{base, 100000, offer, atCap}, {withVip, 100000, atCap, atCap}, {withVip, 0, noGems, noGems}};
    for (const auto& one : cases) {
        for (const bool hub : {true, false}) {
            // Slots and gems are set again before each opening, so every case starts from its own
            // figures in both places.
            game.player()["attrs"].set("avatar_len", one.owned);
            game.player().set("coin", one.coin);
            if (hub) {
                openHub(game, 1);
            } else {
                router()->reopen("center_shop");
                game.settle();
            }
            // The hub's rows carry a button; the menu's rows are buttons themselves.
            const std::string entry = hub ? "center_shop_avatar/button" : "center_shop_avatar";
            game.scrollTo(entry);
            game.tap(entry);
            EXPECT_TRUE(dialogSays(game, hub ? one.hub : one.menu))
                << one.owned << " " << one.coin << (hub ? " hub" : " menu");
            // An offer is a question and is declined with its button, so nothing is bought; a
            // plain message has no such button and goes with a tap beside it.
            game.shows("dialog/no") ? game.tap("dialog/no") : game.tapAt({5, 5});
            game.settle();
        }
    }
}

TEST(ShopHub, TheCoinShopLeadsToTheShopMenuWhoseDrawRowLeadsToADrawAndItsPopUpAgain) {
    // With the free draws put off by a day, the ten draw below has to be paid for.
    Journey game{Player::veteran, freeDrawsLater()};
    openHub(game, 0);
    game.tap("center_shop_coin");
    EXPECT_EQ(game.screen(), "center_shop_coin");
    EXPECT_TRUE(game.shows("coin6"));
    // Back leads to the shop menu, although the coin shop was entered from the hub.
    game.tap("btn_name_back");
    EXPECT_EQ(game.screen(), "center_shop");
    // The menu's rows are the social menu's: a title over its shadow, the top-up entry's in yellow.
    const Rect row = game.find("center_shop_coin")->bounds();
    EXPECT_EQ(row.width, 520);
    EXPECT_EQ(row.height, 96);
    game.scrollTo("center_casino");
    game.tap("center_casino");
    EXPECT_EQ(game.screen(), "center_casino");
    game.tap("btn_name_casino_A");
    game.tap("btn_name_casino_ten/tap");
    game.wait(1);
    game.tapAt({5, 5});
    endReveal(game);
    game.settle();
    // After a paid draw the reveal leads to the pop-up of the same kind again; the result screen is opened by its id.
    EXPECT_TRUE(game.shows("center_casino_A"));
    EXPECT_FALSE(game.shows("center_casino_result"));
    // The ten results are kept in a global, which can be read though the result screen is not
    // open.
    EXPECT_EQ($tempCasinoResult.size(), 10);
    expectSameRecord(game);
}

TEST(ShopHub, TheCoinShopOpensOnTheTabThatTheSocialScreenWasAskedForAndForgetsItOnLeaving) {
    Journey game{Player::veteran};
    // The tab is asked for through the social screen's static member, before the coin shop is
    // opened, and $shopType takes the same number.
    PanelCenterSocial::$tabIndex = 2;
    openHub(game, 0);
    game.tap("center_shop_coin");
    EXPECT_EQ(static_cast<TabBar*>(game.find("tabBar"))->selectedIndex(), 2);
    EXPECT_EQ($shopType, 2);
    game.tap("btn_name_back");
    EXPECT_EQ(game.screen(), "center_shop");
    // Leaving sets the request back to 0; otherwise a later visit would open on tab 2 again.
    EXPECT_EQ(PanelCenterSocial::$tabIndex, 0);
}

TEST(ShopHub, AMonthCardBoughtTwiceIsGreyedAndTheFirstTopUpGiftGoes) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"attrs": {"pay_first": ""}})")}};
    game.open("center_pvp_pay");
    EXPECT_TRUE(game.shows("first_gift"));
    // No month card while the first top-up is open.
    EXPECT_FALSE(listed(game, "coin99"));
    // Waits until the gems have risen, as the payment is not finished when the tap returns. The
    // award cards are closed afterwards so that they do not cover the next row. It suits only
    // purchases that go through, since a refused one brings no gems to wait for.
    const auto buy = [&game](const char* package) {
        const double coin = game.player()["coin"].number();
        game.scrollTo(std::string(package) + "/buy");
        game.tap(std::string(package) + "/buy");
        game.waitUntil([&] { return game.player()["coin"].number() > coin; });
        game.settle();
        dismissAwardCards(game);
    };
    buy("coin6");
    EXPECT_FALSE(game.shows("first_gift"));
    ASSERT_TRUE(listed(game, "coin99/card_offer"));
    buy("coin99");
    buy("coin99");
    EXPECT_TRUE(listed(game, "coin99/days_left"));
    // This third press does not use buy, which would wait for gems that never come.
    game.scrollTo("coin99/buy");
    game.tap("coin99/buy");
    EXPECT_TRUE(dialogSays(game, GlobalLanguageStr::getLanguageStr(90514, 30)));
    expectSameRecord(game);
}

TEST(ShopHub, TheShopButtonTheAltarAndTheVipBadgeOpenItOnTheirTabs) {
    Journey game{Player::veteran};
    struct Case {
        const char* button;
        bool vipOffers;
        int tab;
    };
    // The VIP badge is there twice: with VIP offered it leads to tab 2, without it to tab 1.
    const Case cases[] = {
        {"bottom_btn_shop", true, 1}, {"center_casino", true, 0}, {"vip", true, 2}, {"vip", false, 1}};
    for (const auto& [button, vipOffers, tab] : cases) {
        // The switch is set before the tap, because it decides where the badge leads.
        $mConfig_client.set("is_vip", vipOffers ? 1 : 0);
        game.tap(button);
        EXPECT_EQ(game.screen(), "center_shopAndVIP") << button;
        EXPECT_TRUE(game.shows("tabBar/tab" + std::to_string(tab)));
        EXPECT_EQ(static_cast<TabBar*>(game.find("tabBar"))->selectedIndex(), tab) << button << " " << vipOffers;
        game.tap("bottom_btn_home");
    }
}

TEST(ShopHub, ACoinPackThatRaisesTheVipLevelRedrawsTheTopBarsBadge) {
    Journey game{Player::veteran};
    // One point of VIP experience short of level 4.
    const double below = $mConfig_vip["3"]["need_exp"].number() - 1;
    // Both records start from the same figure, since client and server each have to arrive at
    // level 4. Being one point short, any gain of a point or more is enough.
    game.player().set("vip_exp", below);
    game.server().editPlayer(Value::object({{"vip_exp", below}}));
    ASSERT_EQ(game.player()["vip_lv"], 3);
    // The reference keeps the old badge alive after it has left the scene. Without it the pointer
    // would dangle, and a new badge might even be given the same address, which would spoil the
    // comparison below.
    const Ref<DisplayObject> badge(game.find("top_main/vip_badge"));
    openHub(game, 3);
    game.scrollTo("coin_pack_3/buy");
    game.tap("coin_pack_3/buy");
    game.tap("dialog/ok");
    game.settle();
    dismissAwardCards(game);
    EXPECT_EQ(game.player()["vip_lv"], 4);
    EXPECT_EQ(badge->parent(), nullptr) << "the badge of level 3 has gone";
    EXPECT_NE(game.find("top_main/vip_badge"), badge.get());
    expectSameRecord(game);
}

TEST(ShopHub, TheFirstTopUpGiftListsItsItemsInOrderWithTheVipTitleOnlyWhereItBelongs) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"attrs": {"pay_first": ""}})")}};
    struct Case {
        const char* screen;
        int gift;
        int vipShown;
        std::vector<std::string> items;
    };
    // The VIP title belongs to gift 0. The top-up pop-up drops it when VIP is switched off, while
    // the coin shop keeps it; gift 1 has none on either screen.
    const Case cases[] = {
        {"center_pvp_pay", 0, 1, {"vip_title", "coin", "gold", "avatar"}},
        {"center_pvp_pay", 0, 0, {"coin", "gold", "avatar"}},
        {"center_shop_coin", 0, 0, {"vip_title", "coin", "gold", "avatar"}},
        {"center_pvp_pay", 1, 1, {"coin", "gold", "score"}},
        {"center_shop_coin", 1, 1, {"coin", "gold", "score"}},
    };
    for (const auto& [screen, gift, vipShown, items] : cases) {
        $mConfig_client.set("is_vip", vipShown);
        // The gift and the switch are set before the screen opens, and the screen is closed after
        // each case, so every box is built from its own case's values.
        game.player()["attrs"].set("pay_first_gift", gift);
        game.open(screen);
        std::vector<std::string> shown;
        const auto* box = dynamic_cast<const Container*>(game.find(std::string(screen) + "/first_gift"));
        ASSERT_NE(box, nullptr) << screen;
        for (const Ref<DisplayObject>& child : box->children()) {
            // Children without a name and ornaments are no items; the rest keep the order in which
            // the box holds them, and that order is compared too.
            if (!child->name().empty() && !child->name().starts_with("ornament")) shown.push_back(child->name());
        }
        EXPECT_EQ(shown, items) << screen << " gift " << gift << " vip " << vipShown;
        game.closeTopScreen();
    }
    // The coin shop writes the gold short, with its word; the pop-up keeps the award's own caption.
    game.player()["attrs"].set("pay_first_gift", 1);
    game.open("center_shop_coin");
    EXPECT_EQ(game.textOf("first_gift/gold/caption"),
              Tools::formateNum(50000) + GlobalLanguageStr::getLanguageStr(20162));
}

TEST(ShopHub, TheLevelComparisonSetsTheOwnLevelBesideOnlyWhereItDiffersAndMarksTheOwnLevel) {
    Journey game{Player::veteran};
    const int top = $mConfig_simple["vip_config"][3].integer();
    // The last case needs an own level above the chosen 5.
    ASSERT_GT(top, 5);
    struct Case {
        int own;
        int chosen;
        bool twoPanels;
        bool marked;
    };
    // Own level 3 against 5 gives two panels with the mark on the own one. 5 against 5 gives a
    // single marked panel, and 0 against 5 a single one without a mark.
    const Case cases[] = {{3, 5, true, true}, {5, 5, false, true}, {0, 5, false, false}, {top, 5, false, true}};
    for (const auto& [own, chosen, twoPanels, marked] : cases) {
        game.player().set("vip_lv", own);
        game.open("center_shop_vip_info", std::to_string(chosen));
        EXPECT_EQ(game.shows("vip_compare/own_level"), twoPanels) << own;
        EXPECT_TRUE(game.shows("vip_compare/chosen_level")) << own;
        EXPECT_EQ(game.shows(twoPanels ? "own_level/your_level" : "chosen_level/your_level"), marked) << own;
        // With two panels the mark was found on the own level's, so the chosen one must not carry
        // it as well.
        if (twoPanels) {
            EXPECT_FALSE(game.shows("chosen_level/your_level")) << own;
        }
        game.closeTopScreen();
    }
}

TEST(ShopHub, TheVipStatusLinesSayWhatEachScreenAndTabStatesForTheLevelAndTheTimeLeft) {
    Journey game{Player::veteran};
    using VipBox::Host, VipBox::Tab;
    const auto say = [](int id, const std::string& argument = {}) {
        return argument.empty() ? GlobalLanguageStr::getLanguageStr(id)
                                : GlobalLanguageStr::getLanguageStr(id, argument);
    };
    // Read once, in seconds, so every case counts from the same moment; the record's date is in
    // milliseconds, hence the factor of 1000 below.
    const double now = SendAndSelect::$systemTimer_nowSecond;
    const auto setVip = [&game, now](int level, double secondsLeft) {
        game.player().set("vip_lv", level);
        game.player().set("vip_time", Value::date((now + secondsLeft) * 1000));
    };
    struct Case {
        Host host;
        Tab tab;
        int level;
        bool running;
        bool noPacks;
        int first;
        int second;
    };
    // The last two columns are the ids of the texts expected on the first and second line, with 0
    // for a line that stays empty.
    const Case cases[] = {
        {Host::coinShop, Tab::levels, 3, true, false, 20318, 20319},
        {Host::coinShop, Tab::packages, 3, true, false, 20318, 20319},
        {Host::shopHub, Tab::levels, 3, true, false, 20190, 20201},
        {Host::coinShop, Tab::levels, 3, false, false, 90116, 90117},
        {Host::shopHub, Tab::levels, 3, false, false, 20190, 0},
        {Host::shopHub, Tab::packs, 3, false, false, 20190, 0},
        {Host::shopHub, Tab::packs, 3, true, true, 20491, 0},
        {Host::coinShop, Tab::packs, 0, false, false, 20318, 20319},
        {Host::coinShop, Tab::levels, 0, false, false, 20200, 0},
        {Host::shopHub, Tab::levels, 0, false, false, 20200, 0},
    };
    for (const Case& c : cases) {
        // Running means five days ahead, 5 * 86400 = 432,000 seconds, and over means a minute ago.
        // This comes first in the loop, because the texts and the time and rate fetched below
        // depend on the record.
        setVip(c.level, c.running ? 5 * 86400 : -60);
        const VipBox::StatusTexts texts = VipBox::statusTexts(c.host, c.tab, c.noPacks);
        const std::string time = GlobalFunction::getVIPTimeTxt();
        const std::string rate = Tools::formateNum(GlobalFunction::getVipRate());
        // Only four ids take an argument. The first case, for example, expects 20318 with the time
        // left and 20319 with the rate.
        const auto expected = [&](int id) {
            if (id == 0) return std::string();
            if (id == 20190 || id == 20318) return say(id, time);
            if (id == 20201 || id == 20319) return say(id, rate);
            return say(id);
        };
        EXPECT_EQ(texts.first, expected(c.first)) << c.first << " level " << c.level;
        EXPECT_EQ(texts.second, expected(c.second)) << c.second << " level " << c.level;
    }
    // Once the time is over, the hub's line names the time left as the word for none.
    setVip(3, -60);
    // The cases above take the wording of the time from getVIPTimeTxt; here it is pinned to text
    // 20197 itself.
    EXPECT_EQ(VipBox::statusTexts(Host::shopHub, Tab::levels).first, say(20190, say(20197)));
}
