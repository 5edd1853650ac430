/*
 * Checks that a counter shows how many of one item the current user has, through a text label on
 * the same object. It writes once when added and again whenever the profile is saved, so the tests
 * compare the label before and after Save. The last test covers counters and labels that are
 * destroyed while onSaved can still be raised.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/component.h"
#include "meta/current_user.h"
#include "meta/profile_assistant.h"
#include "meta/profile_test_support.h"
#include "ui/item_counter.h"

namespace {

using slowshot::CurrentUser;
using slowshot::ItemCounter;
using slowshot::ItemID;

class FakeLabel final : public engine::Component, public slowshot::ITextLabel {
public:
    void SetText(std::string_view t) override { text = t; }
    // Starts as a word that no counter writes, so a label that was never set cannot pass for one
    // showing "0".
    std::string text = "unset";
};

class ItemCounterTest : public metatest::ProfileTest {
protected:
    // A label and a counter of `item` on one new object.
    FakeLabel& MakeCounter(ItemID item) {
        auto& object = engine::GameObject::Create("Counter");
        // The label goes on before the counter, which writes its first text while being added; the
        // tests read it without stepping a frame.
        FakeLabel& label = object.AddComponent<FakeLabel>();
        object.AddComponent<ItemCounter>(item);
        return label;
    }
};

TEST_F(ItemCounterTest, ShowsZeroBeforeThereIsAProfile) { EXPECT_EQ(MakeCounter(ItemID::COIN).text, "0"); }

TEST_F(ItemCounterTest, ShowsTheCountAndFollowsEverySave) {
    // Creates the profile, with 5 gems to start, before the counters, so their first text already
    // comes from it.
    engine::GameObject::Create("ProfileAssistant")
        .AddComponent<slowshot::ProfileAssistant>(std::vector<slowshot::InitialItem>{{ItemID::GEM, 5}});
    FakeLabel& coins = MakeCounter(ItemID::COIN);
    FakeLabel& gems = MakeCounter(ItemID::GEM);
    EXPECT_EQ(coins.text, "0");
    EXPECT_EQ(gems.text, "5");

    CurrentUser::main()->Set(ItemID::COIN, 150);
    // Set changes the profile only; the labels follow the onSaved event that Save raises.
    EXPECT_EQ(coins.text, "0") << "a change shows once saved";
    CurrentUser::main()->Save();
    EXPECT_EQ(coins.text, "150");
}

TEST_F(ItemCounterTest, DestroyedCountersAndLabelsAreSkipped) {
    const size_t before = CurrentUser::onSaved.size();
    auto& gone = engine::GameObject::Create("Gone");
    gone.AddComponent<FakeLabel>();
    gone.AddComponent<ItemCounter>(ItemID::COIN);
    auto& labelGone = engine::GameObject::Create("LabelGone");
    engine::Destroy(*labelGone.AddComponent<FakeLabel>().GetComponent<FakeLabel>());
    labelGone.AddComponent<ItemCounter>(ItemID::COIN);
    // Both counters subscribe, including the one whose label was destroyed first.
    EXPECT_EQ(CurrentUser::onSaved.size(), before + 2);

    engine::Destroy(gone);
    Step(0);
    // Destroying the object removed its counter's subscription. The one left belongs to the
    // counter without a label, and the raise below must get through it without touching the dead
    // label.
    EXPECT_EQ(CurrentUser::onSaved.size(), before + 1);
    CurrentUser::onSaved.Raise();
}

}  // namespace
