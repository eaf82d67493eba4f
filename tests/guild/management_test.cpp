/*
 * Plays the management of a guild through the screens: applications, posts, dissolving,
 * recruiting, whispers and the altar. The helpers bring the guild into a given state by direct
 * server calls, which the client does not learn of until it next asks. Many tests use that gap:
 * they open a screen, change the guild behind its back, and then tap to see how the stale screen
 * takes the news. The checks therefore often compare three things, namely the shown texts, the
 * client's player record and the server's. The order of setup, opening and later change is part of
 * what each test means.
 */
#include "core/json.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/fight_state.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/global/text_markup.h"
#include "game/ui/widgets/buttons.h"
#include "guild/founding_journey.h"
#include "screens/guild/guild_record.h"
#include "support/canned_replies.h"
#include "support/journey.h"

using namespace GlobalData;
using FoundingJourney::someoneApplies;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Taps near the corner to dismiss a message and lets the screen come to rest. Check the message's
// text before calling this, as it is gone afterwards.
void closeMessage(Journey& game) {
    game.tapAt({5, 5});
    game.settle();
}

/// Founds a guild as the player, without the screens.
void foundGuild(Journey& game) {
    const Value reply =
        game.server().call("user.add_association", Json::parse(R"({"icon": 4, "flag": 0, "name": "Ravens"})"));
    // A failed assertion leaves only this helper, not the calling test, which runs on with the
    // failure recorded.
    ASSERT_EQ(reply["data"]["res_code"], 1) << Json::stringify(reply);
}

/// Founds a guild and opens its recruit pop-up from the management; gives the guild's number as shown.
int openRecruitPopUp(Journey& game) {
    foundGuild(game);
    // The id is turned into the number that players see, because that is what the recruit text has
    // to contain.
    const int number = Guild::shownNumber(game.server().player()["attrs"]["association_id"]);
    game.tap("center_guild");
    game.tap("btn_name_guild_manager");
    game.tap("btn_name_release_info");
    return number;
}

/// That many people of the zone join the player's guild; gives their uids.
std::vector<std::string> peopleJoin(Journey& game, std::size_t count) {
    std::vector<std::string> members;
    // The check for a failure keeps the loop from running on when nobody new can be had. The list
    // may then be shorter than asked, so callers assert its size before they index it.
    while (members.size() < count && !testing::Test::HasFailure()) {
        const std::string uid = someoneApplies(game);
        // The same person may be drawn again; skipping him keeps the uids distinct and spares a
        // second join.
        if (std::ranges::find(members, uid) != members.end()) continue;
        game.server().call("user.join_association",
                           Value::object({{"uid", uid}, {"zone", game.player()["zone"]}, {"flag", 1}}));
        members.push_back(uid);
    }
    return members;
}

/// Joins guild 3, opens the guild screen and taps the leader's row, which opens his pop-up; gives the leader.
Value openLeadersPopUp(Journey& game) {
    game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
    game.tap("center_guild");
    // The message over the newly opened screen has to go first, or it would take the taps meant
    // for the member's row.
    closeMessage(game);
    // Relies on the leader standing first in the member list. The record is the one the guild
    // screen stored on opening, so this must come after the tap on the guild.
    const Value leader = $userGuild["GuildList"]["data"]["member_list"][0];
    const std::string row = "member_" + leader["uid"].text();
    game.scrollTo(row);
    game.tap(row + "/member_area");
    return leader;
}

}  // namespace

TEST(GuildManagement, TheLeaderAnswersApplicantsAppointsAViceAndHandsOverTheLeadership) {
    Journey game{Player::veteran};
    foundGuild(game);
    const std::string first = someoneApplies(game);
    const std::string second = someoneApplies(game);
    // One applicant is accepted and the other refused below, so they must be two people.
    ASSERT_NE(first, second);
    game.tap("center_guild");
    // The badge leads to the applications.
    EXPECT_TRUE(game.shows("applications_badge"));
    game.tap("btn_name_guild_manager");
    game.tap("btn_name_request_access");
    ASSERT_EQ(game.popUp(), "panel_guildapply");
    // The first number is the count of members, here the founder alone, and the second the limit
    // for the guild's level.
    EXPECT_EQ(game.textOf("member_count"), Tools::clearString(getLanguageStr(97683, 1, 20)));

    game.tap("applicant_" + first + "/btn_name_sure");
    EXPECT_TRUE(game.shows("@97735"));
    closeMessage(game);
    EXPECT_EQ(game.textOf("member_count"), Tools::clearString(getLanguageStr(97683, 2, 20)));
    // A refusal takes the applicant off the list but must leave the count at 2, where the
    // acceptance above put it.
    game.tap("applicant_" + second + "/btn_name_del");
    EXPECT_TRUE(game.shows("@97820"));
    closeMessage(game);
    EXPECT_TRUE(game.shows("no_applicants"));
    EXPECT_EQ(game.textOf("member_count"), Tools::clearString(getLanguageStr(97683, 2, 20)));
    EXPECT_EQ(game.server().player(first)["attrs"]["association_id"], game.player()["attrs"]["association_id"]);
    EXPECT_FALSE(game.server().player(second)["attrs"].has("association_id"));
    // With both applicants answered nobody waits any more, so the badge must be gone once the
    // pop-up is closed, without the guild screen being opened anew.
    game.closeTopScreen();
    EXPECT_FALSE(game.shows("applications_badge"));

    // A vice leader, and then the leadership.
    game.tap("btn_name_member_manage");
    ASSERT_EQ(game.popUp(), "panel_membermanage");
    game.tap("managed_" + first);
    game.tap("btn_make_vice");
    // Appointments take effect only after this confirmation; the tap on the post's button alone
    // sends nothing yet.
    game.tap("@20021");
    closeMessage(game);
    EXPECT_EQ(game.server().player(first)["attrs"]["association_lv"], Guild::kViceLeader);
    EXPECT_EQ(game.textOf("managed_" + first + "/rank"), getLanguageStr(97083));
    game.tap("managed_" + first);
    game.tap("btn_make_leader");
    game.tap("@20021");
    closeMessage(game);
    EXPECT_EQ(game.server().player(first)["attrs"]["association_lv"], Guild::kLeader);
    // Handing over the leadership makes the former leader a plain member, not a vice leader. The
    // client has to draw that conclusion for its own record, which the next line holds against the
    // server's.
    EXPECT_EQ(game.player()["attrs"]["association_lv"], Guild::kMember);
    EXPECT_EQ(game.player()["attrs"]["association_lv"], game.server().player()["attrs"]["association_lv"]);
    game.closeTopScreen();
    // The management pop-up below has greyed all its six buttons.
    for (const char* button : {"btn_name_request_access", "btn_name_member_manage", "btn_name_release_info",
                               "btn_name_amend_notice", "btn_name_guild_set", "btn_name_dissolve_guild"}) {
        // The cast gives null both for a button that is not there and for an object of another
        // kind, so it is asserted before use.
        auto* shown = dynamic_cast<QOZ_ButtonBase*>(game.find(button));
        ASSERT_TRUE(shown) << button;
        EXPECT_FALSE(shown->enabled()) << button;
    }
}

TEST(GuildManagement, TheApplicationsCountTheMembersAgainstTheLimitOfTheLevelThatTheirReplyNames) {
    Journey game{Player::veteran};
    foundGuild(game);
    game.tap("center_guild");
    game.tap("btn_name_guild_manager");
    {
        // The guild has risen a level since the guild screen last looked.
        const CannedReplies server(R"({"user.get_apply_info": {"res_code": 1, "num": 5, "member": [],
            "association_info": {"level": 2, "association_application": 0}}})");
        // The tap has to fall within these braces, since the canned replies last only as long as
        // their object. Settling comes after them, when the journey's server answers again.
        game.quickTap("btn_name_request_access");
    }
    game.settle();
    ASSERT_EQ(game.popUp(), "panel_guildapply");
    // The 5 is the reply's num and the 30 the limit of level 2. A pop-up that still used the level
    // known to the guild screen would show 20.
    EXPECT_EQ(game.textOf("member_count"), Tools::clearString(getLanguageStr(97683, 5, 30)));
}

TEST(GuildManagement, AViceLeaderAppointedMeanwhileKeepsAnyOtherFromBeingAppointed) {
    Journey game{Player::veteran};
    foundGuild(game);
    const Value zone = game.player()["zone"];
    // Two members are needed: one to become vice leader behind the screen's back, and one to be
    // refused the post afterwards.
    const std::vector<std::string> members = peopleJoin(game, 2);
    ASSERT_EQ(members.size(), 2u);
    game.tap("center_guild");
    game.tap("btn_name_guild_manager");
    // While the guild screen shows the guild as it was, the first becomes vice leader.
    game.server().call("user.modify_association",
                       Value::object({{"uid", members[0]}, {"zone", zone}, {"num", Guild::kViceLeader}}));
    game.tap("btn_name_member_manage");
    ASSERT_EQ(game.popUp(), "panel_membermanage");
    // The founder and the two who joined make 3. The new rank on the next line shows that the
    // pop-up works from a newer look at the guild than the screen below it.
    EXPECT_EQ(game.textOf("member_count"), Tools::clearString(getLanguageStr(97683, 3, 20)));
    EXPECT_EQ(game.textOf("managed_" + members[0] + "/rank"), getLanguageStr(97083));

    // Neither the other member nor the vice leader himself can be made vice leader.
    for (const std::string& uid : {members[1], members[0]}) {
        game.tap("managed_" + uid);
        ASSERT_EQ(game.popUp(), "panel_mem");
        EXPECT_TRUE(game.shows("panel_mem/@97688"));
        game.tap("btn_make_vice");
        EXPECT_TRUE(game.shows("@97823")) << uid;
        closeMessage(game);
        game.closeTopScreen();
    }
    // The one recorded call is the test's own from above. Both refusals are thus made by the
    // client, without asking the server.
    EXPECT_EQ(game.server().calls("user.modify_association").size(), 1u) << "only the appointment made meanwhile";
}

/// The altar's own look at the guild is the guild screen's too: what changed meanwhile is drawn and told before the
/// altar opens, and the altar is given the whole reply.
TEST(GuildManagement, TheAltarsLookAtTheGuildRefreshesTheScreenAndTellsItsNewsFirst) {
    Journey game{Player::veteran};
    foundGuild(game);
    const std::vector<std::string> members = peopleJoin(game, 2);
    ASSERT_EQ(members.size(), 2u);
    game.tap("center_guild");
    const std::string row = "member_list/member_" + members[0];
    ASSERT_TRUE(game.shows(row));
    // A plain member's row has no rank at all, so the rank found further down can only come from
    // the altar's look.
    EXPECT_FALSE(game.shows(row + "/rank"));
    // While the screen shows the guild as it was, the first becomes vice leader, which the leader is told of.
    game.server().call(
        "user.modify_association",
        Value::object({{"uid", members[0]}, {"zone", game.player()["zone"]}, {"num", Guild::kViceLeader}}));
    // One tap has to bring three things: the message about the new vice leader, the altar's
    // pop-up, and the redrawn row beneath them.
    game.tap("btn_name_guild_ather");
    EXPECT_TRUE(game.shows("@97833"));
    EXPECT_EQ(game.popUp(), "panel_guild_ather");
    EXPECT_EQ(game.textOf(row + "/rank"), getLanguageStr(97083));
    const Value guild = $userGuild["GuildList"];
    // The two forms differ in where the flag stands: the whole reply keeps it under data, the
    // screen's record at the top.
    EXPECT_FALSE(guild.has("flag")) << "the whole reply, not the screen's record";
    EXPECT_EQ(guild["data"]["flag"], 1);
    EXPECT_EQ(Guild::ownMember(guild["data"])["association_lv"], Guild::kLeader);
    Value vice;
    // The vice leader is sought by uid, since his place in the list may change with his rank. Uids
    // are compared as text.
    for (const Value& member : guild["data"]["member_list"].elements()) {
        if (member["uid"].text() == members[0]) vice = member;
    }
    EXPECT_EQ(vice["association_lv"], Guild::kViceLeader);
    // The news is told once: the altar's own look, when it closes and opens again, tells nothing.
    closeMessage(game);
    game.closeTopScreen();
    // The guild has not changed between the two looks, so a second message here would mean that
    // the first look did not update what the news is measured against.
    game.tap("btn_name_guild_ather");
    EXPECT_FALSE(game.shows("@97833"));
    EXPECT_EQ(game.popUp(), "panel_guild_ather");
}

/// A guild that is gone by the altar's look takes the screen to the guild list, and the altar does not stay.
TEST(GuildManagement, TheAltarsLookAtAGuildGoneMeanwhileShowsTheGuildList) {
    Journey game{Player::veteran};
    foundGuild(game);
    game.tap("center_guild");
    ASSERT_TRUE(game.shows("guild_home"));
    // Dissolved by a direct call, so the client still believes in its guild when the altar is
    // tapped.
    ASSERT_EQ(game.server().call("user.over_association", Value::object())["data"]["res_code"], 1);
    game.tap("btn_name_guild_ather");
    EXPECT_TRUE(game.shows("@97835"));
    closeMessage(game);
    // An empty name means that no pop-up is left, so the altar has closed and not merely been
    // covered by the list.
    EXPECT_EQ(game.popUp(), "");
    EXPECT_FALSE(game.shows("guild_home"));
    EXPECT_TRUE(game.shows("guild_list"));
    EXPECT_FALSE(game.player()["attrs"].has("association_id"));
    // The stored guild record must say so too: a flag of 0 stands for a player without a guild,
    // where a member's reply has 1.
    EXPECT_EQ($userGuild["GuildList"]["data"]["flag"], 0);
}

TEST(GuildManagement, ALoneLeaderDissolvesTheGuild) {
    Journey game{Player::veteran};
    foundGuild(game);
    // Read before the dissolving, which removes the attribute from both records.
    const Value id = game.server().player()["attrs"]["association_id"];
    game.tap("center_guild");
    game.tap("btn_name_guild_manager");
    game.tap("btn_name_dissolve_guild");
    game.tap("@20021");
    EXPECT_TRUE(game.shows("@97786"));
    closeMessage(game);
    EXPECT_TRUE(game.shows("guild_list"));
    EXPECT_FALSE(game.player()["attrs"].has("association_id"));
    EXPECT_FALSE(game.server().player()["attrs"].has("association_id"));
    // Guilds are searched by their shown number, which is 10000 plus the id, passed as text: id 7
    // is sought as "10007".
    const Value number = Value::object({{"id", concat(10000 + id.integer())}});
    EXPECT_EQ(game.server().call("user.find_association", number)["data"]["res_code"], 0);
}

TEST(GuildManagement, ADissolvingRefusedForWantOfTheRightChangesNothing) {
    Journey game{Player::veteran};
    foundGuild(game);
    const Value id = game.server().player()["attrs"]["association_id"];
    game.tap("center_guild");
    game.tap("btn_name_guild_manager");
    // Meanwhile someone joined and took over the leadership.
    const std::string other = someoneApplies(game);
    // The management has to be open before the leadership changes hands, as a plain member's
    // button to it is disabled.
    const Value zone = game.player()["zone"];
    game.server().call("user.join_association", Value::object({{"uid", other}, {"zone", zone}, {"flag", 1}}));
    game.server().call("user.modify_association",
                       Value::object({{"uid", other}, {"zone", zone}, {"num", Guild::kLeader}}));
    game.tap("btn_name_dissolve_guild");
    game.tap("@20021");
    EXPECT_TRUE(game.shows("@97819"));
    closeMessage(game);
    // A refusal leaves the player where he was: the management stays open and both records keep
    // the guild's id.
    EXPECT_EQ(game.popUp(), "panel_guild_manager");
    EXPECT_EQ(game.player()["attrs"]["association_id"], id);
    EXPECT_EQ(game.server().player()["attrs"]["association_id"], id);
}

TEST(GuildManagement, TheRecruitTextNamesTheGuildAndWaitsForTheChat) {
    Journey game{Player::veteran};
    const int number = openRecruitPopUp(game);
    ASSERT_EQ(game.popUp(), "panel_guild_release_info");
    const std::string text = game.textOf("recruit_text");
    EXPECT_NE(text.find(std::to_string(number)), std::string::npos) << text;
    game.tap("recruit_publish");
    // The chat connects within the tap, and its room takes the text that waited for it.
    EXPECT_NE(game.popUp(), "panel_guild_release_info");
    // The text is handed over through this shared field, and the chat room empties it on taking
    // it. A text left here would still be waiting to be sent.
    EXPECT_FALSE($userGuild["chatText"].truthy());
}

TEST(GuildManagement, OnlyAFlagOfNoughtTellsTheRecruitPopUpThatThePlayerHasLeft) {
    Journey game{Player::veteran};
    foundGuild(game);
    const Value id = game.server().player()["attrs"]["association_id"];
    game.tap("center_guild");
    game.tap("btn_name_guild_manager");
    {
        // This reply has no flag at all. A missing flag must not be read as 0, which alone means
        // that the player has left.
        const CannedReplies server(R"({"user.association_is": {"association_info": {"id": 1}}})");
        game.quickTap("btn_name_release_info");
        // Proves that the tap asked exactly this one question and so got the canned reply;
        // otherwise the checks below would say nothing about the missing flag.
        ASSERT_THAT(server.methods, testing::ElementsAre("user.association_is"));
    }
    game.settle();
    EXPECT_EQ(game.popUp(), "panel_guild_release_info");
    EXPECT_FALSE(game.shows("@97835"));
    EXPECT_EQ(game.player()["attrs"]["association_id"], id);
}

TEST(GuildManagement, APopUpOfTheManagementThatFindsTheGuildGoneClosesTheManagementToo) {
    Journey game{Player::veteran};
    // The guild screen is opened once, before there is a guild, and stays open through both
    // rounds.
    game.tap("center_guild");
    for (const char* button : {"btn_name_release_info", "btn_name_amend_notice"}) {
        SCOPED_TRACE(button);
        foundGuild(game);
        // The guild was founded by a direct call, so the open screen has to be told to look again
        // before it offers the management.
        Guild::announceReload();
        game.settle();
        game.tap("btn_name_guild_manager");
        game.server().call("user.over_association");
        game.tap(button);
        // The two buttons learn of the loss at different moments. Where the notice pop-up still
        // opens, a notice must be typed and sent before the server's answer tells that the guild
        // is gone.
        if (game.popUp() == "panel_guild_amend_notice") {
            game.tap("guild_notice_input");
            game.type("Hello");
            game.tap("guild_notice_ok");
        }
        EXPECT_TRUE(game.shows("@97835"));
        closeMessage(game);
        EXPECT_EQ(game.popUp(), "");
        EXPECT_TRUE(game.shows("guild_list"));
        // By now neither side should hold an id, and two missing values compare as equal.
        EXPECT_EQ(game.player()["attrs"]["association_id"], game.server().player()["attrs"]["association_id"]);
    }
}

TEST(GuildManagement, AnotherMembersPopUpShowsHisLineUpAndAsksForFriendship) {
    Journey game{Player::veteran};
    const Value leader = openLeadersPopUp(game);
    ASSERT_EQ(game.popUp(), "panel_guild_user_setting");
    game.tap("member_line_up");
    EXPECT_EQ(game.popUp(), "equip_fun_change_pvp");
    // The line-up pop-up takes its subject from this shared variable, so the name shows that the
    // tapped member was put there and not an earlier rival.
    EXPECT_EQ($pvp_rival["name"], leader["name"]);
    game.closeTopScreen();
    game.tap("member_whisper");
    // The chat connects within the tap, and its room opens over the member's pop-up for the private line.
    EXPECT_EQ(game.popUp(), "panel_chatroom_main");
    // Closing the chat must bring back the member's pop-up beneath it, as the friend request is
    // made from there.
    game.closeTopScreen();
    ASSERT_EQ(game.popUp(), "panel_guild_user_setting");
    game.tap("member_add_friend");
    EXPECT_TRUE(game.shows("@90036"));
    EXPECT_EQ(game.server().calls("user.apply_friend").at(0).params["fid"], leader["uid"]);
}

TEST(GuildManagement, APublishedRecruitTextGoesOutAsALineOfTheAllZonesChat) {
    Journey game{Player::veteran};
    const int number = openRecruitPopUp(game);
    // Kept now, because the pop-up closes with the tap on publish and its text can no longer be
    // read.
    const std::string text = game.textOf("recruit_text");
    game.tap("recruit_publish");

    // The chat connects, and its room opens on the all-zones tab and sends the text at once.
    game.waitFor("chat_lines");
    // The chat's lines may appear before the waiting text has gone out, so a little more time
    // passes before the calls are counted.
    game.wait(1);
    EXPECT_EQ(game.popUp(), "panel_chatroom_main");
    const auto sent = game.server().calls("user.chat_all_zone");
    // Exactly one call: the text must not be sent a second time when the room opens.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params["s"], text);
    EXPECT_NE(text.find(std::to_string(number)), std::string::npos) << text;
    EXPECT_FALSE($userGuild["chatText"].truthy()) << "the room took the text";
    EXPECT_EQ(game.textOf("chat_input"), Tools::clearString(getLanguageStr(90719)));
    game.waitFor(text);
    // A line to all zones can use up a free one, so the client's count must move in step with the
    // server's.
    EXPECT_EQ(game.player()["records"]["chat_free_count"], game.server().player()["records"]["chat_free_count"]);
}

TEST(GuildManagement, AWhisperOpensThePrivateChatWithTheMember) {
    Journey game{Player::veteran};
    const Value leader = openLeadersPopUp(game);
    game.tap("member_whisper");

    game.waitFor("chat_lines");
    game.wait(1);
    EXPECT_EQ(game.popUp(), "panel_chatroom_main");
    EXPECT_FALSE($userGuild["isChatPrivate"].truthy()) << "the room took the partner";
    // The partner must outlive the flag: the flag only makes the room open on the private chat,
    // while this record says to whom the lines go.
    EXPECT_EQ($mPrivateChatUserData["uid"], leader["uid"]);
    game.tap("chat_input");
    game.type("a word between us");
    game.tap("btn_send");
    game.waitFor("a word between us");
    const auto sent = game.server().calls("user.chat_private");
    ASSERT_EQ(sent.size(), 1u);
    // Both the uid and the zone are needed to address the partner.
    EXPECT_TRUE(sent[0].params["tuid"].looseEquals(leader["uid"])) << sent[0].params;
    EXPECT_TRUE(sent[0].params["tzone"].looseEquals(leader["zone"])) << sent[0].params;
}

TEST(GuildManagement, AnAnswerRefusedForWantOfTheRightTakesTheBadgesAway) {
    Journey game{Player::veteran};
    foundGuild(game);
    std::vector<std::string> applicants;
    while (applicants.size() < 3) {
        const std::string uid = someoneApplies(game);
        // Only new uids are added, so the three are distinct: the first takes over, the second is
        // answered, and the third still waits.
        if (std::ranges::find(applicants, uid) == applicants.end()) applicants.push_back(uid);
    }
    game.tap("center_guild");
    game.tap("btn_name_guild_manager");
    game.tap("btn_name_request_access");
    // Meanwhile the first joins and takes over the leadership, so the player may answer no more.
    const Value zone = game.player()["zone"];
    game.server().call("user.join_association", Value::object({{"uid", applicants[0]}, {"zone", zone}, {"flag", 1}}));
    game.server().call("user.modify_association",
                       Value::object({{"uid", applicants[0]}, {"zone", zone}, {"num", Guild::kLeader}}));
    Scope listening;
    std::vector<int> counted;
    // Listens only from here on, so that the list holds what the refused answer causes and nothing
    // from opening the screens.
    $mEventDispatcher->on(MainEvent::UPDATE_AVATARSOUL_TAG, &listening,
                          [&counted](const Event& event) { counted.push_back(event.data["length"].integer()); });
    game.tap("applicant_" + applicants[1] + "/btn_name_sure");
    EXPECT_TRUE(game.shows("@97829"));
    // The player may answer no more, so the badges go although others still wait.
    EXPECT_EQ(counted, std::vector<int>{0});
    EXPECT_FALSE(game.shows("applicant_" + applicants[1]));
}

TEST(GuildManagement, PeopleLeaveTheirGuildsAndTheLogSaysSo) {
    Journey game{Player::veteran};
    const std::string request = Json::stringify(Value::object({{"act", "leave_the_guild"}, {"zone", "1-02"}}));
    // The act can come back with a code other than 0, which means that nobody left this time, so
    // it is tried up to 50 times. The first success is checked and ends the test.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const Value act = Json::parse(game.server().post("/control/act", request).body);
        if (act["code"] != 0) continue;
        const Value record = game.server().player(act["uid"].text());
        EXPECT_FALSE(record["attrs"].has("association_id"));
        return;
    }
    ADD_FAILURE() << "nobody left a guild";
}

TEST(GuildManagement, AHandoverOnTheScreenTakesTheBadgeAndTheManagementFromTheFormerLeader) {
    Journey game{Player::veteran};
    foundGuild(game);
    const std::string member = someoneApplies(game);
    const Value zone = game.player()["zone"];
    game.server().call("user.join_association", Value::object({{"uid", member}, {"zone", zone}, {"flag", 1}}));
    // Someone other than the new member must still be waiting. Otherwise the badge would be
    // missing for want of applicants, and its going would prove nothing about the handover.
    std::string waiting = someoneApplies(game);
    while (waiting == member) waiting = someoneApplies(game);
    game.tap("center_guild");
    ASSERT_TRUE(game.shows("applications_badge"));
    // The post pop-up's news that the member now leads, before any new look at the guild.
    $mEventDispatcher->dispatch(
        MainEvent::UPDATE_GUILD_MEMBER_LIST,
        Value::object({{"flag", Guild::kRankChanged}, {"uid", member}, {"zone", zone}, {"num", Guild::kLeader}}));
    game.settle();
    EXPECT_EQ(game.player()["attrs"]["association_lv"], Guild::kMember);
    EXPECT_FALSE(game.shows("applications_badge"));
    // The button stays on the screen but is disabled, so it has to be found first and then asked
    // for its state.
    auto* manage = dynamic_cast<QOZ_ButtonBase*>(game.find("btn_name_guild_manager"));
    ASSERT_TRUE(manage);
    EXPECT_FALSE(manage->enabled());
}
