/*
 * Runs the server program against small worlds written into temporary folders, in two ways. For
 * the checks it is started with --check and judged by its exit status and the problems it prints;
 * for the rest, a ServerProcess serves the world and the tests read back its configuration and
 * pages. Apart from the first test, which checks the shared world, each world holds just a few
 * tables, texts or pages, so that a message or value can be traced to its input.
 */
#include <gmock/gmock.h>

#include <cstdio>

#include "core/files.h"
#include "core/json.h"
#include "harness/server_process.h"
#include "support/temp_folder.h"

using testing::HasSubstr;
using testing::Not;

namespace {

struct CheckOutcome {
    bool passed;
    std::string output;
};

// Runs the checks to their end and gathers both output streams, since 2>&1 joins the errors to the
// pipe. Passing means an exit status of 0.
CheckOutcome checkWorld(const std::string& folder, bool english = false) {
    const std::string command = "'" + Files::programFolder() + "/trilane-server' --check --world '" + folder + "'" +
                                (english ? " --english" : "") + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    // The character stays an int until it has been compared, because a byte of 0xFF held in a char
    // could pass for EOF.
    for (int next = 0; (next = std::fgetc(pipe)) != EOF;) output += static_cast<char>(next);
    return {pclose(pipe) == 0, output};
}

Value configOf(ServerProcess& server, const char* language) {
    return server.call("sys.get_config", Value::object({{"lan_type", language}}))["data"];
}

TEST(World, PassesItsOwnChecks) {
    for (const bool english : {false, true}) {
        const CheckOutcome outcome = checkWorld(Files::shareFolder() + "/world", english);
        EXPECT_TRUE(outcome.passed) << (english ? "English: " : "Chinese: ") << outcome.output;
    }
}

TEST(World, EnglishTextsKeepTheSettledNamesOfConcepts) {
    const TempFolder world;
    // Matching ignores case but wants whole words: "[Wash]" counts, while "swashbuckler", "washes"
    // and "on the board" do not.
    Files::write(world / "tables/wording.json",
                 R"({"_retired_words": {"washing": "reforging", "wash": "reforge", "on board": "on the board"}})");
    Files::write(world / "tables/guide.json",
                 R"({"guide": {"g1": {"steps": [{"s": {"cn": "洗练", "en": "Tap [Wash]."}}]},
        "g2": {"s": {"cn": "阵法", "en": "Heroes on the board. A swashbuckler. The green never washes off."}}}})");
    Files::write(world / "texts/a.tsv", "7\t洗练中\tWashing\n8\t阵法中\tOn board\n9\t洗练\tReforge\n");

    const CheckOutcome english = checkWorld(world.path(), true);
    EXPECT_FALSE(english.passed);
    EXPECT_THAT(english.output, HasSubstr(R"(tables/guide.json: guide/g1/steps/0/s: says "wash" for "reforge")"));
    EXPECT_THAT(english.output, HasSubstr(R"(texts/a.tsv: return_msg_config/7: says "washing" for "reforging")"));
    EXPECT_THAT(english.output, HasSubstr(R"(texts/a.tsv: return_msg_config/8: says "on board" for "on the board")"));
    EXPECT_THAT(english.output, Not(HasSubstr("guide/g2")));
    EXPECT_THAT(english.output, Not(HasSubstr("return_msg_config/9")));
    EXPECT_THAT(checkWorld(world.path()).output, Not(HasSubstr(R"(says ")"))) << "the Chinese texts are not looked at";
}

TEST(World, ProblemsNameTheirFileAndKey) {
    const TempFolder world;
    // The price is 1 here and 2 in b.json, and the file later in the alphabet is the one blamed.
    // The zone's list has one entry where at least three are needed.
    Files::write(world / "tables/a.json", R"({"simple": {"price": 1}, "zone_config": {"1-01": ["short"]}})");
    Files::write(world / "tables/b.json", R"({"simple": {"price": 2}})");
    Files::write(world / "tables/h.json", R"({"avatar": {"A_1_1": {"tl": [1, 1, 1, 1, 1, 1, 1, 1, ["A_9_9"], 1]}}})");
    // "Wolf Den" shares a word with Grey Wolf, A_2_1, yet the message expected below says that the
    // stage shows A_3_1, the Imp.
    Files::write(world / "tables/s.json", R"({"avatar": {"A_2_1": {"name": "Grey Wolf"}, "A_3_1": {"name": "Imp"}},
        "combat_main": {"M_1_1": {"name": "Wolf Den", "line": [1, ["m"]],
            "team2": [["A_3_1", 1, 1, 0, 0.3, 1, 0, 0, ""], ["A_2_1", 1, 1, 0, 0.3, 0, 0, 0, ""]]}}})");
    Files::write(world / "texts/a.tsv", "7\t七\tseven\n");
    Files::write(world / "texts/b.tsv", "7\t七\tseven\n8\t八\n");

    const CheckOutcome outcome = checkWorld(world.path());
    EXPECT_FALSE(outcome.passed);
    EXPECT_THAT(outcome.output, HasSubstr("tables/b.json: simple/price: is set differently in tables/a.json"));
    EXPECT_THAT(outcome.output, HasSubstr("tables/a.json: zone_config/1-01: must be a list of at least 3"));
    EXPECT_THAT(outcome.output, HasSubstr("tables/h.json: avatar/A_1_1: names A_9_9, which avatar does not have"));
    EXPECT_THAT(outcome.output, HasSubstr("tables/h.json: avatar/A_1_1/pl: must be a list of at least 13"));
    EXPECT_THAT(outcome.output, HasSubstr("tables/s.json: combat_main/M_1_1: is named for A_2_1 but shows A_3_1"));
    EXPECT_THAT(outcome.output, HasSubstr("texts/b.tsv: 7: is already in texts/a.tsv"));
    EXPECT_THAT(outcome.output, HasSubstr("texts/b.tsv: 8: needs three columns"));

    // A table that does not parse is added only now, so that the messages above do not depend on
    // how the checks go on after one.
    Files::write(world / "tables/c.json", "{");
    EXPECT_THAT(checkWorld(world.path()).output, HasSubstr("tables/c.json"));
}

TEST(World, TablesAreMergedDatedAndServedInThreeLanguages) {
    const TempFolder world;
    Files::write(world / "tables/a.json", R"({"shop": {"name": [{"cn": "龙", "en": "Dragon"}]}, "_odds": {"x": 1}})");
    Files::write(world / "tables/b.json", R"({"shop": {"opens": {"$days": 1.5}}})");
    // The file holds a backslash and an n, which are served as a line break.
    Files::write(world / "texts/a.tsv", "# comment\n7\t开\\n门\topen\n");
    constexpr double kDay = 86'400'000;

    // "$days" counts from the start of the server's day: at day 10.25, an offset of 1.5 gives 10 +
    // 1.5 = 11.5, not 11.75.
    ServerProcess chinese({.clockMs = 10.25 * kDay, .world = world.path()});
    const Value simplified = configOf(chinese, "cn");
    EXPECT_EQ(simplified["cfg"]["shop"],
              Value::object({{"name", Value::array({"龙"})}, {"opens", Value::date(11.5 * kDay)}}));
    EXPECT_FALSE(simplified["cfg"].has("_odds"));
    // The file has only the simplified characters, so the traditional ones must be converted from
    // them.
    EXPECT_EQ(configOf(chinese, "tw")["cfg"]["return_msg_config"][7], "開\n門");
    EXPECT_EQ(configOf(chinese, "cn")["cfg"]["return_msg_config"][7], "开\n门");

    ServerProcess english({.english = true, .clockMs = 10.25 * kDay, .world = world.path()});
    // An English server answers in English even when the client asks for "cn".
    const Value translated = configOf(english, "cn");
    EXPECT_EQ(translated["cfg"]["shop"]["name"][0], "Dragon");
    EXPECT_EQ(translated["cfg"]["return_msg_config"][7], "open");
    EXPECT_NE(translated["cfg_version"], simplified["cfg_version"]);

    // A restart on day 11.25 leaves the version as it was; the date moves only once the world is
    // redated, to 11 + 1.5 = 12.5.
    chinese.advanceClock(kDay);
    chinese.restart();
    EXPECT_EQ(configOf(chinese, "cn")["cfg_version"], simplified["cfg_version"]);
    chinese.redateWorld();
    EXPECT_EQ(configOf(chinese, "cn")["cfg"]["shop"]["opens"], Value::date(12.5 * kDay));
}

TEST(World, ServesItsPagesAndNoOtherFile) {
    const TempFolder world;
    Files::write(world / "pages/notice.html", "公告");
    Files::write(world / "pages/notice.en.html", "Notice");
    Files::write(world / "pages/dn.html", "阵法");
    // This lies beside the pages folder, where a path that climbs out by "..", plain or
    // percent-encoded, would find it.
    Files::write(world / "secret.html", "secret");

    ServerProcess server({.english = true, .world = world.path()});
    EXPECT_EQ(server.get("/notice/?v=9.0.0").body, "Notice");
    // This page has no English version, so the Chinese one is served, with or without a slash
    // before the query.
    EXPECT_EQ(server.get("/help/dn.html/?v=9.0.0").body, "阵法");
    EXPECT_EQ(server.get("/help/dn.html?v=9.0.0").body, "阵法");
    for (const char* path :
         {"/help/../secret.html", "/help/%2e%2e%2fsecret.html", "/help/none.html", "/help/.html", "/"}) {
        EXPECT_EQ(server.get(path).status, 404) << path;
    }
}

}  // namespace
