/*
 * Plays the chat room through as a player would: a tap or a typed line leaves the screen, passes
 * through the server and comes back as a row, and the checks then compare the screen, the player's
 * record and the server's copy of it. Each test starts a Journey of its own, but the connection
 * lives in SocketManager and the state of the hub's button in a $ global, so tests ask those
 * directly whether a connection stands. Some tests leave the server out and hand bytes to
 * SocketManager::receive, or build a single row from a record. Replies come later than the taps
 * that cause them, so a check on a reply has to follow a wait.
 */
#include "chat/chat_room_steps.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/owner.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/fight_state.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/global/text_markup.h"
#include "game/global/vip.h"
#include "game/ui/router.h"
#include "platform/controls/scroll_container.h"
#include "platform/host/host.h"
#include "platform/render/bitmap.h"
#include "platform/scene/image.h"
#include "platform/text/text_field.h"
#include "screens/chat/qoz_chat_item.h"
#include "screens/chat/socket_manager.h"
#include "support/canned_replies.h"
#include "support/journey.h"
#include "support/words.h"

using namespace GlobalData;
using namespace ChatRoomSteps;

namespace {

// Counts the rows built on the screen, not the lines that SocketManager holds, so a test can check
// the two apart. The room must be open, since the list is found by its name and used at once.
int rowsOf(const Journey& game) {
    return dynamic_cast<ScrollContainer*>(game.find("chat_lines"))->content()->numChildren();
}

// The guild goes in through the options, so it is part of the record before the journey's first
// step. No check reads the 7 itself.
Journey::Options inGuild() {
    Journey::Options options;
    options.record = Value::object({{"attrs", Value::object({{"association_id", 7}})}});
    return options;
}

}  // namespace

TEST(ChatRoom, TheHubsButtonConnectsAndTheLinesComeBackAsTheSendersOwn) {
    Journey game{Player::veteran, inGuild()};
    // This has to come before the room opens: a line said later could arrive over the open
    // connection and would prove nothing about the history.
    game.server().act("talk_in_zone", {}, game.player()["zone"].text());
    openRoom(game);
    // The history shows what was said before the room opened.
    EXPECT_TRUE(game.shows("chat_line_text"));

    // Chinese and Latin letters in one line, so that characters of several bytes make the whole
    // trip through input, server and row.
    say(game, "大家好，hello");
    game.waitFor("大家好，hello");
    EXPECT_TRUE(game.shows(message(90740)));
    // After a send by the button the input falls back to a text of the language table. After the
    // Enter key it stays empty instead, because it keeps the keyboard.
    EXPECT_EQ(game.textOf("chat_input"), message(90719));

    // A second line at once is held back on the client, and nothing more is sent.
    const auto sent = game.server().calls("user.chat_zone").size();
    say(game, "again");
    EXPECT_TRUE(game.shows(message(90728)));
    EXPECT_EQ(game.server().calls("user.chat_zone").size(), sent);
    // Gives the hold on quick lines time to run out, so that it does not meet the guild's line as
    // well.
    game.wait(2);

    game.tap(message(97665));
    game.wait(0.5);
    game.tap("chat_input");
    game.press(Key::backspace);
    say(game, "guild only");
    game.waitFor("guild only");
    EXPECT_EQ(game.player()["records"]["chat_free_count"], game.server().player()["records"]["chat_free_count"]);
}

TEST(ChatRoom, TheEnterKeySendsTheLineAsTheButtonDoes) {
    Journey game{Player::veteran, inGuild()};
    openRoom(game);
    game.tap("chat_input");
    game.type("by the key");
    game.press(Key::enter);
    game.waitFor("by the key");
    // Exactly one call: the key must not send the line a second time.
    EXPECT_EQ(game.server().calls("user.chat_zone").size(), 1u);
    // The input is emptied and keeps the keyboard for the next line.
    EXPECT_EQ(game.textOf("chat_input"), "");
}

TEST(ChatRoom, AFreeLineToAllZonesCostsNothingAndTheNextDayGivesTheLinesBack) {
    Journey game{Player::veteran};
    ASSERT_GT(game.player()["vip_lv"].integer(), 0) << "a level whose row lacks the privilege of more lines";
    openAllZones(game);
    const double coin = game.player()["coin"].number();

    say(game, "free for all");
    game.waitFor("free for all");
    EXPECT_EQ(game.server().player()["coin"].number(), coin);
    EXPECT_EQ(game.server().player()["records"]["chat_free_count"][0], Value(1));
    // One line used and two left, so this player has three free lines a day.
    EXPECT_EQ(game.textOf("chat_info"), message(90718, 2));

    // Only the server's clock is moved, by one whole day. A count that ran on would stand at 2
    // after the next line; one that starts again stands at 1.
    game.server().setClock(game.server().clockMs() + Clock::kDayMs);
    say(game, "a new day");
    game.waitFor("a new day");
    EXPECT_EQ(game.server().player()["records"]["chat_free_count"][0], Value(1)) << "counted again from none";
    EXPECT_EQ(game.server().player()["coin"].number(), coin);
}

TEST(ChatRoom, PaidLinesAskOnceWithTheBoxTicked) {
    Journey game{Player::veteran, withNoFreeLinesLeft()};
    openAllZones(game);
    const double coin = game.player()["coin"].number();

    say(game, "to everyone");
    game.waitFor("pay_ok");
    // The box is ticked before the payment is confirmed, because the choice travels with this very
    // line, as the hint of 1 checked below.
    game.tap("pay_ask_no_more");
    game.tap("pay_ok");
    game.waitFor("to everyone");
    EXPECT_EQ(game.server().calls("user.chat_all_zone").back().params["hint"], Value(1));
    EXPECT_EQ(game.player()["coin"].number(), coin - 5);
    // The free-lines line never shows less than nothing.
    EXPECT_EQ(game.textOf("chat_info"), message(90718, 0));

    // Without this wait the second line could be held back as sent too soon, and a missing
    // question would then say nothing about the ticked box.
    game.wait(11);
    say(game, "and again");
    game.waitFor("and again");
    EXPECT_FALSE(game.shows("pay_ok"));
    // Each paid line costs 5 coins, so a player who had 100 would hold 95 after the first and 90
    // after the second.
    EXPECT_EQ(game.player()["coin"].number(), coin - 10);
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
    EXPECT_EQ(game.player()["records"]["chat_free_count"], game.server().player()["records"]["chat_free_count"]);
}

TEST(ChatRoom, APrivateLineCanBeAnsweredAndItsSenderBlockedAndFreed) {
    Journey game{Player::veteran};
    openRoom(game);
    const Value wrote = game.server().act("write_privately", {}, game.player()["zone"].text());
    game.waitFor("chat_badge");
    EXPECT_TRUE($hasChatWords);

    // Opening the private channel counts as reading it, so the badge must go without any further
    // tap.
    game.tap(message(90716));
    game.waitFor("chat_sender");
    EXPECT_FALSE(game.shows("chat_badge"));
    game.tap("chat_sender");
    // His team opens over the sender's pop-up, which stays for the answer.
    game.tap("btn_look");
    game.waitUntil([&game] { return game.popUp() == "equip_fun_change_pvp"; });
    EXPECT_TRUE($InfoLookFromChat);
    EXPECT_FALSE($pvp_rival["name"].text().empty());
    // His first team, in the rows that the line-up view reads, its leader shown first.
    ASSERT_GT($pvp_rival["data_base"].size(), 0);
    for (const Value& hero : $pvp_rival["data_base"].elements()) EXPECT_TRUE(hero.isArray()) << "a hero's row";
    // A hero's row begins with his aid, so field 0 of row 0 names the leader whom the view has to
    // pick.
    EXPECT_EQ($tempTeamSelect_Other["aid"], $pvp_rival["data_base"][0][0]);
    EXPECT_TRUE($tempTeamSelect_Other["lv"].truthy());
    game.closeTopScreen();
    game.wait(0.5);
    EXPECT_EQ(game.popUp(), "panel_chatroom_usersetting");
    game.tap("btn_private");
    game.wait(0.5);
    EXPECT_FALSE(game.shows("btn_private"));
    say(game, "hi there");
    game.waitFor("hi there");

    game.tap("chat_sender");
    game.waitFor("btn_block");
    game.tap("btn_block");
    // An @ with a number finds a control by the language id of its label, so the tap does not
    // depend on the wording.
    game.tap("@20021");
    game.wait(1);
    game.tapAt({320, 480});
    EXPECT_EQ(game.player()["chat_black"].size(), 1);
    EXPECT_EQ(game.player()["chat_black"], game.server().player()["chat_black"]);
    game.closeTopScreen();
    game.wait(0.5);

    // His lines go on the next change of tab.
    game.tap(message(90715));
    game.tap(message(90716));
    game.wait(0.5);
    // This was the player's own line to the blocked man, so the filter must look at both ends of a
    // private line and not just at its writer.
    EXPECT_FALSE(game.shows("hi there"));

    game.tap("btn_blacklist");
    game.waitFor("btn_remove");
    game.tap("btn_remove");
    game.waitFor(message(90731));
    EXPECT_EQ(game.player()["chat_black"].size(), 0);
    EXPECT_EQ(game.player()["chat_black"], game.server().player()["chat_black"]);

    // He read the line in the room, so neither side keeps the hub's dot for it.
    game.closeTopScreen();
    // The first close took away the black list, this one takes away the room beneath it.
    game.closeTopScreen();
    game.wait(0.5);
    EXPECT_FALSE(game.shows("chat_lines"));
    EXPECT_FALSE(game.player()["attrs"]["chat_private"].truthy());
    EXPECT_EQ(game.player()["attrs"]["chat_private"], game.server().player()["attrs"]["chat_private"]);
}

TEST(ChatRoom, APrivateLineThatCameWhileHeWasAwayIsReadWithTheHistory) {
    Journey::Options options;
    options.record = Value::object({{"attrs", Value::object({{"chat_private", 1}})}});
    Journey game{Player::veteran, options};
    // Without this check the test would pass on a record that never had the mark.
    ASSERT_TRUE(game.player()["attrs"]["chat_private"].truthy());
    // The room stays open: the dot is gone on both sides as soon as the history has come, not once he leaves.
    openRoom(game);
    EXPECT_FALSE(game.server().player()["attrs"]["chat_private"].truthy());
    EXPECT_EQ(game.player()["attrs"]["chat_private"], game.server().player()["attrs"]["chat_private"]);
    EXPECT_FALSE($hasChatWords);
}

TEST(ChatRoom, ADroppedConnectionSaysSoAndTheNextTapConnectsAnew) {
    Journey game{Player::veteran};
    openRoom(game);
    say(game, "before the cut");
    game.waitFor("before the cut");

    game.server().cutChat();
    // Asks existing() and not getInstance(), which would make a new manager and so hide that the
    // dropped one is gone.
    game.waitUntil([] { return !SocketManager::existing(); });
    // The room shrinks away before it leaves the stage.
    game.settle();
    EXPECT_FALSE(game.shows("chat_lines"));
    EXPECT_TRUE($chatBtnTouchable);

    openRoom(game);
    EXPECT_TRUE(game.shows("before the cut"));
    // Nothing is shown twice.
    int count = 0;
    for (const Value& line : SocketManager::getInstance().getMsg("chat_zone"))
        count += line["s"].text() == "before the cut";
    EXPECT_EQ(count, 1);
}

TEST(ChatRoom, ARefusedLoginSaysNothingAndTheServersCloseGivesTheButtonBack) {
    Journey game{Player::veteran};
    // Spoilt only after the journey has begun, so that the chat's login is the one to carry the
    // wrong key.
    $userData().set("sessionid", "not the session");
    game.tap("chatroom_btn");
    game.waitUntil([] { return !SocketManager::existing(); });
    // This is the notice of a broken connection; a refused login must not be told as one.
    EXPECT_FALSE(game.shows(message(90738)));
    EXPECT_FALSE(game.shows("chat_lines"));
    EXPECT_TRUE($chatBtnTouchable);
}

TEST(ChatRoom, AnAttemptThatEndsWithoutARoomLeavesTheButtonWorking) {
    Journey game{Player::veteran};
    // The history is refused: the request layer says so, and the next tap connects anew.
    game.server().refuseNext("user.chat_record", 72009);
    game.tap("chatroom_btn");
    game.waitUntil([] { return !SocketManager::existing(); });
    EXPECT_TRUE($chatBtnTouchable);
    EXPECT_FALSE(game.shows("chat_lines"));
    // Puts away the notice of the refusal, so that it does not lie over the hub's button.
    game.tapAt({5, 5});
    openRoom(game);
    game.closeTopScreen();
    game.waitUntil([] { return $chatBtnTouchable; });
    // Drops the connection that worked, so that the next tap has to make one and meets the
    // addresses set below.
    SocketManager::getInstance().clear();

    // Nobody listens at the zone's address: the connection is refused, with the notice that it broke.
    Value servers = $mConfig_client["chat_server"];
    servers.set("default", Value::array({"127.0.0.1", 1}));
    // Both the default and the zone's own entry are changed, so the client finds the dead address
    // whichever of them it takes.
    servers.set(game.player()["zone"].text(), Value::array({"127.0.0.1", 1}));
    $mConfig_client.set("chat_server", servers);
    game.tap("chatroom_btn");
    game.waitFor(message(90738));
    EXPECT_FALSE(SocketManager::existing());
    EXPECT_TRUE($chatBtnTouchable);
}

TEST(ChatRoom, TenThousandLinesHoldNoMoreThanTheCapAndTheNewestStayOnTop) {
    Journey game{Player::veteran};
    openRoom(game);
    const Value zone = game.player()["zone"];
    // Puts all the lines into one string and hands them over in a single call, as a burst. The
    // numbers run on from the given start, so that a line's text tells its age.
    const auto push = [&](int count, int from) {
        std::string bytes;
        for (int line = from; line < from + count; ++line) {
            bytes += Json::stringify(Value::object({{"method", "chat_zone"},
                                                    {"uid", "12345678"},
                                                    {"zone", zone},
                                                    {"name", "Talker"},
                                                    {"s", concat("line ", line)},
                                                    {"t", line}}));
            bytes += "\r\n";
        }
        SocketManager::getInstance().receive(bytes);
        game.wait(1);
    };
    const int cap = game.server().tables()["system_simple"]["chat"]["max_msg"].integer();
    push(1000, 0);
    const int rowsAfterAThousand = rowsOf(game);
    push(10000, 1000);
    EXPECT_EQ(SocketManager::getInstance().getMsg("chat_zone").size(), static_cast<std::size_t>(cap));
    // The rows must not grow with the ten thousand further lines, so the cap has to hold for the
    // screen as well as for the stored lines.
    EXPECT_EQ(rowsOf(game), rowsAfterAThousand);
    Container* rows = dynamic_cast<ScrollContainer*>(game.find("chat_lines"))->content();
    EXPECT_EQ(dynamic_cast<QOZ_ChatItem*>(rows->childAt(0))->record()["s"], Value("line 10999"));
    EXPECT_EQ(dynamic_cast<QOZ_ChatItem*>(rows->childAt(cap - 1))->record()["s"], Value(concat("line ", 11000 - cap)));
}

TEST(ChatRoom, ARefusedLoginAsksNoHistoryAndTheLinesAfterItAreStillRead) {
    Journey game{Player::veteran};
    int heard = 0;
    // The listener is tied to this scope, which is declared after the counter and so is destroyed
    // before it; the lambda holds the counter by reference.
    Scope listening;
    $mEventDispatcher->on(MainEvent::UPDATE_SHOW_CHATWORDS, &listening, [&] { ++heard; });
    // Starts the manager without the hub's button, so that no room opens and the test itself can
    // play the server's answers.
    SocketManager::getInstance().init();
    const std::string refused = Json::stringify(Value::object({{"method", "login"}, {"status", "refused"}}));
    const std::string line = Json::stringify(
        Value::object({{"method", "chat_zone"}, {"uid", "12345678"}, {"zone", game.player()["zone"]}, {"s", "late"}}));
    // Both lines come in one piece, so the reader has to go on past the refusal to reach the
    // second.
    SocketManager::getInstance().receive(concat(refused, "\r\n", line, "\r\n"));
    ASSERT_TRUE(SocketManager::existing());
    EXPECT_EQ(heard, 1);
    // Lines are filed under their method, so the login's answer is kept apart from the zone's
    // talk.
    EXPECT_EQ(SocketManager::getInstance().getMsg("login").size(), 1u);
    EXPECT_TRUE(game.server().calls("user.chat_record").empty());
    EXPECT_FALSE(game.shows(message(90738)));
    EXPECT_FALSE(game.shows("chat_lines"));
}

TEST(ChatRoom, APartnersNameStandsInTheInfoLineAsHeWroteIt) {
    Journey game{Player::veteran};
    openRoom(game);
    // The partner is set directly, without the sender's pop-up. His name holds a tag, an ampersand
    // and a placeholder, which would be lost or altered if the name were treated as markup or as a
    // pattern to fill.
    $mPrivateChatUserData = Value::object({{"method", "chat_private"},
                                           {"uid", "12345678"},
                                           {"zone", game.player()["zone"]},
                                           {"name", "Tom & <b>{0}</b>"},
                                           {"s", "hello"}});
    game.tap(message(90716));
    game.wait(0.5);
    EXPECT_NE(game.textOf("chat_info").find("Tom & <b>{0}</b>"), std::string::npos) << game.textOf("chat_info");
}

TEST(ChatRoom, ALinesVipBadgeIsThatOfThePlayerItStandsFor) {
    Journey game{Player::veteran};
    const std::string star = "12345678";
    $mConfig_client.set("star_id", Value::array({star}));
    const Value zone = game.player()["zone"];
    const Value own = game.player()["uid"];
    // Builds a row off the stage and reads its first child, which must be the badge. The cast is
    // to a reference, so it throws if another kind of child ever stands there.
    const auto badge = [](const Value& record) {
        const Ref<QOZ_ChatItem> row = make<QOZ_ChatItem>(record);
        return dynamic_cast<Image&>(*row->childAt(0)).texture();
    };
    const Texture starBadge = GlobalFunction::getVipImg(3, star)->texture();
    const Texture plainBadge = GlobalFunction::getVipImg(3, own.text())->texture();
    // If the two badges looked alike, the comparisons below could not tell whose was drawn.
    ASSERT_FALSE(starBadge == plainBadge);
    // The star's own line, and the player's private line to him, show the star; a line of the player's does not.
    EXPECT_EQ(badge(Value::object({{"method", "chat_zone"}, {"uid", star}, {"zone", zone}, {"vip_lv", 3}})), starBadge);
    // On the player's own private line the row stands for the one written to, so the badge comes
    // from tuid and tvip_lv and not from uid.
    EXPECT_EQ(badge(Value::object({{"method", "chat_private"},
                                   {"uid", own},
                                   {"zone", zone},
                                   {"tuid", star},
                                   {"tzone", zone},
                                   {"tvip_lv", 3}})),
              starBadge);
    EXPECT_EQ(badge(Value::object({{"method", "chat_zone"}, {"uid", own}, {"zone", zone}, {"vip_lv", 3}})), plainBadge);
}

TEST(ChatRoom, ALongLineShowsTheWholeLinesThatFitItsBubble) {
    Journey game{Player::veteran};
    std::string said;
    // Ten words of 6 characters and fifty of 7, each with its space, make 410 characters, more
    // than the bubble can show.
    for (int word = 0; word < 60; ++word) said += concat("word", word, " ");
    const Ref<QOZ_ChatItem> row =
        make<QOZ_ChatItem>(Value::object({{"method", "chat_zone"}, {"uid", "12345678"}, {"s", said}, {"t", 0}}));
    const TextField* text = nullptr;
    // The text lies one level down, inside a box among the row's children. Children that are no
    // containers are passed over, and the search ends at the first field found.
    for (int index = 0; index < row->numChildren() && !text; ++index) {
        if (auto* box = dynamic_cast<Container*>(row->childAt(index)))
            text = dynamic_cast<TextField*>(box->childByName("chat_line_text"));
    }
    ASSERT_TRUE(text);
    EXPECT_LT(text->text().size(), said.size());
    // What is shown must be the beginning of what was said, with nothing added where it is cut.
    EXPECT_TRUE(said.starts_with(text->text()));
    EXPECT_LE(text->textBounds().y + text->textBounds().height, 90);
    // The row's height follows the text that is shown, not the whole message: a text 60 high makes
    // a row of 90.
    EXPECT_EQ(row->ItemHeight(), text->textBounds().height + 30);
}

TEST(ChatRoom, ARoomShownBeforeAnyConnectionIsEmptyAndStartsNoKeeperOfOne) {
    Journey game{Player::veteran};
    // Opens the screen by its name, because the hub's button would connect first.
    game.open("panel_chatroom_main");
    EXPECT_EQ(rowsOf(game), 0);
    // With no connection the empty room gives another reason than a connected channel without
    // lines does.
    EXPECT_TRUE(game.shows(message(98180)));
    game.tap("tab2");
    game.settle();
    EXPECT_EQ(rowsOf(game), 0);
    // The journey's end counts what is left alive: a keeper made only to read lines would be.
    EXPECT_FALSE(SocketManager::existing());
}

TEST(ChatRoom, AnEmptyChannelSaysWhyUntilItsFirstLineComes) {
    Journey game{Player::veteran};
    openRoom(game);
    // The zone must start with no history, or there would be no reason on show to check.
    ASSERT_EQ(rowsOf(game), 0);
    EXPECT_TRUE(game.shows(message(98176)));
    game.tap("tab2");
    game.settle();
    EXPECT_TRUE(game.shows(message(98178)));
    EXPECT_FALSE(game.shows(message(98176)));

    // Back to the zone's tab first, since the line is said in the zone and its row has to appear
    // there.
    game.tap("tab0");
    game.server().act("talk_in_zone", {}, game.player()["zone"].text());
    game.waitFor("chat_line_text");
    EXPECT_FALSE(game.shows(message(98176)));
}

TEST(ChatRoom, InEnglishEveryChannelTabIsLetteredAtTheSameSize) {
    Journey game{Player::veteran, {.english = true}};
    game.open("panel_chatroom_main");
    game.settle();
    // A label too long for its tab is shrunk until it no longer reads beside the others.
    const auto shownSize = [&](int id) { return shownFontSize(game.find(concat("@", id))); };
    const double zone = shownSize(90715);
    // A size of 0 would let every comparison below pass.
    ASSERT_GT(zone, 0);
    // A tenth less is allowed: beside a zone label of 20, the others must be at least 18.
    for (const int id : {90714, 90716, 97665}) EXPECT_GE(shownSize(id), 0.9 * zone) << id;
}

// A bubble's pointer stands beside it, so it points sideways, away from the bubble: at its far end only the rows about
// its middle are drawn. The other player's line points left, the player's own points right.
TEST(ChatRoom, ABubblesPointerPointsAwayFromItsBubbleFromTheMiddleOfItsSide) {
    Journey game{Player::veteran};
    game.server().act("talk_in_zone", {}, game.player()["zone"].text());
    openRoom(game);
    say(game, "hello");
    game.waitFor("hello");
    game.settle();
    const Bitmap shot = game.host().capture();
    const std::vector<DisplayObject*> pointers = SceneSearch::findAll("chat_pointer");
    // One pointer for the other player's line and one for the player's own, so that both
    // directions are tested.
    ASSERT_EQ(pointers.size(), 2u);
    for (const DisplayObject* pointer : pointers) {
        const Rect place = pointer->boundsIn(nullptr);
        const DisplayObject* bubble = pointer->parent()->childAt(0);
        // The side is read from the layout: a bubble that begins to the right of its pointer means
        // that the pointer points left.
        const bool pointsLeft = bubble->boundsIn(nullptr).x > place.x;
        SCOPED_TRACE(pointsLeft ? "another's line" : "the player's own");
        // Takes the column six pixels in from the far edge on either side. A pointer 20 wide at x
        // = 100 covers columns 100 to 119, so it is read at 106 when it points left and at 113
        // when it points right.
        const int farColumn = static_cast<int>(pointsLeft ? place.x + 6 : place.x + place.width - 7);
        std::vector<int> drawnRows;
        for (int y = static_cast<int>(place.y); y < place.y + place.height; ++y) {
            const std::uint32_t pixel = shot.pixel(farColumn, y);
            // Adds up the three colour bytes, 765 at most, so a row counts as drawn by its
            // brightness whatever its hue.
            const int light = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
            if (light > 300) drawnRows.push_back(y);
        }
        // Must hold before the first and last rows are read, which an empty list does not have.
        ASSERT_FALSE(drawnRows.empty());
        const double middle = place.y + place.height / 2;
        // Both ends of the drawn rows must lie within a quarter of the height from the middle. For
        // a pointer 40 high at y = 200 the middle is 220, so they must fall between 210 and 230.
        EXPECT_LT(std::abs(drawnRows.front() - middle), place.height / 4);
        EXPECT_LT(std::abs(drawnRows.back() - middle), place.height / 4);
    }
}
