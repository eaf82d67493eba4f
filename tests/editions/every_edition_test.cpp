// Takes every edition, on its own platform, from its start through its login and a payment to its exit.

#include "editions/phone.h"
#include "game/global/app_state.h"
#include "game/global/main_config.h"
#include "game/global/player.h"

using namespace MainConfig;

namespace {

// Pairs a set of editions with the login request expected from them. logIn() uses the row it finds
// without a null check, so each edition under test needs one.
struct Login {
    Editions editions;
    /// What the request holds besides the edition, the zone and the device. Empty fields are left out.
    const char* fields;
};

constexpr char kOwnAccount[] = "session_key=<account> sessionid=<password>";

// logIn() sorts the fields before joining them, so those of a row must stand in byte order:
// "session_key" comes before "sessionid" because an underscore sorts before "i".
const Login kLogins[] = {
    {editionRange(70, 82, {10, 20, 22, 66}), kOwnAccount},
    {editionRange(43, 53), kOwnAccount},
    {{9, 30, 41, 42}, "ios_token=push-token session_key=<account> sessionid=<password>"},
    {editionRange(31, 40, {2, 3, 4, 11, 13, 14, 15, 16, 17, 18, 23, 25, 27, 55, 56, 58, 60, 61, 64, 65}),
     "session_key=player1 sessionid=token-player1"},
    {{21}, "session_key=player1 sessionid=token-player1 time=1700000000"},
    {{6, 7, 63}, "session_key=token-player1"},
    {{26}, "session_key=player1"},
    {{54, 59, 62}, "sessionid=token-player1"},
    {{57}, "session_key=player1 sign=signature timestamp=1700000000"},
    {{8}, "local_session_key=<device> sign=signature timestamp=1700000000 userid=player1"},
    {{24, 28}, "sign=signature timestamp=1700000000 userid=player1"},
    {{1, 29}, "sign=token-player1 userid=player1"},
    {{5, 12, 19}, ""},
    {{67, 68, 69}, "local_session_key=<device>"},
};

/// No SDK is connected that could log these in, so the server refuses them.
const Editions kWithoutLogin{5, 12, 19, 67, 68, 69};

// pay() treats only page and ownStore specially. The sdk and apple routes run the same steps and
// differ in the slot their calls are read from.
enum class Route { sdk, page, apple, ownStore };

struct Payment {
    Editions editions;
    Route route;
    /// With the player's figures and the times put as words in angle brackets.
    const char* call = "";
    // Points at the global link instead of copying it, because this table is built before a test
    // has connected anything. pay() reads the link through it at the time of payment.
    const Weak<NativeSdk>* slot = &classMainExtension;
};

// clang-format off
const Payment kPayments[] = {
    {editionRange(43, 53, {10, 22, 66}), Route::page},
    {{9, 30, 41, 42}, Route::apple, R"(makePurchaseTransaction["coin30",1])", &classStoreIOS},
    {{1}, Route::ownStore,
     R"(pay["{\"loginId\":\"player1\",\"password\":\"token-player1\"}","{\"serverid\":\"qoz1-01\"}","<name>"])"},
    {{29}, Route::ownStore, "showStore"},
    {{2}, Route::sdk, R"(order["STORE_APP_ID","P030"])", &classHG_kt},
    {{3}, Route::sdk, R"(order["appid=STORE_APP_ID&product_id=T030&product_name=CP&tid=<order>&bpinfo=<order>"])",
     &classHG_tstore},
    {{4}, Route::sdk, R"(order["STORE_APP_ID","PAY_KEY","N030",30,"<order>"])", &classHG_naver},
    {{6, 7}, Route::sdk, R"(pay[false,"token-player1","pf<uid>","3000","10","315<unit>","coin30",)"
                         R"("<server>/<edition>_notify/","Trilane","<name>","<uid>","<uid>|<t>|1-01","1-01","1-01"])"},
    {{8}, Route::sdk, R"(storePurchase["player1","<order>","1-01","P030","315Gold","30USD","45","<name>",""])"},
    {{11, 13, 14, 15, 18, 23, 25, 60, 61}, Route::sdk,
     R"(Pay["<uid>","<name>","45","<gold>","3","没有公会","1-01","金砖","<order>",1,"coin30","金砖","30","1-01","extInfo"])"},
    {{16}, Route::sdk, R"(store.pay[30,"<unit>","<order>"])"},
    {{17}, Route::sdk, R"(quotaPay["<uid>_<t>_1-01_coin30","<unit>",3000,"<uid>_<t>_1-01_coin30"])"},
    {{20}, Route::sdk, R"(Pay["30","<uid>_<t>_1-01_coin30"])"},
    {{21}, Route::sdk, R"(Pay["315<unit>","<order>",1,"coin30","315<unit>","30"])"},
    {{24}, Route::sdk, R"(buy["coin30","player1","<uid>","1-01","0","","coin30"])"},
    {{26}, Route::sdk, R"(Pay[true,true,"P002","<t>A1S01M"])"},
    {{27}, Route::sdk, R"(Pay["315<unit>","<order>",1,"coin30","315<unit>","300"])"},
    {{28}, Route::sdk, R"(buy["coin30","player1","<order>","1-01","<name>","45",""])"},
    {editionRange(31, 38), Route::sdk, R"(Pay["315<unit>","<uid>A<t>A1-01Acoin30",1,"coin30","315<unit>","30"])"},
    {{39}, Route::sdk, R"(pay["<order>","<order>",3000,"<unit>","<unit>","<server>/<edition>_notify/",315])"},
    {{40}, Route::sdk, R"(uniPayAsync["<uid>_<ms>_1-01","coin30","315<unit>",30,30,1,"<edition>"])"},
    {{54}, Route::sdk, R"(payOwnOrder["<order>","30","APP_ID","","315<unit>","PAY_KEY","BUNDLE_ID"])"},
    {{55}, Route::sdk,
     R"(store.pay["<order>","<name>","30","315<unit>","315<unit>","45","0","<name>","<uid>","testserver"])"},
    {{56}, Route::sdk, R"(pay["PAYEE","MERCHANT_ID","APP_ID","30.00","<unit>","<uid><ms>","<unit>","<order>",)"
                       R"("PAY_PRIVATE_KEY","token-player1"])"},
    {{57}, Route::sdk, R"(payAsync["APP_ID","APP_KEY","PARTNER_ID","CHANNEL_ID","Trilane",3000,)"
                       R"("<uid>_<t>_1-01_coin30","<unit>","<uid>_<t>_1-01_coin30"])"},
    {{58}, Route::sdk, R"(Pay["<order>","315<unit>","3000","<order>"])"},
    {{59}, Route::sdk, R"(pay["APP_ID","PAY_KEY","<order>","<order>","T030",3000])"},
    {{62}, Route::sdk, R"(pay["<server>/<edition>_notify/",1,"<order>",3000,"<order>"])"},
    {{63}, Route::sdk, R"(exchangeGoods[30,"<order>","315<unit>","0",0])"},
    {{64, 65}, Route::sdk, R"(pay["<order>","coin30","金砖","30",1,"金砖","1-01","extInfo","<uid>","<name>","45",)"
                           R"("<gold>","3","没有公会","1-01"])"},
    {editionRange(70, 82), Route::sdk, R"(pay["P030",3000,"<order>","<name>","<order>"])"},
};
// clang-format on

struct Exit {
    Editions editions;
    const char* calls;
    // When set, quitting must wait until the player agrees; leave() checks that the app is still
    // open before that.
    bool sdkAsks = false;
};

/// The other editions call nothing.
const Exit kExits[] = {
    {{11, 13, 14, 15, 18, 23, 25, 27, 60, 61}, "Exit OnDestory", true},
    {{20, 26}, "Exit", true},
    {{58}, "loginout", true},
    {editionRange(31, 38, {21}), "Exit"},
    {{1}, "closeSession"},
    {{6, 7, 28}, "exit"},
    {{8}, "destroyFloatView"},
    {{16}, "store.exit"},
    {{17}, "pfdestroy"},
    {{56}, "destroy"},
};

// Runs once per edition number, with a fresh game and account each time. logIn(), pay() and
// leave() follow one another on that same game, so each needs the state the one before reached.
class EveryEdition : public testing::TestWithParam<int> {
protected:
    std::string spelledOut(std::string call) {
        // Read once, so that the seconds and the milliseconds in one call agree. A purchase
        // matches only if the game's clock still shows the same time when it makes its own call.
        const std::string now = concat(Clock::wallMs());
        // The order counts: "<order>" expands into text holding "<uid>" and "<t>", so it must come
        // before them or they would be left unreplaced.
        const std::pair<const char*, std::string> words[] = {
            {"<order>", "<uid>|<t>|1-01|coin30"},
            {"<t>", now.substr(1, 10)},
            {"<ms>", now},
            {"<uid>", game.player()["uid"].text()},
            {"<name>", game.player()["name"].text()},
            {"<gold>", game.player()["gold"].text()},
            {"<unit>", GlobalData::$mConfig_msg[20149].text()},
            {"<server>", game.server().url()},
            {"<edition>", Phone::codeOf(GetParam())},
            {"<account>", account.name},
            {"<password>", account.password},
            {"<device>", Device::facts().id},
            {"Trilane", $pf_app_name_curr},
        };
        for (const auto& [word, value] : words) call = replaceAll(call, word, value);
        return call;
    }

    void logIn() {
        // The account and its password are stored before the game is entered, so they are in place
        // when the login request is put together.
        GlobalLocalStore::setQuickUID(account.name);
        GlobalLocalStore::setQuickPW(account.password);
        game.enter();

        const auto calls = game.server().calls("user.login");
        ASSERT_EQ(calls.size(), 1u);
        const Value params = calls[0].params;
        // Three editions log in as "local" and send no device in "mac". Edition 9 names itself but
        // leaves "mac" empty too.
        const bool hasEntry = !currentIsAmong({67, 68, 69});
        EXPECT_EQ(params["pf"], hasEntry ? Phone::codeOf(GetParam()) : "local");
        EXPECT_EQ(params["zone"], "1-01");
        EXPECT_EQ(params["mac"].text(), hasEntry && GetParam() != 9 ? Device::facts().id : "");

        // These are checked above or left out of the comparison. Erasing them leaves only the
        // fields by which editions differ, and works through a const handle because the members
        // are shared.
        for (const char* common : {"pf", "zone", "mac", "holdLoading", "nowLoading", "actionID"}) params.erase(common);
        std::vector<std::string> fields;
        for (const auto& [name, value] : params.members()) {
            // Follows Value's own truth, so an empty text or a number 0 is left out, while the
            // text "0" would stay.
            if (value) fields.push_back(concat(name, "=", value));
        }
        std::ranges::sort(fields);
        EXPECT_EQ(join(fields, " "), spelledOut(rowOfEdition(kLogins)->fields));
        // Fatal, because neither paying nor the refusal check makes sense if the login ended
        // otherwise than expected.
        ASSERT_EQ(game.isPlaying(), !currentIsAmong(kWithoutLogin));
    }

    void pay() {
        const Payment* payment = rowOfEdition(kPayments);
        ASSERT_NE(payment, nullptr);
        // This edition is tested with the smaller pack, worth 20 coins instead of 315.
        const bool buysSmall = GetParam() == 26;
        const int coin = game.coin();
        // Spelled out before buying, since the player's figures are read live and the purchase may
        // change them.
        const std::string expected = spelledOut(payment->call);
        // The result is dropped on purpose: calls left from the start and the login must not mix
        // with the single call expected below.
        if (*payment->slot) game.asked(*payment->slot);

        game.buy(buysSmall ? "coin2" : "coin30");
        // Here buying must not raise an alert, and payByOther() takes the payment on. The route
        // then joins the SDK path below, where its call is compared like the others.
        if (payment->route == Route::ownStore) {
            EXPECT_FALSE(game.shows("nativeAlert"));
            GlobalPay::payByOther();
        }
        if (payment->route == Route::page) {
            game.payOnPage();
        } else {
            // Exactly one call may have been made, with just these arguments. It is read before
            // agree() lets the payment go through.
            EXPECT_THAT(game.asked(*payment->slot), testing::ElementsAre(expected));
            game.agree();
        }
        // Compares the gain and not the balance, as the account starts with coins of its own. The
        // own store adds 60 whichever pack was asked for.
        EXPECT_EQ(game.coin() - coin, payment->route == Route::ownStore ? 60 : buysSmall ? 20 : 315);
    }

    void leave() {
        const Exit* exit = rowOfEdition(kExits);
        // Clears the calls made so far, so that the list compared below holds only those made on
        // leaving.
        if (classMainExtension) game.asked();
        GlobalPFANE::extPF_quit();
        if (exit && exit->sdkAsks) {
            EXPECT_FALSE(game.host().hasQuit());
            game.agree();
        }
        // Editions without a row must have made no call, which joins to an empty text. Without a
        // main extension there is nothing to ask.
        if (classMainExtension) {
            EXPECT_EQ(join(game.asked(), " "), exit ? exit->calls : "");
        }

        // Only an edition with a main extension outside iOS closes the app. For the rest it is
        // enough that, once things settle, the player is out of the game.
        const bool closes = classMainExtension && !Phone::isIos(GetParam());
        EXPECT_EQ(game.host().hasQuit(), closes);
        game.settle();
        EXPECT_TRUE(closes || !game.isPlaying());
    }

    // Must stay declared before the account: members are initialized in this order, and the
    // account is made by this game's server.
    Phone game{GetParam(), Player::launching};
    const ServerProcess::Account account = game.server().makeAccount(ServerProcess::Start::veteran);
};

TEST_P(EveryEdition, LogsInPaysAndLeaves) {
    // The expected calls show these settings by their names in capitals, such as PAY_KEY for
    // pay_key.
    game.provideSettings({"app_id", "app_key", "partner_id", "channel_id", "merchant_id", "payee", "pay_key",
                          "pay_private_key", "bundle_id", "store_app_id"});
    // A fatal assertion only returns from logIn() itself. This wrapper ends the test as well, so
    // that no payment is tried after a failed login.
    ASSERT_NO_FATAL_FAILURE(logIn());
    if (game.isPlaying()) {
        pay();
    } else {
        // For the editions whose login was refused: trying to buy must stay quiet, without an
        // alert.
        game.buy("coin30");
        EXPECT_FALSE(game.shows("nativeAlert"));
    }
    leave();
}

// The end of the range is exclusive, so editions 1 to 82 run. Each test is named after its
// edition's code, which has to be unique because GoogleTest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(, EveryEdition, testing::Range(1, 83),
                         [](const auto& edition) { return Phone::codeOf(edition.param); });

}  // namespace
