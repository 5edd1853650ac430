// The settings screen: switches start from the services and store 1 or 0, the texts follow the
// backend and the build.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "ui/popup_test_support.h"
#include "ui/popups/popup_setting.h"

namespace {

using slowshot::PopupID;
using slowshot::PopupSetting;

class PopupSettingTest : public popup_test::PopupTest {};

TEST_F(PopupSettingTest, AVolumeSwitchStoresOneOrZeroNeverTheOldValue) {
    // Member pointers name the switch on the screen and the stored volume in the fakes, so one
    // loop body checks both pairs.
    struct Case {
        const char* name;
        const char* toggle;
        engine::Handle<engine::ui::Toggle> PopupSetting::*field;
        float testing_support::FakeServices::*volume;
    };
    const Case cases[] = {
        {"sounds", "toggleSounds", &PopupSetting::toggleSounds, &testing_support::FakeServices::sfxVolume},
        {"music", "toggleMusic", &PopupSetting::toggleMusic,
         &testing_support::FakeServices::musicVolumeStored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Open, because the switch takes its state from the service when the screen
        // shows. Half volume tells "on" apart from "full": the two presses go from 0.5 to 0 and
        // then to 1.
        fakes.services.*c.volume = 0.5f;
        auto& settings = Open<PopupSetting>(PopupID::PopupSetting);
        engine::ui::Toggle* toggle = (settings.*c.field).Get();
        ASSERT_TRUE(toggle);
        EXPECT_TRUE(toggle->isOn()) << "0.5 is on";
        ASSERT_TRUE(Click(c.toggle));
        EXPECT_FLOAT_EQ(fakes.services.*c.volume, 0.0f);
        ASSERT_TRUE(Click(c.toggle));
        EXPECT_FLOAT_EQ(fakes.services.*c.volume, 1.0f) << "back on is full volume, not 0.5";
        settings.Close();
        WaitClosed();

        fakes.services.*c.volume = 0.0f;
        // The second showing uses the same popup object, so `settings` and `toggle` from the first
        // one are read again here without another lookup.
        Open<PopupSetting>(PopupID::PopupSetting);
        EXPECT_FALSE(toggle->isOn()) << "0 is off";
        settings.Close();
        WaitClosed();
    }
}

TEST_F(PopupSettingTest, TheHapticsSwitchFollowsAndSetsTheHapticsRole) {
    // Starting from off means the first press has to turn the role on and the second off, so both
    // directions are seen.
    fakes.services.hapticsOn = false;
    auto& settings = Open<PopupSetting>(PopupID::PopupSetting);
    ASSERT_TRUE(settings.toggleHaptic);
    EXPECT_FALSE(settings.toggleHaptic->isOn());
    ASSERT_TRUE(Click("toggleHaptic"));
    EXPECT_TRUE(fakes.services.hapticsOn);
    ASSERT_TRUE(Click("toggleHaptic"));
    EXPECT_FALSE(fakes.services.hapticsOn);
}

TEST_F(PopupSettingTest, EachShowingWiresTheSwitchesAfresh) {
    auto& settings = Open<PopupSetting>(PopupID::PopupSetting);
    settings.Close();
    WaitClosed();
    Open<PopupSetting>(PopupID::PopupSetting);
    // Drops what the two openings recorded. The whole list is then compared, so a listener left
    // from the first showing would add a second volume line, and a click sound would add its own
    // line.
    calls.lines.clear();
    ASSERT_TRUE(Click("toggleSounds"));
    EXPECT_EQ(calls.lines, (std::vector<std::string>{"sound volume 0.000000"}))
        << "one listener, not one a showing";
}

TEST_F(PopupSettingTest, TheIdShowsOnlyWithABackendIdAndTheVersionIsTheSplashScenes) {
    std::string version = "v 1.2 (3)";
    // The lambda holds `version` by reference, so the later assignment changes what the next
    // showing reads without setting the label source again.
    popups->versionLabel = [&] { return version; };
    auto& settings = Open<PopupSetting>(PopupID::PopupSetting);
    ASSERT_TRUE(settings.txtUserID && settings.txtVersion);
    EXPECT_FALSE(settings.txtUserID->active()) << "no id yet";
    EXPECT_EQ(settings.txtVersion->text(), "v 1.2 (3)");
    settings.Close();
    WaitClosed();

    // Changed while the screen is hidden: the texts have to be filled in again on opening, not
    // kept from the first showing.
    fakes.services.backendId = "7F3A09";
    version = "v 1.3 (4)";
    Open<PopupSetting>(PopupID::PopupSetting);
    EXPECT_TRUE(settings.txtUserID->active());
    EXPECT_EQ(settings.txtUserID->text(), "ID: 7F3A09");
    EXPECT_EQ(settings.txtVersion->text(), "v 1.3 (4)") << "read on each showing";
}

TEST_F(PopupSettingTest, CloseClicksAndCloses) {
    auto& settings = Open<PopupSetting>(PopupID::PopupSetting);
    ASSERT_TRUE(Click("btnClose"));
    EXPECT_EQ(fakes.services.Played("Button_Click"), 1);
    // Closing takes the length of the close clip, so showing() is read after the wait. The click
    // sound, in contrast, is there at once.
    WaitClosed();
    EXPECT_FALSE(settings.showing());
}

}  // namespace
