/*
 * Follows an icon that waits, flies from one point to another and reports its landing through a
 * callback. Each test builds an icon from a definition, starts it with OnRun, steps to chosen
 * times and looks at its position, picture and sounds. Options in the definition change the
 * course: a pulse delays the flight, and landing particles keep the object alive after it. Where
 * the object's end matters, a handle tells whether it still exists.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "fx_test_fixture.h"

namespace {

using slowshot::Fx_ClampItem;

class FxClampItemTest : public fxtest::FxTest {
protected:
    /// A fresh, shown copy of an icon template made from `def`.
    Fx_ClampItem& MakeIcon(const slowshot::FxClampItemDef& def) {
        Fx_ClampItem& tmpl = slowshot::BuildFxClampItem("Icon", def, nullptr);
        engine::GameObject& copy = engine::GameObject::Instantiate(tmpl.gameObject());
        // The copy is switched on explicitly, since the icon has to be active to run.
        copy.SetActive(true);
        Fx_ClampItem& icon = *copy.GetComponent<Fx_ClampItem>();
        icon.SetScene(scene);
        return icon;
    }
    static slowshot::FxClampItemDef Plain() {
        slowshot::FxClampItemDef def;
        def.icon = {engine::Shape::MakeCircle({}, 0.3f)};
        return def;
    }
};

TEST_F(FxClampItemTest, WithoutLandingParticlesItIsGoneOnArrival) {
    Fx_ClampItem& icon = MakeIcon(Plain());
    const engine::Handle<Fx_ClampItem> handle(&icon);
    int landed = 0;
    icon.OnRun(
        {0, 0, 0}, {4, 2, 0}, 1.0f, 0.5f, [&] { ++landed; }, 1);
    EXPECT_EQ(icon.transform().position(), (engine::Vec3{0, 0, 0}));
    // The 0.5 s wait and the 1 s flight end at 1.5 s, so this is just short of landing.
    StepTo(1.45);
    EXPECT_EQ(landed, 0);
    ASSERT_TRUE(handle);
    EXPECT_NE(icon.transform().position(), (engine::Vec3{4, 2, 0}));
    StepTo(1.5);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(handle) << "destroyed at the end of its landing frame";
}

TEST_F(FxClampItemTest, WithLandingParticlesItStaysInvisibleUntilTheyStop) {
    slowshot::FxClampItemDef def = Plain();
    // The quarter-second burst starts on landing at 1 s and ends at 1.25 s, which the checks at
    // 1.2 and 1.3 s enclose.
    def.particleDone = fxtest::QuarterSecondBurst(0).emitter;
    def.txtValue = slowshot::FxCountTextDef{};
    def.audioStart = "Item_Fly";
    def.audioClip = "Get_Gem";
    Fx_ClampItem& icon = MakeIcon(def);
    const engine::Handle<Fx_ClampItem> handle(&icon);
    // The callback may be null, and the last argument is the count shown as x1.
    icon.OnRun({0, 0, 0}, {4, 2, 0}, 1.0f, 0.0f, nullptr, 1);
    EXPECT_EQ(icon.txtValue.Get(icon)->text, "x1");
    EXPECT_EQ(audio.sounds, std::vector<std::string>{"Item_Fly"});
    StepTo(1.0);
    ASSERT_TRUE(handle);
    EXPECT_EQ(icon.transform().position(), (engine::Vec3{4, 2, 0}));
    // The picture is disabled and the text emptied, but the object itself has to stay, as the
    // particles are still playing on it.
    EXPECT_FALSE(icon.icon.Get(icon)->enabled());
    EXPECT_TRUE(icon.txtValue.Get(icon)->text.empty());
    EXPECT_EQ(audio.Played("Get_Gem"), 1);
    EXPECT_TRUE(icon.particleDone.Get(icon)->isPlaying());
    StepTo(1.2);
    EXPECT_TRUE(handle);
    StepTo(1.3);
    EXPECT_FALSE(handle);
}

TEST_F(FxClampItemTest, APulsingIconGrowsForASecondBeforeItFlies) {
    slowshot::FxClampItemDef def = Plain();
    def.useScaleIcon = true;
    Fx_ClampItem& icon = MakeIcon(def);
    engine::Transform& picture = icon.icon.Get(icon)->transform();
    int landed = 0;
    icon.OnRun(
        {0, 0, 0}, {4, 0, 0}, 1.0f, 0.5f, [&] { ++landed; }, 1);
    // The one-second pulse is put before the usual 0.5 s and 1 s, so landing moves from 1.5 s to
    // 2.5 s, between the last two checks.
    StepTo(1.0);
    EXPECT_NEAR(picture.localScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(icon.transform().position(), (engine::Vec3{0, 0, 0}));
    StepTo(2.45);
    EXPECT_EQ(landed, 0);
    StepTo(2.55);
    EXPECT_EQ(landed, 1);
}

TEST_F(FxClampItemTest, FliesOnRealTimeWhilePaused) {
    Fx_ClampItem& icon = MakeIcon(Plain());
    int landed = 0;
    engine::Time::SetTimeScale(0.0f);
    icon.OnRun(
        {0, 0, 0}, {4, 2, 0}, 1.0f, 0.5f, [&] { ++landed; }, 1);
    // 1.6 s is just past the usual landing at 1.5 s, so a time scale of 0 must not slow the flight
    // at all.
    StepTo(1.6);
    EXPECT_EQ(landed, 1);
}

}  // namespace
