/*
 * Checks the two halves a reply handler can be split into. A record half keeps its own copies of
 * what it needs and runs regardless of any screen. A drawing half is tied to an owner, and is
 * skipped, or replaced by its fallback, once that owner is off stage or gone.
 */
#include "core/halves.h"

#include <gmock/gmock.h>

#include <memory>

#include "core/strings.h"

namespace {

/// Stands for a screen: something that is on stage or not, and may be disposed.
struct Shown : Owner {
    bool isOnStage() const { return onStage; }
    void show(const Value& reply) { shown.push_back(reply.text()); }
    void showKept(const Value& reply, int kept) { shown.push_back(concat(reply.text(), kept)); }
    bool onStage = true;
    std::vector<std::string> shown;
};

TEST(Halves, ARecordHalfRunsWithCopiesOfWhatItKeeps) {
    const auto into = std::make_shared<std::vector<std::string>>();
    std::string key = "hero 7";
    const Detached<const Value&> record = Detached<const Value&>::keeping(
        [](const Value& reply, const std::shared_ptr<std::vector<std::string>>& log, const std::string& kept) {
            // `kept` is the copy made when the half was built, so the later change to `key` does
            // not show here.
            log->push_back(concat(reply.text(), " for ", kept));
        },
        into, key);
    key = "changed since";
    record(Value("gold"));
    EXPECT_THAT(*into, testing::ElementsAre("gold for hero 7"));
    EXPECT_FALSE(Detached<const Value&>());
}

TEST(Halves, ADrawingHalfRunsOnlyWhileItsOwnerIsAliveAndOnStage) {
    // The counter is shared by the whole process, so only its growth is compared.
    const int skippedAtStart = Halves::skippedDrawings;
    Shown screen;
    const OnStage<const Value&> draw = drawOn(&screen, &Shown::show);
    // The kept 5 is passed after the reply, which turns "b" into "b5".
    const OnStage<const Value&> drawKept = drawOn(&screen, &Shown::showKept, 5);
    draw(Value("a"));
    drawKept(Value("b"));
    screen.onStage = false;
    draw(Value("off stage"));
    screen.onStage = true;
    screen.dispose();
    draw(Value("disposed"));
    EXPECT_THAT(screen.shown, testing::ElementsAre("a", "b5"));
    // One skip for being off stage and one for being disposed.
    EXPECT_EQ(Halves::skippedDrawings - skippedAtStart, 2);
}

TEST(Halves, AFallbackRunsInsteadOfAnAbsentDrawing) {
    // Being static, the list can be named by the lambdas without a capture; it is cleared because
    // it would survive a repeated run of the test.
    static std::vector<std::string> fallbacks;
    fallbacks.clear();
    Shown screen;
    const OnStage<const Value&> draw =
        drawOn(&screen, &Shown::show).orElse([](const Value& reply) { fallbacks.push_back(reply.text()); });
    draw(Value("shown"));
    screen.onStage = false;
    draw(Value("below"));
    EXPECT_THAT(screen.shown, testing::ElementsAre("shown"));
    EXPECT_THAT(fallbacks, testing::ElementsAre("below"));

    // An owner that is no display object counts as on stage while it lives.
    auto owner = std::make_unique<Owner>();
    const OnStage<> ping = drawOn(owner.get(), [](Owner&) { fallbacks.push_back("alive"); });
    ping();
    owner.reset();
    // With the owner destroyed and no fallback given, this call adds nothing.
    ping();
    EXPECT_THAT(fallbacks, testing::ElementsAre("below", "alive"));
}

}  // namespace
