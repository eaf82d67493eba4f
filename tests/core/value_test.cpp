/*
 * Exercises Value, a handle whose arrays and objects are shared by its copies; this is why const
 * handles can be changed throughout. Several tests run a table of named changes in order, each
 * starting from what the one before left, and compare the result with a twin or a copy. Others
 * build a tree around a value that is also held outside it, let the tree go, and read that value
 * again to show that it outlived the tree. Faults gather in a log, and a test that provokes them
 * takes them out.
 */
#include "core/value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

#include "core/json.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/strings.h"

TEST(Value, ReadingThroughWhatIsMissingNeitherFailsNorInserts) {
    const Value record = Json::parse(R"({"attrs": {"lv": "7"}, "teams": [["A_1"]], "3": null})");
    // Reading a missing member gives an absent value that can itself be read further, so a chain
    // of lookups needs no checks between. The size on the next line shows that none of the names
    // was inserted.
    EXPECT_TRUE(record["x"]["y"][4].isAbsent());
    EXPECT_EQ(record.size(), 3);
    EXPECT_EQ(record["attrs"]["lv"].integer(), 7);
    // The text "0" and the double 0.0 both reach the first element; an integer key likewise
    // reaches the member named "3" below, whose null is distinct from absent.
    EXPECT_EQ(record["teams"]["0"][0.0], "A_1");
    EXPECT_TRUE(record["teams"][-1].isAbsent());
    EXPECT_TRUE(record[3].isNull());
}

TEST(Value, ContainersAreSharedUntilCloned) {
    const Value record = Value::object({{"attrs", Value::object()}});
    // A clone copies the nested objects as well. With a shallow copy, "attrs" would still be the
    // same object in both, and the gold added next would show up in the copy.
    const Value copy = record.clone();
    record["attrs"].add("gold", 5);
    EXPECT_EQ(record["attrs"]["gold"], 5);
    EXPECT_FALSE(copy["attrs"].has("gold"));

    // The lookup gives an absent value with no container to write to. The change is dropped and
    // leaves exactly one fault in the log instead of throwing.
    record["missing"].set("gold", 1);
    EXPECT_EQ(Log::takeFaults().size(), 1u);
}

TEST(Value, EveryChangeThroughAnyHandleIsCountedAndNoReading) {
    const Value table = Json::parse(R"({"lv": 1, "list": [1, 2, 3]})");
    const Value list = table["list"];
    const Value sharedList = list;
    // The order matters: "add" needs the "lv" that "erase" then removes, and "ensure" counts as a
    // change only because "attrs" does not exist yet.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"set", [&] { table.set("lv", 2); }},
        {"replace", [&] { (void)table.replace("lv", 3); }},
        {"replace an element", [&] { (void)list.replace(1, 7); }},
        {"set past the end", [&] { sharedList.set(10, 4); }},
        {"add", [&] { table.add("lv", 1); }},
        {"erase", [&] { table.erase("lv"); }},
        {"erase an element", [&] { list.erase(0); }},
        {"push", [&] { sharedList.push(5); }},
        {"insert", [&] { list.insertAt(0, 6); }},
        {"remove", [&] { list.removeAt(0); }},
        {"ensure", [&] { table.ensureObject("attrs"); }},
    };
    for (const auto& [name, change] : changes) {
        // Some changes touch the table and others the list, so the two counters are summed. A
        // change through sharedList shows up in list's counter because both handles lead to one
        // array. Setting position 10 must also count once, although it fills a gap on the way.
        const std::uint32_t before = table.changes() + list.changes();
        change();
        EXPECT_EQ(table.changes() + list.changes(), before + 1) << name;
    }

    const std::uint32_t settled = table.changes();
    (void)table["lv"], (void)table.has("x"), (void)table.members(), (void)table.keys();
    table.reserve(40);
    // The last change above created "attrs", so this call finds it and must leave the counter
    // alone.
    table.ensureObject("attrs");
    EXPECT_EQ(table.changes(), settled) << "reading and making room change nothing";
    const Value copy = table.shallowCopy();
    copy.set("lv", 9);
    EXPECT_EQ(table.changes(), settled) << "a copy counts apart";
    table["attrs"].set("x", 1);
    EXPECT_EQ(table.changes(), settled) << "a member's own changes are its own";
    // A plain number has no container behind it and so nothing to count.
    EXPECT_EQ(Value(7).changes(), 0u);
}

TEST(Value, ReplacingHandsBackWhatTheKeyHeld) {
    const Value table = Json::parse(R"({"lv": 1, "list": [1, 2, 3]})");
    const Value list = table["list"];
    EXPECT_EQ(table.replace("lv", 2), 1);
    EXPECT_TRUE(table.replace("new", 3).isAbsent());
    // The local handle keeps the array alive after the table drops it, and sameAs compares
    // identity, so this proves that the very same array came back and not a copy.
    EXPECT_TRUE(table.replace("list", 0).sameAs(list));
    EXPECT_EQ(list.replace(1, 9), 2);
    // Position 5 lies past the three elements, so nothing was held there. The array grows to six
    // all the same, with 3 and 4 absent.
    EXPECT_TRUE(list.replace(5, 4).isAbsent());
    EXPECT_EQ(Json::stringify(table), R"({"lv":2,"list":0,"new":3})");
    EXPECT_EQ(list.size(), 6);
    EXPECT_EQ(list[1], 9);
    EXPECT_EQ(list[5], 4);
}

// A million nested levels would exhaust the call stack if letting go of one container released the
// next by recursion. The release has to work through the tree without nesting calls.
TEST(Value, ATreeTooDeepToWalkIsLetGoAndWhatIsSharedOutOfItLives) {
    const std::string longText(40, 'x');
    const Value kept = Value::object({{"name", longText}, {"bytes", Value::bytes(longText)}});
    {
        const Value root = Value::array();
        Value level = root;
        for (int i = 0; i < 1'000'000; ++i) {
            const Value inner = i % 2 ? Value::array() : Value::object();
            // Arrays and objects alternate, so the release has to pass from one kind to the other
            // at each level. Both branches are spelled as Key because the conditional operator
            // needs one common type.
            level.set(level.isArray() ? Value::Key(level.size()) : Value::Key("next"), inner);
            level = inner;
        }
        level.set("kept", kept);
        level.set("text", longText);
    }
    // The tree held a second share of this object. Releasing the tree may give up only that share,
    // leaving the name and the bytes readable.
    EXPECT_EQ(kept["name"], longText);
    EXPECT_EQ(kept["bytes"].text(), longText);
}

TEST(Value, ATreeThroughArraysNamedMembersIsLetGoWhateverItsDepth) {
    // An array's named members lie apart from its elements, and what they hold is let go with the array too.
    const std::string longText(40, 'x');
    const Value kept = Value::array({longText});
    {
        const Value root = Value::array({1});
        Value level = root;
        for (int i = 0; i < 300'000; ++i) {
            const Value inner = Value::array({i, longText});
            // Each level hangs on a named member instead of an element, alternating between a
            // short name and one of 40 characters.
            level.set(i % 2 ? "next" : std::string_view(longText), inner);
            level = inner;
        }
        level.set("kept", kept);
    }
    EXPECT_EQ(kept[0], longText);
}

// Tables made with room for exactly what they hold, as a decoded reply's are, lie in one block with it while a region
// stands. Every change that moves what they hold off that block, widens their elements or gives an array named members
// must leave them reading as the same tree made on the heap, and their copies too, within the region and after it.
TEST(Value, TablesMadeInTheirBlockReadAsTheSameTreeThroughEveryChange) {
    const std::string longText(40, 'x');
    // These run one after another on the same pair of tables. "erase a name" relies on the twelve
    // names set just before it, and "grow" appends after whatever the earlier steps left.
    const std::vector<std::pair<const char*, std::function<void(const Value&)>>> changes{
        {"set past the end", [](const Value& table) { table.set(table.size(), 4); }},
        {"set a text", [&](const Value& table) { table.set(0, longText); }},
        {"set a name",
         [&](const Value& table) {
             table.set("name", Value::object({{"k", longText}}));
         }},
        {"set more names",
         [](const Value& table) {
             for (int i = 0; i < 12; ++i) table.set(concat("n", i), i);
         }},
        {"erase a name", [](const Value& table) { table.erase("n3"); }},
        {"erase a position", [](const Value& table) { table.erase(1); }},
        {"reserve", [](const Value& table) { table.reserve(40); }},
        {"grow",
         [](const Value& table) {
             for (int i = 0; i < 30; ++i) table.set(table.size(), i);
         }},
        {"insert and remove",
         [&](const Value& table) {
             table.insertAt(1, longText);
             (void)table.removeAt(0);
             // Some starts are objects, for which inserting at a position makes no sense. Whatever
             // faults that logs are taken out here, so that they don't pile up for later.
             Log::takeFaults();
         }},
        {"replace the name", [](const Value& table) { (void)table.replace("name", 5); }},
    };
    const std::string starts[] = {R"([])",
                                  R"([1, 2.5, null, true])",
                                  R"([1, "two", {"k": [3]}])",
                                  R"({})",
                                  R"({"a": 1, "b": "two", "c": [3]})",
                                  R"({"m0": 0, "m1": 1, "m2": 2, "m3": 3, "m4": 4, "m5": 5, "m6": 6, "m7": 7,
                                      "m8": [8], "m9": "nine"})"};
    for (const std::string& start : starts) {
        SCOPED_TRACE(start);
        // Parsed before the region stands, so this twin lives on the heap. Both it and "made" are
        // declared outside the inner scope because they are compared again after the region has
        // ended.
        const Value reference = Json::parse(start);
        std::vector<std::pair<Value, Value>> copies;
        Value made;
        {
            const Value::Region region;
            // Made as the reader makes them, with room for exactly their elements or members.
            const Value parsed = Json::parse(start);
            if (parsed.isArray()) {
                std::vector<Value> elements = parsed.elements();
                made = Value::arrayTaking(elements);
            } else {
                std::vector<Value::Entry> members;
                for (const auto& [name, value] : parsed.members()) members.emplace_back(name, value);
                std::vector<Value> replaced;
                made = Value::objectTaking(members, replaced);
            }
            for (const auto& [name, change] : changes) {
                change(reference);
                change(made);
                // Stops at the first difference, since later changes build on this state and would
                // only repeat the failure. This equality compares content, unlike looseEquals,
                // which tells two separate empty objects apart.
                ASSERT_EQ(made, reference) << name;
                EXPECT_EQ(made.keys(), reference.keys()) << name;
                EXPECT_EQ(made.size(), reference.size()) << name;
                // Copies are taken after each change while the region stands; the last pair is
                // read once more after it has gone.
                copies.emplace_back(made.shallowCopy(2), made.clone());
                EXPECT_EQ(copies.back().first, reference) << name;
                EXPECT_EQ(copies.back().second, reference) << name;
            }
        }
        EXPECT_EQ(made, reference);
        EXPECT_EQ(copies.back().first.keys(), reference.keys());
        // Writes into the spare room of the copy after the region's end. The table it was copied
        // from must not gain the member.
        copies.back().first.set("after", 1);
        EXPECT_FALSE(made.has("after"));
        EXPECT_EQ(copies.back().second, reference);
    }
}

TEST(Value, ArraysOfNumbersThatTakeSharesLaterLetGoOfThem) {
    // Whatever way a text or table gets into an array of numbers, it must be let go with the array: the sanitizer
    // reports it otherwise. And an array keeps its order as it grows past the room it was made with.
    const std::string longText(40, 'x');
    const std::vector<std::pair<const char*, std::function<void(const Value&)>>> ways{
        {"set",
         [&](const Value& list) {
             list.set(1, Value::object({{"name", longText}}));
         }},
        {"set past the end", [&](const Value& list) { list.set(9, longText); }},
        {"push", [&](const Value& list) { list.push(Value::array({longText})); }},
        {"insert", [&](const Value& list) { list.insertAt(0, longText); }},
    };
    const Value kept = Value::object({{"name", longText}});
    for (const auto& [name, way] : ways) {
        // One array is made holding three numbers, the other empty with room for three. The loop
        // below fills the second with 1, 2, 3, so both hold the same before anything else comes
        // in.
        for (const Value& list : {Value::array({1, 2, 3}), Value::arrayWithRoom(3)}) {
            const Value numbers = list;
            while (numbers.size() < 3) numbers.push(numbers.size() + 1);
            way(numbers);
            numbers.push(kept);
            // The shared object must be the last element and the very same one, whichever way the
            // array was changed before.
            EXPECT_TRUE(numbers.elements().back().sameAs(kept)) << name;
        }
    }
    EXPECT_EQ(kept["name"], longText);

    const Value grown = Value::arrayWithRoom(2);
    for (int i = 0; i < 6; ++i) grown.push(i);
    // After the pushes the array is 0 to 5. Inserting gives 0, 1, "in", 2, 3, 4, 5; removeAt(0)
    // closes the gap and leaves 1 in front; erase(0) then empties that position without moving the
    // rest, and it prints as null.
    grown.insertAt(2, "in");
    EXPECT_EQ(grown.removeAt(0), 0);
    grown.erase(0);
    EXPECT_EQ(Json::stringify(grown), R"([null,"in",2,3,4,5])");
    EXPECT_EQ(grown.clone(), grown);
    EXPECT_EQ(grown.shallowCopy(4), grown);
    // A negative room counts as none instead of becoming a huge size.
    EXPECT_EQ(Value::arrayWithRoom(-1).size(), 0);
}

TEST(Value, PlainElementsKeepTheirKindsAndBitsWhenTheArrayWidens) {
    // An array of numbers, flags, null and absent keeps them narrow; every one must survive the array widening, in
    // place or into storage of its own, whatever comes in and wherever. A number with the bits of a NaN that nothing
    // computes, which a narrow array cannot hold, must still come back with those bits.
    const auto bits = [](double number) { return std::bit_cast<std::uint64_t>(number); };
    const double marked = std::bit_cast<double>(std::uint64_t{0xFFFF'0000'0000'0003});
    const std::vector<Value> plain{1.5, Value(), nullptr, true, false, -0.0, kNaN, -kNaN, 1e308, 7};
    const auto expectPlain = [&](const Value& list, int from, const std::string& way) {
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const int at = from + static_cast<int>(i);
            EXPECT_EQ(list[at].kind(), plain[i].kind()) << way << " " << i;
            EXPECT_EQ(list.has(at), !plain[i].isAbsent()) << way << " " << i;
            if (list[at].isNumber()) {
                // Compared as bits because == cannot do it: a NaN differs from itself, and -0.0
                // equals 0.0 although its sign bit is set.
                EXPECT_EQ(bits(list[at].number()), bits(plain[i].number())) << way << " " << i;
            }
            EXPECT_EQ(list[at].truthy(), plain[i].truthy()) << way << " " << i;
        }
    };
    const std::string longText(40, 'x');
    const std::vector<std::pair<std::string, std::function<void(const Value&)>>> ways{
        {"none", [](const Value&) {}},
        {"set", [&](const Value& list) { list.set(0, longText); }},
        {"push",
         [&](const Value& list) {
             list.push(Value::object({{"name", longText}}));
         }},
        {"insert", [&](const Value& list) { list.insertAt(0, longText); }},
        {"marked", [&](const Value& list) { list.push(marked); }},
    };
    for (const auto& [name, way] : ways) {
        // With the filler and the ten plain values there are eleven elements, so room 10 runs out
        // at the last one, while 40 leaves space to widen in place.
        for (int room : {0, 1, 10, 40}) {
            const Value list = Value::arrayWithRoom(room);
            // A filler at position 0, which "set" can overwrite without harming the plain values.
            // They therefore start at 1, or at 2 once "insert" has pushed them along.
            list.push(0);
            for (const Value& element : plain) list.push(element);
            way(list);
            const int from = name == "insert" ? 2 : 1;
            for (const Value& each : {list, list.clone(), list.shallowCopy()}) {
                expectPlain(each, from, concat(name, " in room ", room));
            }
            if (name == "marked") {
                EXPECT_EQ(bits(list[list.size() - 1].number()), bits(marked));
            }
            // The fourth plain value is true and the fifth false, so removing the one must return
            // true and move false into its place.
            EXPECT_EQ(list.removeAt(from + 3), true) << name;
            EXPECT_EQ(list[from + 3], false) << name;
        }
    }
    // The other ways to make one: at once, growing past the end with absent, and erasing.
    std::vector<Value> taken = plain;
    expectPlain(Value::arrayTaking(taken), 0, "taken");
    const Value grown = Value::array({1});
    // Positions 1 to 4 become absent, and erasing position 0 makes it absent too; JSON writes all
    // five as null.
    grown.set(5, 2);
    grown.erase(0);
    EXPECT_EQ(Json::stringify(grown), "[null,null,null,null,null,2]");
    EXPECT_FALSE(grown.has(0));
}

TEST(Value, LargeObjectsKeepOrderAndMembersThroughErasure) {
    const Value heroes = Value::object();
    for (int i = 99; i >= 0; --i) heroes.set(i, i * 2);
    // The loop erases from the object it walks, so members() has to give a list that erasing does
    // not disturb.
    for (const auto& [key, value] : heroes.members()) {
        if (value.integer() % 8 != 0) heroes.erase(key);
    }
    heroes.set("new", 1);
    // Values are twice their key, so those divisible by 8 belong to the keys divisible by 4: 25 of
    // them from 0 to 96, plus "new". They went in from 99 downwards, so "96" stands first;
    // number-like names are not sorted.
    EXPECT_EQ(heroes.size(), 26);
    EXPECT_EQ(heroes.keys().front(), "96");
    EXPECT_EQ(heroes.keys().back(), "new");
    for (int i = 0; i < 100; ++i) EXPECT_EQ(heroes.has(i), i % 4 == 0) << i;
}

// Objects on both sides of the size from which members are indexed, copied with and without room to fill.
TEST(Value, AShallowCopyFillsItsRoomAndFindsEveryMemberWhileTheOriginalStaysAsItWas) {
    for (const int size : {0, 2, 8, 9, 40}) {
        for (const int room : {0, 3, 12}) {
            const Value original = Value::object();
            for (int i = 0; i < size; ++i) original.set(concat("m", i), i);
            const Value copy = original.shallowCopy(room);
            // Adds two members more than the copy has room for, so it is tested both while filling
            // its room and when it must grow.
            for (int i = 0; i < room + 2; ++i) copy.set(concat("added", i), -i);
            if (size > 0) copy.set("m0", 100);
            const std::string where = concat(size, " members, room for ", room);
            ASSERT_EQ(copy.size(), size + room + 2) << where;
            EXPECT_EQ(copy.keys().front(), size > 0 ? "m0" : "added0") << where;
            for (int i = 1; i < size; ++i) EXPECT_EQ(copy[concat("m", i)], i) << where;
            for (int i = 0; i < room + 2; ++i) EXPECT_EQ(copy[concat("added", i)], -i) << where;
            EXPECT_EQ(original.size(), size) << where;
            EXPECT_EQ(original["m0"], size > 0 ? Value(0) : Value()) << where;
            EXPECT_FALSE(original.has("added0")) << where;
        }
    }
}

// A member's name lies within its member up to 15 bytes and apart from it beyond: names on both sides of that, in
// objects searched one by one and indexed ones, read, replaced, copied, erased and let go as any other.
TEST(Value, NamesOfEveryLengthAreFoundCopiedAndErased) {
    using namespace std::string_literals;
    // The s suffix keeps all three bytes of the name with a zero in it; as a plain C string it
    // would end after "a".
    const std::string names[] = {""s, "a\0b"s, std::string(15, 'f'), std::string(16, 's'), std::string(40, 'l')};
    for (const int others : {0, 12}) {
        SCOPED_TRACE(concat(others, " other members"));
        const Value object = Value::object();
        for (int i = 0; i < others; ++i) object.set(concat("o", i), i);
        for (const std::string& name : names) object.set(name, name);
        // Setting each name again must find the member made by the line before. A failed lookup
        // would add a second one, and the size check below would catch it.
        for (const std::string& name : names) object.set(name, Value::array({name}));
        const Value copy = object.shallowCopy(1), deep = object.clone();
        object.erase(names[3]);
        for (const std::string& name : names) {
            EXPECT_EQ(object.has(name), name != names[3]) << name.size();
            EXPECT_EQ(copy[name][0], name) << name.size();
            EXPECT_EQ(deep[name][0], name) << name.size();
        }
        ASSERT_EQ(copy.namedMembers().size(), others + std::size(names));
        for (std::size_t i = 0; i < std::size(names); ++i) {
            EXPECT_EQ(std::string_view(copy.namedMembers()[others + i].first), names[i]);
            EXPECT_EQ(copy.keys()[others + i], names[i]);
        }
        EXPECT_EQ(object.keys().back(), names[4]);
    }
}

TEST(Value, AFarPositionDoesNotGrowAnArray) {
    const Value list = Value::array({1});
    // Filling the gap would take two billion elements. The value is kept apart from the elements
    // instead, so the size stays 1 while the position still reads back.
    list.set(2'000'000'000, "far");
    EXPECT_EQ(list.size(), 1);
    EXPECT_EQ(list[2'000'000'000], "far");
}

TEST(Value, NearPositionsSetOneAfterAnotherGrowAnArrayAsPushingDoes) {
    // Each setting just past the end must take room only when there is none left: doubling it every time asked here
    // for 40 times 2^40 elements' room.
    const Value list = Value::arrayWithRoom(2);
    list.reserve(40);
    for (int i = 0; i < 40; ++i) list.set(i, i);
    EXPECT_EQ(list.size(), 40);
    EXPECT_EQ(list[39], 39);
}

TEST(Value, TruthAndLooseEquality) {
    for (const Value& no : {Value(), Value(nullptr), Value(false), Value(0), Value(kNaN), Value("")}) EXPECT_FALSE(no);
    // A date is true even at 0 and an empty array is true as well, though the plain number 0 and
    // the empty text are false.
    for (const Value& yes : {Value("0"), Value(-1), Value::array(), Value::date(0)}) EXPECT_TRUE(yes);

    // Two texts compare as text, so "1" and "1.0" differ, while true and "1" meet as the number 1.
    // An array is compared with a text through its joined elements, and null equals absent but not
    // 0.
    const struct {
        Value a, b;
        bool equal;
    } cases[] = {{1, "1", true},
                 {true, "1", true},
                 {0, "", true},
                 {Value(), nullptr, true},
                 {nullptr, 0, false},
                 {"1", "1.0", false},
                 {kNaN, kNaN, false},
                 {Value::array({1, 2}), "1,2", true},
                 {Value::object(), Value::object(), false}};
    for (const auto& [a, b, equal] : cases) {
        EXPECT_EQ(a.looseEquals(b), equal) << a << " and " << b;
        EXPECT_EQ(b.looseEquals(a), equal) << b << " and " << a;
    }
}

TEST(Value, AFigureReadWithAFallbackFallsBackForWhatHoldsNoNumber) {
    const struct {
        Value value;
        double number;  // NaN: the fallback
    } cases[] = {{Value(), kNaN},
                 {nullptr, kNaN},
                 {Value::object({{"lv", 5}}), kNaN},
                 {Value::array({5}), kNaN},
                 {Value::array(), kNaN},
                 {Value::bytes("5"), kNaN},
                 {kNaN, kNaN},
                 {"", kNaN},
                 {"  ", kNaN},
                 {"<b>&x", kNaN},
                 {"5 coins", kNaN},
                 {" 12 ", 12},
                 {"-2.5", -2.5},
                 {"0x1F", 31},
                 {"0", 0},
                 {0, 0},
                 {4e9, 4e9},
                 {true, 1},
                 {false, 0},
                 {Value::date(1500), 1500}};
    for (const auto& [value, number] : cases) {
        if (std::isnan(number)) {
            EXPECT_EQ(value.numberOr(-7), -7) << value;
            EXPECT_EQ(value.integerOr(-7), -7) << value;
        } else {
            EXPECT_EQ(value.numberOr(-7), number) << value;
            // Whole figures are cut and wrapped, not clamped: -2.5 gives -2, and 4e9 gives
            // 4000000000 - 4294967296 = -294967296.
            EXPECT_EQ(value.integerOr(-7), cutToInt(number)) << value;
        }
    }
}
