/*
 * Exercises event dispatch and the lifetimes that bound it. Listeners are registered under an
 * event name together with an owner, and drop out when they are taken off or when that owner is
 * disposed or reset. The later tests check the lifetime rules apart from events: counted objects
 * that wait for the pending release, and watchers that tell whether their owner still lives.
 */
#include "core/events.h"

#include <gmock/gmock.h>

#include "core/log.h"

namespace {

struct Counter : RefCounted {
    void count() { ++calls; }
    void countTen(const Event&) { calls += 10; }
    int calls = 0;
};

}  // namespace

TEST(Events, ARepeatedRegistrationIsIgnoredAndAllEndWithTheOwner) {
    const auto bus = make<EventDispatcher>();
    const auto counter = make<Counter>();
    for (int i = 1; i <= 3; ++i) {
        bus->on("tick", counter, &Counter::count);
        bus->on("tick", counter, &Counter::countTen);
        bus->on("tick", counter, ListenerKey{"hundred"}, [&] { counter->calls += 100; });
        // The same expression, but each time with another capture.
        bus->on("tick", counter, [&counter, i] { counter->calls += 1000 * i; });
    }
    bus->dispatch("tick");
    // The method and keyed listeners count once despite three registrations, while the three
    // captures all stay: 1 + 10 + 100 + (1000 + 2000 + 3000) = 6111.
    EXPECT_EQ(counter->calls, 6111);

    bus->off("tick", counter, &Counter::countTen);
    bus->off("tick", counter, ListenerKey{"hundred"});
    bus->dispatch("tick");
    // Only `count` and the three captures are left, so this round adds 1 + 6000.
    EXPECT_EQ(counter->calls, 12112);

    counter->dispose();
    bus->dispatch("tick");
    EXPECT_EQ(counter->calls, 12112);
    EXPECT_FALSE(bus->hasListener("tick"));
}

TEST(Events, ListenersMayChangeTheListAndThrow) {
    const auto bus = make<EventDispatcher>();
    Scope first, second;
    std::string calls;
    // The first round gives "ac": resetting `second` silences "b" before its turn, "d" is added
    // too late to run, and the throw is logged without stopping "c". The second round gives "cd",
    // as the once-listener is spent.
    bus->once("go", &first, [&] {
        calls += "a";
        second.reset();
        bus->on("go", &second, [&] { calls += "d"; });
        throw std::runtime_error("broken");
    });
    bus->on("go", &second, [&] { calls += "b"; });
    bus->on("go", &first, [&] { calls += "c"; });
    bus->dispatch("go");
    bus->dispatch("go");
    EXPECT_EQ(calls, "accd");
    EXPECT_THAT(Log::takeFaults(), testing::ElementsAre("go: broken"));
}

TEST(Events, TypedEventsCarryTheirContent) {
    constexpr EventName<EventWith<std::vector<int>>> kPicked{"picked"};
    const auto bus = make<EventDispatcher>();
    std::vector<int> seen;
    bus->on(kPicked, Owner::forever(), [&](const auto& event) { seen = event.content; });
    bus->dispatch(kPicked, std::vector{4, 2});
    EXPECT_THAT(seen, testing::ElementsAre(4, 2));
}

TEST(Lifetimes, MemoryGoesOnlyAtTheEndOfTheFrame) {
    const int before = RefCounted::liveCount();
    auto dropped = make<Counter>();
    auto rescued = make<Counter>();
    const Weak<Counter> link = weak(dropped);
    const std::function<void()> callback = whileAlive(dropped, [] { FAIL(); });
    // A plain pointer holds no count; it stays valid here only because nothing is freed before
    // `releasePending`.
    Counter* stillUsable = rescued;
    dropped = rescued = nullptr;
    EXPECT_EQ(RefCounted::liveCount(), before + 2);

    // Taking a reference again before the release saves this object, so only `dropped` is freed.
    rescued = stillUsable;
    RefCounted::releasePending();
    EXPECT_EQ(RefCounted::liveCount(), before + 1);
    EXPECT_FALSE(link);
    EXPECT_FALSE(rescued->isDisposed());
    // Must do nothing, as its owner is gone; running the body would fail the test.
    callback();
}

TEST(Lifetimes, CopiesWatchTheSameOwnerAndOutliveIt) {
    auto owner = std::make_unique<Scope>();
    const Lifetime first = owner->lifetime();
    Lifetime copied = first;
    const Lifetime moved = std::move(copied);
    Lifetime assigned;
    EXPECT_FALSE(assigned.alive());
    assigned = moved;
    EXPECT_TRUE(first == assigned && first == owner->lifetime());
    EXPECT_TRUE(assigned.alive());

    // A scope used again is watched afresh; what watched it before stays ended.
    owner->reset();
    EXPECT_FALSE(first.alive() || moved.alive() || assigned.alive());
    const Lifetime again = owner->lifetime();
    EXPECT_TRUE(again.alive());
    EXPECT_FALSE(again == first);

    assigned = again;
    owner.reset();
    EXPECT_FALSE(again.alive() || assigned.alive());
    // Watchers of the same ended life still compare equal after the scope itself is destroyed.
    EXPECT_TRUE(first == moved);
}
