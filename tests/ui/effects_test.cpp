/*
 * Exercises effects from their table entry to the moment they vanish: attributes are read,
 * completed with points and angles, then turned into sprites, bullets, particles or floating
 * texts. The fixture itself serves as the battle view, so effects placed in it follow a clock
 * moved by hand, while those on the plain screen follow the time that runFor advances. Plain
 * textures of known size and colour let bounds, lifetimes and pixels be worked out by hand.
 */
#include <gmock/gmock.h>

#include "core/json.h"
#include "game/global/config_tables.h"
#include "game/global/stage_metrics.h"
#include "game/ports/battle_stage.h"
#include "game/ui/base_layer.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/effects/effect_sprites.h"
#include "platform/assets/asset_store.h"
#include "platform/scene_fixture.h"

using namespace DisplayTools;

namespace {

/// A battle view with a clock that only the test advances.
class Effects : public SceneTest, public BattleStage {
protected:
    Effects() {
        Port<BattleStage>::connect(this, stage);
        // Three numbered frames make "puff" an animation, while "dot" has a single one. Being 20
        // by 10 and white, they show scaling and tinting directly in the results.
        for (const char* name : {"puff0000", "puff0001", "puff0002", "dot0000"}) {
            AssetStore::shared().addTexture(name, plainTexture(20, 10, 0xFFFFFF));
        }
    }

    AnimationClock* clock() override { return battleClock; }
    // Decides whose time an effect follows: whatever sits inside battle counts as part of the
    // view, and its sibling screen does not.
    bool shows(const DisplayObject* object) const override { return battle->contains(object); }
    bool isFastest() const override { return fastest; }
    bool isReady() const override { return true; }

    Effect onScreen(std::string_view json) const { return Effect(Json::parse(json)).in(screen); }
    static void loadParticles() { ASSERT_TRUE(AssetStore::shared().load("assets/textures/1x")); }

    Container* screen = stage->add<Container>();
    BaseLayer* battle = stage->add<BaseLayer>();
    Ref<AnimationClock> battleClock = make<AnimationClock>();
    bool fastest = false;
};

TEST_F(Effects, PointsComeFromTheHeroesUnlessGivenAndCopiesLeaveTheTableAlone) {
    GlobalData::$mConfig_effect = Json::parse(R"({"HIT": {"id": "puff", "x1": 0, "y1": 0}})");
    Effect hit = getAttrs("HIT");
    hit.a1 = {{100, 500}};
    hit.a2 = {{100, 300}};
    Effect reversed = hit;
    Effect placed = hit;
    // The zero points in the table count as not given, so the heroes' points step in. From (100,
    // 500) to (100, 300) is straight up, which is 3π/2 with y growing downwards; reversed, it is
    // π/2.
    EXPECT_DOUBLE_EQ(formatAttrs(hit).number("rota"), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(formatAttrs(reversed.with("re", true)).number("rota"), kPi / 2);
    EXPECT_EQ(formatAttrs(placed.with("x", 7).with("r", -1)).start(), (Point{7, 0}));
    EXPECT_FALSE(placed["rota"]);
    // The table is shared, so completing one effect must not write its points back into the entry.
    EXPECT_EQ(getAttrs("HIT").start(), Point{});
    EXPECT_FALSE(addEffectOne(getAttrs("UNKNOWN").at({1, 1}).in(screen)));
    // The table is global to the process and would otherwise carry over into later tests.
    GlobalData::$mConfig_effect = {};
}

TEST_F(Effects, EachKindEndsByItselfUnlessItLoopsOrCannotBeBuilt) {
    // Three frames in 0.2 s mean 15 a second. Half that rate is 7.5, and the expected 3 / 7 s
    // shows it cut down to 7. A looping effect ends by its "t" instead.
    const std::pair<const char*, double> lifetimes[] = {
        {R"({"id": "puff"})", 0.2},
        {R"({"id": "puff", "rate": 0.5})", 3 / 7.0},
        {R"({"id": "puff", "loop": 1, "t": 1})", 1},
        {R"({"id": "dot", "t": 0.5})", 0.5},
        {R"({"id": "dot", "img": 1, "t": 0.5})", 0.5},
        {R"({"id": "e024"})", 0.4},
        {R"({"id": "e024", "rate": 2})", 0.2},
        {R"({"id": "e024", "loop": 1, "t": 1})", 1},
    };
    for (const auto& [json, seconds] : lifetimes) {
        // The weak reference does not keep the object alive, so it turns empty once the effect has
        // ended. Each lifetime is checked from 0.04 s before its end to 0.04 s after.
        const Weak<DisplayObject> object = addEffectOne(onScreen(json));
        runFor(seconds - 0.04);
        EXPECT_TRUE(object) << json;
        runFor(0.08);
        EXPECT_FALSE(object) << json;
    }
    for (const char* json : {R"({"id": "none"})", R"({"id": "e999"})", R"({"id": "dot", "xml": "none"})", "{}"}) {
        EXPECT_FALSE(addEffectOne(onScreen(json))) << json;
    }
}

TEST_F(Effects, InTheBattleViewTheyFollowItsClockAndItsTopSpeed) {
    const Effect volley = Effect::named("puff").from({50, 50}).with("n", 3).with("nt", 0.05).with("o", 10).in(battle);
    addEffects(volley);
    // Stage time alone must not release the other two puffs. They are due 0.05 s apart on the
    // battle clock, so an advance of 0.1 brings both.
    runFor(1);
    EXPECT_EQ(battle->numChildren(), 1);
    battleClock->advance(0.1);
    EXPECT_EQ(battle->numChildren(), 3);
    for (DisplayObject* puff : battle->children()) EXPECT_TRUE((Rect{40, 40, 20, 20}.contains(puff->position())));
    battleClock->advance(0.2);

    // At top speed effects are skipped altogether, and a bullet reports a flight of 0 so that
    // nothing waits for it. The empty count also proves that the first volley is gone.
    fastest = true;
    addEffects(volley);
    EXPECT_EQ(addBullet(onScreen(R"({"x1": 1, "y1": 1, "x2": 90, "y2": 1, "b": {"id": "puff"}})")), 0);
    EXPECT_EQ(battle->numChildren() + screen->numChildren(), 0);
}

TEST_F(Effects, TheLookIsAppliedInOrder) {
    // Something must already be on the screen for index 0 to show that the effect was placed
    // beneath it.
    screen->add<Quad>(1, 1);
    DisplayObject* object = addEffectOne(onScreen(
        R"({"id": "dot", "x": 60, "x1": 5, "y1": 30, "px": 0, "sc": 2, "scx": 3, "rota": -2147483648, "i": 5,
            "cmf": {"b": -0.5}})"));
    // The 20 by 10 picture becomes 60 by 20, because "scx" replaces "sc" across only. It is
    // anchored by its left edge at x = 60, not at 5, and reaches back to 0, so it has been turned
    // round.
    EXPECT_EQ(object->bounds(), (Rect{0, 20, 60, 20}));
    EXPECT_EQ(screen->indexOf(object), 0);
    EXPECT_THAT(shownAt(30, 30), LooksLike(0x808080));
}

TEST_F(Effects, AFlightTakesItsTimeAndLeavesNothingBehind) {
    const Effect way = onScreen(R"({"x1": 100, "y1": 100, "x2": 100, "y2": 900})");
    // Works on a fresh copy each time, so no key set for one flight leaks into the next.
    const auto with = [&](const char* key, const char* json) { return Effect(way).with(key, Json::parse(json)); };
    // The way is 800 long, so at 8000 a second it takes 0.1 s; "check" raises that to 0.25 s,
    // which a way of no length also gets. Without "sp" the flight below takes 1 s, so it covers
    // 800 a second.
    EXPECT_EQ(addBullet(with("sp", "8000").with("check", true)), 0.25);
    EXPECT_EQ(addBullet(with("sp", "8000")), 0.1);
    EXPECT_EQ(addBullet(with("y2", "100")), 0.25);

    EXPECT_EQ(addBullet(with("b", R"({"id": "puff"})")), 1);
    runFor(0.5);
    EXPECT_NEAR(screen->childAt(0)->y(), 500, 1e-6);
    EXPECT_DOUBLE_EQ(screen->childAt(0)->rotation(), kPi / 2);
    runFor(0.5);

    addBullet(with("p", R"({"id": "puff", "w": 1})"));
    EXPECT_EQ(screen->childAt(0)->position(), (Point{100, 900}));
    EXPECT_EQ(screen->childAt(0)->scaleX(), 4);
    runFor(0.3);

    addBullet(with("p", R"({"id": "puff", "w": 3})"));
    runFor(1);
    EXPECT_NEAR(screen->childAt(0)->bounds().bottom(), 900, 1e-6);
    runFor(0.5);

    addBullet(with("p", R"({"id": "puff", "w": 2})"));
    runFor(1);
    // Ten puffs split the way into eleven equal steps. One of the last two to fade stands a single
    // step from the start, at 100 + 800 / 11, about 172.7.
    EXPECT_EQ(screen->numChildren(), 10);
    runFor(0.95);
    ASSERT_EQ(screen->numChildren(), 2);
    EXPECT_NEAR(screen->childAt(1)->y(), 100 + 800 / 11.0, 1e-6);
    runFor(0.3);
    EXPECT_EQ(screen->numChildren(), 0);
}

TEST_F(Effects, ParticlesTakeTheirOverridesAndFadeAwayUnlessPutBack) {
    loadParticles();
    const Ref<DisplayObject> built = addEffectOne(onScreen(
        R"({"id": "p10", "xml": "px05", "sc": 3, "rate": 2, "ec": 16744448,
            "ep": {"life": 1, "s": 10, "sv": 0, "s1": 4, "gy": 5, "bfs": 7, "bfd": 13}})"));
    auto& sparks = dynamic_cast<ParticleSprite&>(*built);
    const ParticleConfig& config = sparks.config();
    // Scale and rate are worked into the configuration and the sprite keeps a scale of 1: lifespan
    // 1 / 2 = 0.5, speed 10 × 3 × 2 = 60, start size 4 × 3 = 12, gravity 5 × 3 × 2 = 30.
    EXPECT_THAT((std::array{config.lifespan.value, config.speed.value, config.speed.variance, config.startSize.value,
                            config.gravity.y, sparks.scaleX(), config.endColor.r, config.endColor.a}),
                testing::ElementsAre(0.5, 60, 0, 12, 30, 1, 1, 0));
    EXPECT_EQ((Blend{config.blendSource, config.blendDestination}), Blend::normal());

    // Leaving the stage for a while must not end the emitter; the Ref above keeps it alive
    // meanwhile.
    sparks.removeFromParent();
    runFor(0.2);
    screen->addChild(&sparks);
    runFor(1);
    EXPECT_GT(sparks.numParticles(), 0);
    // Clearing lets the living sparks fade first. They last up to 0.5 s, so the sprite is still on
    // stage then and disposed of shortly after.
    clearObject(&sparks);
    runFor(0.5);
    EXPECT_TRUE(sparks.isOnStage());
    runFor(0.15);
    EXPECT_TRUE(sparks.isDisposed());
}

TEST_F(Effects, AnAfterImageCoversItsOriginalExactly) {
    // Offset, pivot, scale and rotation are all uneven, so leaving any of them out of the copy
    // would shift its bounds. Here they work out to x 36 to 56 and y 16 to 56.
    Container* token = screen->add(make<Container>(), {50, 50});
    token->add(make<Quad>(20, 10), {-15, 0});
    token->setPivot(2, 3);
    token->setScale(2);
    token->setRotation(kPi / 2);
    Effect effect = onScreen(R"({"id": "mirror", "c": 65280})");
    effect.a1 = {token->position(), token};
    addEffects(effect);

    const Rect copy = screen->childAt(1)->bounds();
    EXPECT_NEAR(copy.x, token->bounds().x, 1e-9);
    EXPECT_NEAR(copy.bottom(), token->bounds().bottom(), 1e-9);
    // With the original gone, the green at (46, 30) can come only from the copy.
    token->dispose();
    EXPECT_EQ(shownAt(46, 30), 0x00FF00u);
}

TEST_F(Effects, AFloatingTextStaysInViewAndLongerTheLongerItIs) {
    GlobalData::setStageSize(640, 960);
    battle->popText("12345", {0, 300}, {.time = 2, .downward = true});
    const Weak<DisplayObject> text = battle->childAt(0);
    EXPECT_GT(text->x(), 0);
    // After 2.8 s the text is still there although its time was given as 2: its length has
    // stretched its stay, which ends with the next step.
    for (int i = 0; i < 28; ++i) battleClock->advance(0.1);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->y(), 375);
    battleClock->advance(0.1);
    EXPECT_FALSE(text);
}

TEST_F(Effects, FloatingTextsAtOnePointShareItAndStartAboveTheLowerEdge) {
    GlobalData::setStageSize(640, 960);
    for (int i = 0; i < 3; ++i) battle->popText("12345", {300, 950}, {.time = 2, .downward = true});
    ASSERT_EQ(battle->numChildren(), 3);
    // The requested y of 950 is raised to 930, which leaves 30 above the lower edge, and all three
    // keep the same spot instead of being spread out. A second later they have sunk to 960, the
    // edge itself.
    for (const auto& text : battle->children()) EXPECT_EQ(text->position(), (Point{300, 930}));
    battleClock->advance(1);
    for (const auto& text : battle->children()) EXPECT_EQ(text->y(), 960);
}

}  // namespace
