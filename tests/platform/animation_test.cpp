/*
 * Checks that motion follows simulated time: easing curves, tweens, clocks, timers, frame clips,
 * particles and bones. The scene tests let a known span pass, then compare positions, pixels or
 * callback counts with values worked out by hand. Spans add up within a test, so changing one
 * shifts what the later expectations mean.
 */
#include "platform/animation/armature.h"
#include "platform/animation/particle_system.h"
#include "platform/scene/frame_clip.h"
#include "platform/scene/timer.h"
#include "platform/scene_fixture.h"

namespace {

using Animations = SceneTest;

TEST(Easing, CurvesPassThroughKnownPoints) {
    const std::tuple<const char*, double, double> cases[] = {
        {"linear", 0.25, 0.25},           {"easeIn", 0.5, 0.125},           {"easeOut", 0.5, 0.875},
        {"easeInOut", 0.75, 0.9375},      {"easeInBack", 0.5, -0.0877},     {"easeOutBack", 0.5, 1.0877},
        {"easeInOutBack", 0.25, -0.0438}, {"easeOutElastic", 0.15, 1.3536}, {"easeInElastic", 1, 1},
    };
    for (const auto& [name, progress, expected] : cases) {
        EXPECT_NEAR(eased(easeNamed(name), progress), expected, 1e-4) << name;
    }
}

TEST_F(Animations, ATweenStartsFromWhereItsDelayLeavesTheTargetAndRunsBackAndForth) {
    Quad* quad = stage->add<Quad>(1, 1);
    std::string calls;
    tween(quad, 1)
        .xTo(30)
        .delay(0.5)
        .repeat(2)
        .reverse()
        .onStart(quad, [&] { calls += 's'; })
        .onRepeat(quad, [&] { calls += 'r'; })
        .onComplete(quad, [&] { calls += 'c'; })
        .thenDispose();
    runFor(0.25);
    // The move falls inside the 0.5 s delay, so the tween starts from 10. At 1 s it is half done,
    // at 20; at 1.75 s the second of its two runs is a quarter back, at 30 − 5 = 25.
    quad->setX(10);
    runFor(0.75);
    EXPECT_NEAR(quad->x(), 20, 1e-6);
    runFor(0.75);
    EXPECT_NEAR(quad->x(), 25, 1e-6);
    // Keeps the object alive past thenDispose, so that it can still be read.
    const Ref<Quad> held = quad;
    runFor(0.75);
    EXPECT_EQ(quad->x(), 10);
    EXPECT_EQ(calls, "src");
    EXPECT_TRUE(quad->isDisposed());
}

TEST_F(Animations, CallbacksMayAddRemoveAndPurgeWhileTheClockAdvances) {
    const auto clock = make<AnimationClock>();
    Scope removed;
    Quad* doomed = stage->add<Quad>(1, 1);
    std::string calls;
    clock->after(stage, 1, [&] {
        // All three entries fall due in this advance; removing one's owner and disposing the
        // other's target must silence both at once.
        clock->removeAllOf(&removed);
        doomed->dispose();
        // A delay of 0 waits for the next advance, where this callback's purge also drops the
        // entry added after it.
        clock->after(stage, 0, [&] {
            calls += "added ";
            clock->purge();
        });
        clock->after(stage, 0, [&] { calls += "purged "; });
    });
    clock->after(&removed, 1, [&] { calls += "removed "; });
    clock->tween(doomed, 1).onComplete(stage, [&] { calls += "disposed "; });
    clock->advance(1);
    EXPECT_EQ(calls, "");
    clock->advance(1);
    clock->advance(1);
    EXPECT_EQ(calls, "added ");
}

TEST_F(Animations, AClockOnAClockCanBePausedAndSpedUp) {
    const auto battle = make<AnimationClock>();
    AnimationClock::main().add(battle);
    int calls = 0;
    // Ten times the speed turns 1 s into 10 s on this clock, or 100 intervals; the paused second
    // adds none.
    battle->every(stage, 0.1, [&] { ++calls; });
    battle->setTimeScale(10);
    runFor(1);
    battle->setPaused(true);
    runFor(1);
    EXPECT_EQ(calls, 100);
}

TEST_F(Animations, ATimerKeepsTimeRestartsAndOutlastsAPurge) {
    int ticks = 0;
    Timer timer(
        stage, 1, [&] { ++ticks; }, 2);
    timer.start();
    runFor(0.5);
    // Starting a running timer does not reset it: the tick still comes 1 s after the first start.
    timer.start();
    AnimationClock::main().purge();
    runFor(0.5);
    EXPECT_EQ(ticks, 1);
    runFor(0.5);
    // Drops the half interval already waited and grants both ticks again, hence 1 + 2 = 3 at the
    // end.
    timer.restart();
    runFor(0.9);
    EXPECT_EQ(ticks, 1);
    runFor(5);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.running());
}

TEST_F(Animations, AClipLoopsOrStopsOnItsLastFrame) {
    auto* clip =
        stage->add<FrameClip>(std::vector{plainTexture(4, 4, 1), plainTexture(4, 4, 2), plainTexture(4, 4, 3)}, 10);
    int runs = 0;
    clip->on(Events::kComplete, clip, [&] { ++runs; });
    // Four steps over three frames wrap once, which counts as a run, and land on the second frame.
    runFor(0.4);
    EXPECT_EQ(shownAt(1, 1), 2u);
    clip->setLoops(false);
    runFor(1);
    EXPECT_EQ(shownAt(1, 1), 3u);
    EXPECT_EQ(runs, 2);
}

TEST_F(Animations, ParticlesFlyAsConfiguredAndDieOut) {
    const auto config = ParticleConfig::fromXml(XmlNode::parse(R"(
        <particles type="gravity" maxParticles="40" blendSource="sourceAlpha" blendDestination="one">
          <lifespan value="1"/><speed value="40"/><emitAngle value="90"/><startSize value="6"/><endSize value="6"/>
          <maxRadius value="30"/><minRadius value="30"/><rotatePerSecond value="90"/>
          <startColor r="1" a="1"/><endColor r="1" a="1"/>
        </particles>)"));
    auto* sparks = stage->add(make<ParticleSystem>(config, plainTexture(2, 2, 0xFFFFFF)), {50, 50});
    bool complete = false;
    sparks->on(Events::kComplete, sparks, [&] { complete = true; });
    sparks->start();
    runFor(2);
    EXPECT_NEAR(sparks->numParticles(), 40, 1);
    // A life of 1 s at speed 40 ends at y = 90, and half the size of 6 reaches 93.
    EXPECT_EQ(shownAt(50, 85), 0xFF0000u);
    EXPECT_EQ(shownAt(50, 96), 0u);

    sparks->config().type = ParticleConfig::Type::radial;
    // Outlasts the particles of the old type. The new ones make a quarter turn at radius 30, and
    // halfway both offsets are 30 × 0.707 ≈ 21, hence (29, 71).
    runFor(2);
    EXPECT_EQ(shownAt(29, 71), 0xFF0000u);
    EXPECT_EQ(shownAt(71, 71), 0u);

    sparks->stop();
    runFor(0.5);
    EXPECT_FALSE(complete);
    runFor(0.6);
    EXPECT_TRUE(complete);
}

TEST_F(Animations, BonesFollowTheirParentsBetweenKeys) {
    const XmlNode xml = XmlNode::parse(R"(
        <armature>
          <bone name="arm" x="50" y="50"/>
          <bone name="hand" parent="arm" image="dot" pivotX="3" pivotY="3" x="30" color="00FF00"/>
          <animation name="wave" duration="1">
            <track bone="arm"><key time="0"/><key time="1" rotation="180" alpha="0"/></track>
          </animation>
        </armature>)");
    const auto skeleton = Skeleton::fromXml(xml, [](const std::string&) { return plainTexture(6, 6, 0xFFFFFF); });
    auto* armature = stage->add<Armature>(std::make_shared<Skeleton>(skeleton));
    int completions = 0;
    armature->on(Events::kComplete, armature, [&] { ++completions; });
    EXPECT_EQ(armature->bounds(), (Rect{77, 47, 6, 6}));

    EXPECT_FALSE(armature->play("dance"));
    armature->setTimeScale(2);
    armature->play();
    // At double speed this is the middle of the animation: the arm has turned 90°, carrying the
    // hand from its right to below it, and its alpha of 0.5 halves the hand's green.
    runFor(0.25);
    EXPECT_THAT(shownAt(50, 80), LooksLike(0x008000));
    runFor(1);
    EXPECT_EQ(completions, 1);
}

}  // namespace
