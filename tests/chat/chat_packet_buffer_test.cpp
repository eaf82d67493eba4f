/*
 * Feeds raw text to the chat's PacketBuffer in chunks of awkward sizes and checks which records
 * come out. A pushed chunk is joined to what was left unread, cut at each CR LF, parsed, handed to
 * the callback and kept under its method, from where getMsg reads it back. The caps come from a
 * global config table, so a Reading must exist before anything is pushed.
 */
#include <gmock/gmock.h>

#include "core/json.h"
#include "game/global/config_tables.h"
#include "screens/chat/packet_buffer.h"

using GlobalData::$mConfig_simple;

namespace {

/// A buffer that notes the `s` of every record it reads, with small caps.
struct Reading {
    // The buffer member is built before this body runs, so the caps count only because they are
    // looked up when lines are stored.
    explicit Reading(int cap = 3, int privateCap = 2) {
        $mConfig_simple =
            Value::object({{"chat", Value::object({{"max_msg", cap}, {"private_save_len", privateCap}})}});
    }
    // Empties the shared table, so that one test's caps do not reach the next.
    ~Reading() { $mConfig_simple = {}; }

    std::vector<std::string> texts(std::string_view method) const {
        std::vector<std::string> result;
        for (const Value& record : buffer.getMsg(method)) result.push_back(record["s"].text());
        return result;
    }

    // Declared before the buffer, whose callback writes into it: it is built first and destroyed
    // last.
    std::vector<std::string> read;
    // The callback holds this object's address, so a Reading must not be copied or moved.
    PacketBuffer buffer{[this](const Value& record) { read.push_back(record["s"].text()); }};
};

// Gives the record without its line end; callers add that themselves to decide where a line is
// cut.
std::string line(std::string_view text, std::string_view method = "chat_zone", double t = 0) {
    return Json::stringify(Value::object({{"method", method}, {"s", text}, {"t", t}}));
}

}  // namespace

TEST(ChatLines, AreCutAtEachLineEndWhateverTheChunks) {
    const std::string a = line("A"), b = line("B"), c = line("C");
    const struct {
        const char* what;
        std::vector<std::string> chunks;
        std::vector<std::string> read;
        std::size_t left;
    } cases[] = {
        {"a line and the start of the next", {a + "\r\n" + b.substr(0, 5)}, {"A"}, 5},
        {"the rest completes it", {a + "\r\n" + b.substr(0, 5), b.substr(5) + "\r\n"}, {"A", "B"}, 0},
        {"a line in three chunks, one at its end", {c.substr(0, 3), c.substr(3, 4), c.substr(7) + "\r\n"}, {"C"}, 0},
        {"the line end itself split", {a + "\r", "\n"}, {"A"}, 0},
        {"two lines in one chunk keep their order", {b + "\r\n" + a + "\r\n"}, {"B", "A"}, 0},
        {"nothing without a line end", {a}, {}, a.size()},
        {"a bare LF ends nothing", {a + "\n"}, {}, a.size() + 1},
    };
    for (const auto& sample : cases) {
        // A new buffer for each case, since unread bytes would otherwise run into the next one.
        Reading reading;
        for (const std::string& chunk : sample.chunks) reading.buffer.push(chunk);
        EXPECT_EQ(reading.read, sample.read) << sample.what;
        EXPECT_EQ(reading.buffer.unreadBytes(), sample.left) << sample.what;
    }
}

TEST(ChatLines, ACharacterSplitBetweenReadsArrivesWhole) {
    Reading reading;
    const std::string bytes = line("你好") + "\r\n";
    // The character takes three bytes in UTF-8, so the first chunk ends after one of them.
    // Decoding each chunk by itself would spoil it.
    const std::size_t inside = bytes.find("你") + 1;
    reading.buffer.push(bytes.substr(0, inside));
    reading.buffer.push(bytes.substr(inside));
    EXPECT_EQ(reading.read, std::vector<std::string>{"你好"});
}

TEST(ChatLines, BadAndOverlongLinesAreSkippedAndTheBufferStaysBounded) {
    Reading reading;
    // Broken JSON, an array and an empty line are dropped one by one, and the good line after them
    // is still read.
    reading.buffer.push("{not json\r\n[1,2]\r\n\r\n" + line("after") + "\r\n");
    EXPECT_EQ(reading.read, std::vector<std::string>{"after"});

    // A peer that never ends its line cannot make the buffer grow.
    const std::string endless(PacketBuffer::kLongestLine / 4, 'x');
    // Forty quarters are ten times the longest line.
    for (int i = 0; i < 40; ++i) reading.buffer.push(endless);
    EXPECT_LE(reading.buffer.unreadBytes(), PacketBuffer::kLongestLine + 1);
    // The first line end only finishes the overlong line, which is dropped whole; reading starts
    // afresh behind it.
    reading.buffer.push("\"}\r\n" + line("next") + "\r\n");
    EXPECT_EQ(reading.read, (std::vector<std::string>{"after", "next"}));
}

TEST(ChatLines, EachChannelKeepsItsNewestUpToItsCap) {
    Reading reading(3, 0);
    for (const char* text : {"1", "2", "3", "4"}) reading.buffer.push(line(text) + "\r\n");
    for (const char* text : {"p1", "p2"}) reading.buffer.push(line(text, "chat_private") + "\r\n");
    reading.buffer.push(Json::stringify(Value::object({{"method", "login"}, {"status", "ok"}})) + "\r\n");
    reading.buffer.push(line("odd", "anything_a_peer_likes") + "\r\n");

    EXPECT_EQ(reading.texts("chat_zone"), (std::vector<std::string>{"2", "3", "4"}));
    // A cap of 0 still keeps the newest.
    EXPECT_EQ(reading.texts("chat_private"), std::vector<std::string>{"p2"});
    EXPECT_EQ(reading.buffer.getMsg("login").size(), 1u);
    // A method that is no known channel is not stored, so a peer cannot open new lists.
    EXPECT_TRUE(reading.buffer.getMsg("anything_a_peer_likes").empty());
}

TEST(ChatLines, TheHistoryFollowsTheLinesPushedSinceTheLoginAndHoldsNoLineTwice) {
    // Caps of 10 are more than the lines used here, so a missing line can only be a repeated one.
    Reading reading(10, 10);
    const std::string pushedTwice = line("new", "chat_zone", 30);
    reading.buffer.push(pushedTwice + "\r\n" + line("newest", "chat_zone", 40) + "\r\n");
    const Value history = Json::parse(
        R"({"chat_zone": [{"method": "chat_zone", "s": "new", "t": 30}, {"method": "chat_zone", "s": "old", "t": 10},
                          {"method": "chat_zone", "s": "older", "t": 5}],
            "chat_all_zone": [{"method": "chat_all_zone", "s": "all", "t": 1}]})");
    reading.buffer.loadHistory(history);
    // The history arrives newest first and is turned round behind the pushed lines: 5, then 10.
    // The line of time 30 is in both and stays once, at its pushed place.
    EXPECT_EQ(reading.texts("chat_zone"), (std::vector<std::string>{"new", "newest", "older", "old"}));
    EXPECT_EQ(reading.texts("chat_all_zone"), std::vector<std::string>{"all"});
    EXPECT_TRUE(reading.buffer.getMsg("chat_guild").empty());
}
