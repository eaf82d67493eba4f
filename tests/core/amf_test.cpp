#include "core/amf.h"

#include <gmock/gmock.h>
#include <sys/mman.h>

#include <thread>

#include "core/files.h"
#include "core/huge_pages.h"
#include "core/json.h"
#include "core/strings.h"

namespace {

std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::vector<Value> vectors(const char* group) {
    return Json::parse(*Files::read(Files::shareFolder() + "/fixtures/amf_vectors.json"))[group].elements();
}

std::string repeated(const std::string& text, int count) {
    std::string result;
    while (count-- > 0) result += text;
    return result;
}

/// An array of arrays, each of which holds `width` references to the one before it.
std::string referenceChain(int length, int width) {
    const auto u29 = [](int number) { return Amf::encode(number).substr(1); };
    std::string bytes = "\x09" + u29(length * 2 + 1) + "\x01" + Amf::encode(Value::array({1}));
    for (int i = 1; i < length; ++i)
        bytes += "\x09" + u29(width * 2 + 1) + "\x01" + repeated("\x09" + u29(i * 2), width);
    return bytes;
}

/// An array of a text of `padding` bytes and `times` references to one array of `width` numbers.
std::string sharedManyTimes(int times, int width, int padding) {
    const auto u29 = [](int number) { return Amf::encode(number).substr(1); };
    return "\x09" + u29((times + 1) * 2 + 1) + "\x01" + Amf::encode(std::string(padding, 'x')) + "\x09" +
           u29(width * 2 + 1) + "\x01" + repeated("\x04\x01", width) + repeated("\x09\x02", times - 1);
}

TEST(Amf, ReadsWhatAnotherEncoderWroteAndItsOwnWriting) {
    ASSERT_FALSE(vectors("values").empty());
    for (const Value& vector : vectors("values")) {
        SCOPED_TRACE(vector["name"].text());
        EXPECT_EQ(Amf::decode(fromHex(vector["hex"].text())), vector["value"]);
        EXPECT_EQ(Amf::decode(Amf::encode(vector["value"])), vector["value"]);
    }
}

TEST(Amf, WritesTheSameBytesAsAnotherEncoderWhereThereIsNoChoice) {
    // The later vectors use object references and named classes, which are only read here.
    const std::vector<Value> all = vectors("values");
    for (const Value& vector : std::span(all).first(6)) {
        EXPECT_EQ(Amf::encode(vector["value"]), fromHex(vector["hex"].text())) << vector["name"];
    }
}

TEST(Amf, KeepsBytesGapsAndOrder) {
    const Value value = Value::object({{"z", Value::bytes({"\0\xff", 2})}, {"a", Value::array({1, Value(), nullptr})}});
    const Value read = Amf::decode(Amf::encode(value));
    EXPECT_EQ(read, value);
    EXPECT_THAT(read.keys(), testing::ElementsAre("z", "a"));
}

TEST(Amf, PacketsCarryCallsResultsAndFaults) {
    const std::vector<Value> packets = vectors("packets");
    const std::vector<std::string> targets{"http_api", "/1/onResult", "/1/onResult", "/1/onStatus"};
    ASSERT_EQ(packets.size(), targets.size());
    for (std::size_t i = 0; i < packets.size(); ++i) {
        const std::vector<Amf::Message> messages = Amf::decodePacket(fromHex(packets[i]["hex"].text()));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].target, targets[i]);
        EXPECT_EQ(i == 0 ? messages[0].body[0] : messages[0].body, packets[i]["value"]);
        EXPECT_EQ(Amf::decodePacket(Amf::encodePacket(messages))[0].body, messages[0].body);
    }

    const std::string withHeader = fromHex(
        "0003"
        "0001"
        "00016800ffffffff0200026869"
        "0001"
        "000174000172ffffffff0101");
    EXPECT_EQ(Amf::decodePacket(withHeader).at(0).body, true);
}

TEST(Amf, EveryTruncationIsAnError) {
    for (const bool isPacket : {false, true}) {
        for (const Value& vector : vectors(isPacket ? "packets" : "values")) {
            const std::string bytes = fromHex(vector["hex"].text());
            for (std::size_t length = 0; length < bytes.size(); ++length) {
                const std::string cut = bytes.substr(0, length);
                EXPECT_THROW(isPacket ? void(Amf::decodePacket(cut)) : void(Amf::decode(cut)), Amf::Error);
            }
        }
    }
}

TEST(Amf, HostileInputIsAnError) {
    const std::pair<const char*, std::string> cases[] = {
        {"array that contains itself", fromHex("0903010900")},
        {"object that contains itself", fromHex("0a0b0103610a0001")},
        {"array of a quarter billion elements", fromHex("09ffffffff01")},
        {"text of a quarter gigabyte", fromHex("06ffffffff61")},
        {"millions of sealed members", fromHex("0afffffff301")},
        {"reference to no text", fromHex("0602")},
        {"reference to no traits", fromHex("0a05")},
        {"class with its own format", fromHex("0a070361")},
        {"unknown marker", fromHex("7f")},
        {"deep nesting", repeated(fromHex("090301"), 100'000) + fromHex("01")},
        {"deep nesting through references", referenceChain(1000, 1)},
        {"doubling through references", referenceChain(60, 2)},
    };
    for (const auto& [name, bytes] : cases) EXPECT_THROW(Amf::decode(bytes), Amf::Error) << name;
    EXPECT_EQ(Amf::decode(referenceChain(8, 2)).size(), 8);
}

TEST(Amf, NothingLargerThanTheBoundIsReadOrWritten) {
    // Less than a megabyte that stands for a hundred million values: no more than its size would allow a small input.
    const std::string megabyte = sharedManyTimes(10'000, 10'000, 900'000);
    EXPECT_THROW(Amf::decode(megabyte), Amf::TooLarge);
    const std::string call = fromHex("0003000000010001740000ffffffff11") + megabyte;
    EXPECT_THROW(Amf::decodePacket(call), Amf::TooLarge);
    EXPECT_EQ(Amf::decode(sharedManyTimes(100, 100, 1'000)).size(), 101);

    // What is shared is written out wherever it is, so a reply may not stand for more either.
    const Value numbers = Value::array();
    for (int i = 0; i < 3'000; ++i) numbers.push(i);
    const Value shared = Value::array();
    for (int i = 0; i < 3'000; ++i) shared.push(numbers);
    EXPECT_THROW(Amf::encode(shared), Amf::TooLarge);
    EXPECT_THROW(Amf::encodePacket({{"/1/onResult", "null", shared}}), Amf::TooLarge);
    EXPECT_EQ(Amf::decode(Amf::encode(Value::array({numbers, numbers}))).size(), 2);

    // The bound is the reader's and the writer's setting, which the game leaves at `kLargestValue`.
    EXPECT_EQ(Amf::decode(megabyte, 16 * Amf::kLargestValue).size(), 10'001);
    EXPECT_THROW(Amf::decode(sharedManyTimes(100, 100, 1'000), 10'000), Amf::TooLarge);
    EXPECT_THROW(Amf::encode(numbers, 2'000), Amf::TooLarge);
    EXPECT_EQ(Amf::decode(Amf::encode(numbers, 4'000), 4'000), numbers);
}

TEST(Amf, ABoundPastWhatTheReaderCountsStillCountsEveryReferenceInFull) {
    // Behind a text of 40 MB, arrays of references that stand for 256, 65,792 and then 4,295,032,833 values, 65,537
    // past what 32 bits count, and a reference to the last: no bound may let that through, though a reader that kept
    // the last array's size in 32 bits would count the reference as 65,538.
    const auto u29 = [](int number) { return Amf::encode(number).substr(1); };
    const auto references = [&](int count, int index) {
        return "\x09" + u29(count * 2 + 1) + "\x01" + repeated("\x09" + u29(index * 2), count);
    };
    constexpr int kPadding = 40'000'000;
    const std::string bomb = "\x09" + u29(6 * 2 + 1) + "\x01" + "\x06" + u29(kPadding * 2 + 1) +
                             std::string(kPadding, 'x') + "\x09\x01\x01" + references(256, 1) + references(256, 2) +
                             references(65'281, 3) + "\x09" + u29(4 * 2);
    constexpr std::size_t kPastCounting = std::size_t{1} << 40;
    EXPECT_THROW(Amf::decode(bomb, kPastCounting), Amf::TooLarge);

    // Nor is an input longer than 32 bits count read at all: here pages of nothing, which no test could fill.
    constexpr std::size_t kLonger = (std::size_t{1} << 32) + 1;
    void* nothing = mmap(nullptr, kLonger, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(nothing, MAP_FAILED);
    const std::string_view longer(static_cast<const char*>(nothing), kLonger);
    EXPECT_THROW(Amf::decode(longer, kPastCounting), Amf::TooLarge);
    EXPECT_THROW(Amf::decodePacket(longer), Amf::TooLarge);
    munmap(nothing, kLonger);
}

TEST(Amf, AValueThatContainsItselfCannotBeWritten) {
    const Value loop = Value::object();
    loop.set("self", loop);
    EXPECT_THROW(Amf::encode(loop), Amf::Error);
    loop.erase("self");
}

}  // namespace

TEST(Amf, AKeyWrittenTwiceKeepsItsPlaceAndTakesTheLastValue) {
    // The members of an object are gathered before it is made; a repeated key must still read as if it were set.
    EXPECT_EQ(Json::stringify(Amf::decode(fromHex("0a0b01036104010362040200040301"))), R"({"a":3,"b":2})");
    // What the first "a" held, the object {x: 1} or the text "x", is still named by a reference after the second "a"
    // replaced it: in an object, and in the named part of an array.
    const std::pair<const char*, const char*> replacedThenNamed[] = {
        {"0a0b0103610a0b0103780401010361040203620a0201", R"({"a":2,"b":{"x":1}})"},
        {"090303610a0b01037804010103610402010a02", R"({"a":2,"0":{"x":1}})"},
        {"0905010a0b010361060378000402010602", R"([{"a":2},"x"])"},
        {"09030361060378000402010602", R"({"a":2,"0":"x"})"},
    };
    for (const auto& [hex, json] : replacedThenNamed) EXPECT_EQ(Json::stringify(Amf::decode(fromHex(hex))), json);

    // Objects large enough to be indexed, and so large that the index is filled a part at a time: members "k0" on
    // holding their position, and then, for some, "k3" again holding 127.
    const auto u29 = [](int number) { return Amf::encode(number).substr(1); };
    for (const int count : {12, 20'000}) {
        for (const bool repeated : {false, true}) {
            SCOPED_TRACE(concat(count, repeated ? " members and one again" : " members"));
            std::string bytes = "\x0a\x0b\x01";
            const auto member = [&](const std::string& name, int value) {
                bytes += u29(static_cast<int>(name.size()) * 2 + 1) + name + "\x04" + u29(value);
            };
            for (int i = 0; i < count; ++i) member(concat("k", i), i);
            if (repeated) member("k3", 127);
            const Value read = Amf::decode(bytes + "\x01");
            ASSERT_EQ(read.size(), count);
            const std::vector<std::string> keys = read.keys();
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(keys[i], concat("k", i));
                ASSERT_EQ(read[keys[i]], i == 3 && repeated ? 127 : i);
            }
            EXPECT_FALSE(read.has("k"));
            read.set("more", 1);
            EXPECT_EQ(read.keys().back(), "more");
            EXPECT_EQ(read["more"], 1);
        }
    }
}

TEST(Amf, WhatIsKeptOfALargeReplyOutlivesTheRestAndChangesAsUsual) {
    // A reply this large is placed in blocks of its own; what is kept must stay whole once the rest has gone, the texts
    // that many rows share and the names too long to lie in their members among them. It is read on another thread,
    // as the game reads its replies.
    const Value rows = Value::object();
    for (int i = 0; i < 6'000; ++i) {
        rows.set(concat("row_", i), Value::object({{"name", concat("a name long enough to be apart ", i)},
                                                   {"kind", concat("a kind that many rows share ", i % 7)},
                                                   {"a member whose name is held apart", i % 3},
                                                   {"curve", Value::array({i, i + 0.5, i + 0.25})}}));
    }
    const std::string bytes = Amf::encode(Value::object({{"rows", rows}}));
    ASSERT_GT(bytes.size(), 256'000u);
    Value kept, keptName, keptKind;
    {
        Value read;
        std::thread([&] { read = Amf::decode(bytes); }).join();
        EXPECT_EQ(read["rows"], rows);
        kept = read["rows"]["row_4321"];
        keptName = read["rows"]["row_17"]["name"];
        keptKind = read["rows"]["row_9"]["kind"];
    }
    for (int i = 0; i < 20; ++i) kept["curve"].push(i);
    kept.set("more", Value::array({"grown", keptName}));
    EXPECT_EQ(kept["curve"].size(), 23);
    EXPECT_EQ(kept["curve"][1], 4321.5);
    EXPECT_EQ(kept["name"], "a name long enough to be apart 4321");
    EXPECT_EQ(kept["a member whose name is held apart"], 1);
    EXPECT_EQ(kept["more"][1], "a name long enough to be apart 17");
    const Value kind = kept["kind"];
    EXPECT_EQ(keptKind, "a kind that many rows share 2");
    EXPECT_EQ(kind.view().data(), keptKind.view().data()) << "one text, shared";
}

TEST(Amf, AnObjectOfMoreThanAHugePageOfMembersIsReadChangedAndFreedAsAnyOther) {
    // Its members and its index each take more than a huge page, and so lie on pages of their own; the sanitizer
    // finds any of them given back the wrong way when the object grows, loses its index or goes.
    constexpr int kMembers = 140'000;
    const Value wide = Value::object();
    for (int i = 0; i < kMembers; ++i) wide.set(concat("m", i), i);
    Value read = Amf::decode(Amf::encode(Value::object({{"wide", wide}})));
    Value object = read["wide"];
    ASSERT_EQ(object.size(), kMembers);
    EXPECT_EQ(object["m0"], 0);
    EXPECT_EQ(object["m139999"], 139'999);
    object.set("added", "one more");
    EXPECT_EQ(object["added"], "one more");
    object.erase("m7");
    EXPECT_TRUE(object["m7"].isAbsent());
    EXPECT_EQ(object["m70000"], 70'000);
    read = Value();
    EXPECT_EQ(object.size(), kMembers);
}

TEST(Amf, ObjectsTooLargeToShareABlockAreReadKeptGrownAndFreedAlone) {
    // Each object's members and index take from a twentieth of a huge page to most of one, so they lie in the reply's
    // blocks, the members of the second and the fourth in a block of their own beside the one being filled. Those kept
    // must outlive the rest of the reply, the one growing and losing its index, once the blocks let go are given back,
    // as the game's sweep of each second does; the sanitizer finds any block given back while a part in it is held.
    const Value reply = Value::object();
    for (const int members : {20'000, 45'000, 3'000, 40'000}) {
        const Value object = Value::object();
        for (int i = 0; i < members; ++i) object.set(concat("m", i), i);
        reply.set(concat("o", members), object);
    }
    Value kept, also;
    {
        const Value read = Amf::decode(Amf::encode(reply));
        ASSERT_EQ(read, reply);
        kept = read["o45000"];
        also = read["o40000"];
    }
    HugePages::giveBackKept();
    EXPECT_EQ(also["m39999"], 39'999);
    EXPECT_EQ(kept["m44999"], 44'999);
    for (int i = 0; i < 50'000; ++i) kept.set(concat("n", i), -i);
    kept.erase("m5");
    EXPECT_EQ(kept.size(), 94'999);
    EXPECT_TRUE(kept["m5"].isAbsent());
    EXPECT_EQ(kept["m20000"], 20'000);
    EXPECT_EQ(kept["n49999"], -49'999);
}
