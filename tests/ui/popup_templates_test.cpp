// The shipped popup templates: each file is a popup the game knows, loads without a fault or a
// warning, and has what every screen shares (a backdrop that blocks touches, a panel, a title, the
// open and close clips).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/popup.h"
#include "ui/popup_id.h"
#include "ui/popup_template.h"

namespace {

namespace fs = std::filesystem;
using slowshot::PopupID;
using slowshot::PopupTemplateLoad;

// The names are file stems, so "PopupPause.json" gives "PopupPause". The set sorts them, which
// keeps the order of checks the same whatever order the folder is read in. A missing folder throws
// and so fails the calling test.
std::set<std::string> ShippedTemplates() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(engine::Assets::Root() / "Popups"))
        if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
    return names;
}

// The names are written out here because the tests below go over the files they find, and so would
// not notice one that is gone.
TEST(PopupTemplatesTest, TheMenuPopupsAllShip) {
    const std::set<std::string> shipped = ShippedTemplates();
    for (const char* name : {"PopupLoading", "PopupSetting", "PopupPause", "PopupQuitGame", "PopupRateGame",
                             "PopupUpdateGame", "PopupWarning", "PopupSwitchMode", "PopupComingSoon"})
        EXPECT_TRUE(shipped.contains(name)) << name;
}

TEST(PopupTemplatesTest, EveryShippedTemplateLoadsCleanAndSharesTheLook) {
    const std::set<std::string> shipped = ShippedTemplates();
    // With no templates the loop would check nothing and the test would pass.
    ASSERT_FALSE(shipped.empty());
    for (const std::string& name : shipped) {
        SCOPED_TRACE(name);
        const auto id = slowshot::ParsePopupID(name);
        ASSERT_TRUE(id) << "a template no popup is called by";
        // Opened before the load, so what parsing the template logs is caught.
        engine::ScopedLogCapture log;
        std::string error;
        const auto t = PopupTemplateLoad::LoadNow(*id, &error);
        ASSERT_TRUE(t) << error;
        // front() is evaluated only when the expectation fails, which means there is a line to
        // print.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_FALSE(t->isPopupGameWin);
        EXPECT_TRUE(t->clips.contains("Open"));
        EXPECT_TRUE(t->clips.contains("Close"));

        const auto tree = t->BuildTree();
        // The cast gives null for a widget of another type, so the assertion below checks both
        // that the name exists and that it is an image.
        const auto* backdrop = dynamic_cast<const engine::ui::Image*>(tree->Find("imgBackdrop"));
        ASSERT_TRUE(backdrop);
        EXPECT_TRUE(backdrop->raycastTarget) << "touches must not reach what lies below";
        // Anchors at opposite corners of the parent tie the backdrop to the screen's size,
        // whatever its shape.
        EXPECT_EQ(backdrop->rect.anchorMin, (engine::Vec2{0, 0}));
        EXPECT_EQ(backdrop->rect.anchorMax, (engine::Vec2{1, 1}));
        const auto* panel = dynamic_cast<const engine::ui::Image*>(tree->Find("panel"));
        ASSERT_TRUE(panel);
        EXPECT_GT(panel->cornerRadius, 0.0f);
        // Inside the 960 x 540 reference screen, so the smaller-ratio scale fits it on every shape.
        EXPECT_LE(panel->rect.size.x, 900.0f);
        // At these limits the panel leaves 60 units free across and 40 down.
        EXPECT_LE(panel->rect.size.y, 500.0f);
        // The loading popup has no txtTitle; its txtLoading stands in for the title.
        const auto* title = dynamic_cast<const engine::ui::Label*>(
            tree->Find(name == "PopupLoading" ? "txtLoading" : "txtTitle"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->font, engine::Font::Display);
    }
}

TEST(PopupTemplatesTest, OpenGrowsAndFadesInAndCloseReversesIt) {
    for (const std::string& name : ShippedTemplates()) {
        SCOPED_TRACE(name);
        std::string error;
        const auto t = PopupTemplateLoad::LoadNow(*slowshot::ParsePopupID(name), &error);
        ASSERT_TRUE(t) << error;
        const auto& open = t->clips.at("Open");
        const auto& close = t->clips.at("Close");
        EXPECT_LE(close.duration(), slowshot::Popup::kCloseSeconds)
            << "the close ends before the popup hides";
        // Finds the track for a property on the widget expected to carry it: scale on "panel",
        // anything else on "root". A track on another widget is not found and gives null. The
        // pointer leads into the clip, so it is good as long as the template `t` lives.
        auto track = [](const engine::ui::UiClip& clip, engine::ui::UiProperty property) {
            for (const auto& tr : clip.tracks)
                if (tr.target == (property == engine::ui::UiProperty::Scale ? "panel" : "root") &&
                    tr.property == property)
                    return &tr;
            // The cast gives this return the same type as the one above; a lambda without a stated
            // return type needs them to agree.
            return static_cast<const engine::ui::UiClip::Track*>(nullptr);
        };
        const auto* openScale = track(open, engine::ui::UiProperty::Scale);
        const auto* openAlpha = track(open, engine::ui::UiProperty::Alpha);
        const auto* closeScale = track(close, engine::ui::UiProperty::Scale);
        const auto* closeAlpha = track(close, engine::ui::UiProperty::Alpha);
        ASSERT_TRUE(openScale && openAlpha && closeScale && closeAlpha);
        // Opening goes from 0.85 to full size and must be there by 0.25 s, inside the 0.3 s that
        // PopupTest::Open waits before a button is pressed. Closing returns to 0.85 by 0.2 s.
        EXPECT_FLOAT_EQ(openScale->Sample(0.0f), 0.85f);
        EXPECT_FLOAT_EQ(openScale->Sample(0.25f), 1.0f);
        EXPECT_FLOAT_EQ(openAlpha->Sample(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(openAlpha->Sample(0.25f), 1.0f);
        EXPECT_FLOAT_EQ(closeScale->Sample(0.0f), 1.0f);
        EXPECT_FLOAT_EQ(closeScale->Sample(0.2f), 0.85f);
        EXPECT_FLOAT_EQ(closeAlpha->Sample(0.2f), 0.0f);
    }
}

}  // namespace
