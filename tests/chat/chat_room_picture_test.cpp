#include <algorithm>
#include <future>

#include "chat/chat_room_steps.h"
#include "core/json.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "game/global/player.h"
#include "platform/host/host.h"
#include "platform/render/bitmap.h"
#include "platform/render/draw_list.h"
#include "platform/render/shared_pages.h"
#include "platform/scene/image.h"
#include "platform/text/text_field.h"
#include "screens/chat/panel_chat_room.h"
#include "screens/chat/socket_manager.h"
#include "support/journey.h"
#include "support/pictures.h"

TEST(ChatRoom, WhatTheRoomCoversIsNotDrawnAndEveryPictureStaysTheSame) {
    Journey game{Player::veteran};
    int coveredSteps = 0;
    bool sawItGrow = false;
    bool sawItShrink = false;
    const auto quads = [&] {
        DrawList list;
        game.host().recordPicture(list);
        std::size_t count = 0;
        for (const DrawList::Batch& batch : list.batches()) count += batch.quads.size();
        return count;
    };
    // At every step the picture is the one drawn with all beneath the room and the whole backdrop under its frame. What
    // lies beneath the room goes undrawn only while the room stands at its full size and opacity.
    const auto lookFor = [&](int steps) {
        for (int step = 0; step < steps; ++step) {
            game.stepOnce();
            const auto backdrops = SceneSearch::findAll("backdrop");
            const auto ofRoom = std::find_if(backdrops.begin(), backdrops.end(), [](const DisplayObject* backdrop) {
                return dynamic_cast<const PanelChatRoom*>(backdrop->parent());
            });
            if (ofRoom == backdrops.end()) continue;
            auto* backdrop = dynamic_cast<CutOutImage*>(*ofRoom);
            ASSERT_TRUE(backdrop && !backdrop->cutOut().empty());
            const DisplayObject* room = backdrop->parent();
            const bool whole = room->alpha() == 1 && room->scaleX() == 1;
            (room->touchable() ? sawItGrow : sawItShrink) |= !whole;
            const std::size_t drawn = quads();
            const Bitmap shown = game.host().capture();
            backdrop->setCoversBeneath(false);
            const bool covered = drawn < quads();
            const Rect cut = backdrop->cutOut();
            backdrop->setCutOut({});
            EXPECT_EQ(covered, whole) << "step " << step;
            EXPECT_EQ(pixelDifferences(shown, game.host().capture()), "") << "step " << step;
            backdrop->setCoversBeneath(true);
            backdrop->setCutOut(cut);
            coveredSteps += covered;
        }
    };
    game.quickTap("chatroom_btn");
    lookFor(30);
    EXPECT_TRUE(sawItGrow);
    EXPECT_GT(coveredSteps, 0);
    game.quickTap("close");
    lookFor(12);
    EXPECT_TRUE(sawItShrink);
}

TEST(ChatRoom, ABurstsRowsLookTheSameWhetherTheirWordsWerePaintedAheadOrInTheDrawing) {
    // Each game paints its words afresh; with the painters held, the drawing paints every one of them itself.
    const auto burstShown = [](bool paintersHeld) {
        Journey game{Player::veteran};
        ChatRoomSteps::openRoom(game);
        const Value zone = game.player()["zone"];
        // Other players' lines and the player's own, with badges, guilds and a message that wraps.
        std::string bytes;
        for (int line = 0; line < 12; ++line) {
            const bool own = line % 4 == 3;
            bytes += Json::stringify(Value::object(
                {{"method", "chat_zone"},
                 {"uid", own ? game.player()["uid"] : Value(concat(900000 + line))},
                 {"zone", zone},
                 {"name", concat("Talker ", line)},
                 {"vip_lv", line % 5},
                 {"guild_name", line % 2 ? "" : "Lions"},
                 {"s", line % 3 ? concat("Line ", line, " 的话") : "A long line that runs on past the bubble's width"},
                 {"t", 1700000000 + line * 60}}));
            bytes += "\r\n";
        }
        std::promise<void> release;
        if (paintersHeld) setUpAheadPainters([held = release.get_future().share()] { held.wait(); });
        SocketManager::getInstance().receive(bytes);
        game.stepOnce();
        EXPECT_TRUE(game.shows("Line 11 的话"));
        const Bitmap shown = game.host().capture();
        if (paintersHeld) release.set_value();
        return shown;
    };
    EXPECT_EQ(pixelDifferences(burstShown(false), burstShown(true)), "");
}

// The channel's info line stood on a strip that ran 4 px into the input box beneath it, with the line near the strip's
// top and its box 10 px past the strip's right end: on every channel, stage and language, the strip ends above the
// input box and the line stands inside it, in its middle.
TEST(ChatRoom, TheInfoLineStandsInTheMiddleOfItsStripAboveTheInputBox) {
    const struct {
        int height;
        bool english;
    } cases[] = {{960, false}, {1136, false}, {960, true}};
    for (const auto& [height, english] : cases) {
        Journey game{Player::veteran, {.english = english, .height = height}};
        game.open("panel_chatroom_main");
        for (const char* tab : {"tab0", "tab1", "tab2"}) {
            SCOPED_TRACE(concat(height, english ? " English " : " ", tab));
            game.tap(tab);
            game.settle();
            const Rect strip = game.find("chat_info_strip")->boundsIn(nullptr);
            const auto* info = dynamic_cast<const TextField*>(game.find("chat_info"));
            ASSERT_NE(info, nullptr);
            const Rect line = info->boundsIn(nullptr);
            EXPECT_LT(strip.bottom(), game.find("chat_input")->boundsIn(nullptr).y);
            EXPECT_GE(line.x, strip.x);
            EXPECT_LE(line.right(), strip.right());
            EXPECT_LE(info->textWidth(), line.width) << info->shownText();
            EXPECT_NEAR(line.center().y, strip.center().y, 1);
        }
    }
}
