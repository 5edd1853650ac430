/*
 * Plays single effects to their end and checks what they leave behind: particles, animated badges
 * and floating texts. The manager copies a template, places and runs the copy, and calls back when
 * it is over, after which the copy is hidden or destroyed according to the flag it was given.
 * Several tests compare the copy with its template, since a copy that shared the template's
 * emitter, colour or text renderer would spoil later effects. Others leave out a template or a
 * clip and expect a log line instead of an effect that never ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/fx/text_renderer.h"
#include "fx_test_fixture.h"

namespace {

using fxtest::FxTest;
using slowshot::FxAnimation;
using slowshot::FxParticle;

TEST_F(FxTest, AParticleEffectWithoutAnEmitterSetTakesTheFirstAmongItsChildren) {
    auto& root = engine::GameObject::Create("Effect");
    // An inactive template cannot play by itself. Its copies start out inactive too, so Run has to
    // switch the copy on.
    root.SetActive(false);
    auto& fx = root.AddComponent<FxParticle>(9);
    engine::GameObject::Create("Empty", &root.transform());
    auto& holder = engine::GameObject::Create("Holder", &root.transform());
    auto& emitter = engine::GameObject::Create("Sparks", &holder.transform())
                        .AddComponent<engine::ParticleEmitter>(fxtest::QuarterSecondBurst(9).emitter);
    // The emitter sits two levels down and behind an empty sibling, so looking at direct children
    // alone would not find it.
    EXPECT_EQ(fx.Emitter(), &emitter);

    // A copy plays its own emitter, not the template's.
    auto& copy = engine::GameObject::Instantiate(root);
    auto* copied = copy.GetComponent<FxParticle>();
    ASSERT_NE(copied->Emitter(), nullptr);
    EXPECT_NE(copied->Emitter(), &emitter);
    EXPECT_TRUE(copied->Emitter()->transform().IsChildOf(&copy.transform()));

    int done = 0;
    copied->Run({2, 3, 0}, true, [&] { ++done; });
    EXPECT_EQ(copy.transform().position(), (engine::Vec3{2, 3, 0}));
    EXPECT_TRUE(copy.activeSelf());
    // The quarter-second burst is still going at 0.2 s and over by 0.3 s, which pins the callback
    // to its end.
    StepFor(0.2);
    EXPECT_EQ(done, 0);
    StepFor(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_FALSE(emitter.isPlaying()) << "the template never played";
}

TEST_F(FxTest, DirectedEffectsFaceTheirDirectionAndGroundHitsTakeAColour) {
    auto& m = MakeManager();
    FxParticle* blood = m.CreateBlood({}, {1, 0}, true);
    // An effect faces its direction with its up axis, so {1, 0} turns up to +x, and {0, -1} below
    // turns it upside down.
    EXPECT_NEAR(blood->transform().up().x, 1.0f, 1e-5f);
    EXPECT_NEAR(blood->transform().up().y, 0.0f, 1e-5f);
    FxParticle* ground = m.CreateFxGround({}, {0, -1}, true);
    EXPECT_NEAR(ground->transform().up().y, -1.0f, 1e-5f);
    const engine::Color yellow{255, 235, 0, 255};
    ground->SetColor(yellow);
    EXPECT_EQ(ground->Emitter()->def().startColor, yellow);
    // SetColor writes into the copy's own emitter settings. If those were shared with the
    // template, every later ground hit would come out yellow.
    EXPECT_NE(m.fxGround->Emitter()->def().startColor, yellow) << "the template keeps its colour";
}

TEST_F(FxTest, BadgesEndByTheirClipOrByTheirAnimatorsEvent) {
    struct Case {
        const char* name;
        FxAnimation::EType type;
        bool withCompleteEvent;
        double endsBy;
    };
    const Case cases[] = {
        {"a clip player ends with its clip", FxAnimation::EType::Animation, false, 0.52},
        {"an animator ends on its event", FxAnimation::EType::Animator, true, 0.52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        slowshot::FxAnimationDef def;
        def.id = 3;
        def.type = c.type;
        def.clips = {fxtest::ShowClip(0.5f)};
        // Without events the clip player can only end through the clip's length of 0.5 s. The
        // animator case keeps its events, because its end comes from one of them.
        if (!c.withCompleteEvent) def.clips[0].events.clear();
        FxAnimation& tmpl = slowshot::BuildFxAnimation("Badge", def, nullptr);
        auto& m = MakeManager();
        int done = 0;
        FxAnimation* badge = m.CreateFxAnimation(&tmpl, {1, 1, 0}, true, [&] { ++done; });
        ASSERT_NE(badge, nullptr);
        StepFor(0.45);
        EXPECT_EQ(done, 0);
        StepTo(c.endsBy);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(badge->gameObject().activeSelf());
        // The callback is dropped once it has run, so a badge that is used again cannot call an
        // earlier caller.
        EXPECT_EQ(badge->done, nullptr);
    }
}

TEST_F(FxTest, AnAnimatorWithoutItsShowStateEndsAtOnceRatherThanNever) {
    slowshot::FxAnimationDef def;
    def.id = 4;
    def.type = FxAnimation::EType::Animator;
    // No clips are given, so the animator has no "Show" state and no event could ever report its
    // end.
    FxAnimation& tmpl = slowshot::BuildFxAnimation("Broken", def, nullptr);
    auto& m = MakeManager();
    engine::ScopedLogCapture log;
    int done = 0;
    FxAnimation* badge = m.CreateFxAnimation(&tmpl, {}, true, [&] { ++done; });
    // No step has been taken, so the completion ran inside the create call itself. The caller must
    // be ready for that before it has the returned pointer.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(badge->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("no animator state \"Show\""));
    // The failed badge still goes back into the pool, just like one that has played.
    EXPECT_EQ(pool().storedCount(), 1u);
}

TEST_F(FxTest, AReusedBadgeKeepsOnlyItsLatestCallbackAndFlag) {
    auto& m = MakeManager();
    std::vector<std::string> calls;
    FxAnimation* badge = m.CreateFxHeadShot({}, true, [&] { calls.push_back("first"); });
    StepFor(1.0);
    FxAnimation* again = m.CreateFxHeadShot({}, false, [&] { calls.push_back("second"); });
    ASSERT_EQ(again, badge);
    EXPECT_FALSE(again->skipDestroy);
    // The second show is told to destroy the badge, which leaves both raw pointers dangling. The
    // handle can still be asked afterwards.
    const engine::Handle<FxAnimation> handle(again);
    StepFor(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(handle) << "the second show destroys it";
}

TEST_F(FxTest, FloatingTextsShowTheirTemplatesTextUnchanged) {
    auto& m = MakeManager();
    slowshot::FxText* text = m.CreateFxNoAmmo({0, 1, 0}, true);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->txt.Get(*text), nullptr);
    EXPECT_EQ(text->txt.Get(*text)->text, "NO AMMO");
    // The copy must refer to its own renderer. A reference still leading to the template would
    // change the template along with the copy.
    EXPECT_NE(text->txt.Get(*text), m.fxNoAmmo->txt.Get(*m.fxNoAmmo.Get()));
    EXPECT_TRUE(text->gameObject().activeSelf());
    StepFor(0.6);
    EXPECT_FALSE(text->gameObject().activeSelf());
}

TEST_F(FxTest, MissingTemplatesSkipTheEffectWithALogLine) {
    auto& go = engine::GameObject::Create("FxManager");
    // The object stays inactive until fxBlood is set, so that the manager's start-up on activation
    // already sees a wired template.
    go.SetActive(false);
    auto& m = go.AddComponent<slowshot::FxManager>();
    m.SetScene(scene);
    m.fxBlood = &slowshot::BuildFxParticle("fxBlood", fxtest::QuarterSecondBurst(1), &go.transform());
    go.SetActive(true);  // wired: the shipped templates are not laid out
    engine::ScopedLogCapture log;
    EXPECT_EQ(m.CreateFxSmoke({}, true), nullptr);
    EXPECT_EQ(m.CreateFxHeadShot({}, true), nullptr);
    EXPECT_EQ(m.CreateFxNoAmmo({}, true), nullptr);
    // A caller may pass a null template here and gets null back, so the result has to be checked
    // before use.
    EXPECT_EQ(m.CreateFxParticle(nullptr, {}, {0, 1}, true), nullptr);
    EXPECT_TRUE(log.Contains("no fxSmoke template"));
    EXPECT_NE(m.CreateBlood({}, {0, 1}, true), nullptr);

    // Without a coin icon the coins are still credited, at once.
    int completions = 0;
    // With nothing to fly, the credit and the completion both happen within this call, which is
    // why no time is stepped before the checks.
    m.OnCollectItem(12, slowshot::ItemID::COIN, nullptr, 1.0f, [&] { ++completions; });
    EXPECT_EQ(user()[slowshot::ItemID::COIN], kStartCoins + 12);
    EXPECT_EQ(completions, 1);
}

}  // namespace
