#include <algorithm>

#include "drive/scene_search.h"
#include "game/global/player.h"
#include "platform/host/host.h"
#include "platform/render/bitmap.h"
#include "platform/render/draw_list.h"
#include "platform/scene/image.h"
#include "screens/chat/panel_chat_room.h"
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
