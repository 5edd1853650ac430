/*
 * Pins down the saved text of a profile: its names and order, and what loading refuses or
 * tolerates. An example profile and its expected text stand side by side; one test compares them,
 * and others load the text as it is or with small replacements. Load() parses and then
 * deserializes, and returns null if either step fails. A change to the format therefore has to be
 * made in the example profile, the text and the replacement strings together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/xml.h"
#include "meta/current_user.h"
#include "meta/user_utils.h"
#include "profile_test_support.h"

namespace {

using metatest::DateTime;
using metatest::TimeSpan;
using slowshot::CurrentUser;
using slowshot::ItemID;
using slowshot::UserUtils;

// The same digits are written out in kExampleText and in the replacement strings below, so they
// must change together.
constexpr int64_t kMissionEnd = 638'000'000'000'000'000;

// The profile of the save-format example: level 1 of Normal done (3 checkpoints, lost twice), 250 coins,
// the default weapon, the mission timer running.
std::unique_ptr<CurrentUser> MakeExampleProfile() {
    auto u = std::make_unique<CurrentUser>("device-1");
    u->userID = "player-7";
    u->name = "Ann";
    u->socialLoginId = "fb-1";
    // Set before the coins, yet item 0 comes before item 300 in the text: items are written in
    // order of their number, not of insertion.
    u->Set(ItemID::WEAPON_SINGLE_STEEL_BOW, 1);
    u->Set(ItemID::COIN, 250);
    u->dailyMissionSchedule.ExpiredTime = DateTime{kMissionEnd};
    // The profile is in Normal mode, so the record goes under sessions and the sessionsheadshot
    // element stays empty.
    u->UpdateLevelStatistic(1, [](slowshot::LevelStatistic& s) {
        s.current_checkpoint = 3;
        s.total_checkpoint = 3;
        s.failedCount = 2;
    });
    return u;
}

// Idle timers still write an empty element, because loading refuses a profile that lacks one of
// the four. The unset lastSave, by contrast, writes no attribute at all.
const std::string kExampleText =
    "<user id=\"player-7\" device=\"device-1\" name=\"Ann\" facebookID=\"fb-1\" outfit=\"10\" weapon=\"300\" "
    "gameMode=\"0\"><onlineReward_Element/><dailyMission_Element "
    "time=\"638000000000000000\"/><freecoin_Element/>"
    "<freegem_Element/><inventory><item item=\"0\" count=\"250\"/><item item=\"300\" "
    "count=\"1\"/></inventory>"
    "<sessions><session level=\"1\" current_checkpoint=\"3\" total_checkpoint=\"3\" failed=\"2\"/></sessions>"
    "<sessionsheadshot/></user>";

// Null stands for broken XML as well as for a refused profile; a caller that needs to know which
// must parse the text itself.
std::unique_ptr<CurrentUser> Load(const std::string& text) {
    const engine::XmlParseResult parsed = engine::ParseXml(text);
    if (!parsed.ok()) return nullptr;
    return CurrentUser::TryDeserialize(parsed.root);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // Without this check, an edit to the example text could turn a replacement into a no-op, and
    // the case would then quietly test the unchanged profile. Only the first match is replaced.
    EXPECT_NE(at, std::string::npos) << "fixture text lacks " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class ProfileXmlTest : public metatest::ProfileTest {};

TEST_F(ProfileXmlTest, WritesNamesAndOrderOfTheSaveFormat) {
    EXPECT_EQ(UserUtils::ProfileText(*MakeExampleProfile()), kExampleText);
}

TEST_F(ProfileXmlTest, SaveLoadSaveGivesIdenticalText) {
    auto u = MakeExampleProfile();
    u->lastSave = DateTime{637'500'000'000'000'000};
    // Mixes multi-byte UTF-8 with characters that XML must escape. The line break and tab matter
    // too: an XML parser turns them into blanks inside an attribute unless they are written as
    // character references.
    u->name = "N\xC3\xA0m <&\"'>\n\tend \xF0\x9F\x98\x80";
    u->outfit = ItemID::OUTFIT_ULTIMATE_PANDA_POO;
    u->weapon = ItemID::WEAPON_BOSS_FLYING_STONE;
    u->gameMode = slowshot::GameMode::Head_Shot;
    u->FreeGemSchedule.ExpiredTime = DateTime{1};
    u->Set(ItemID::GEM, -3);
    u->Set(ItemID::DAY, 7);
    // Adds 14 records from level 40 down to 1, so they go in against ascending order.
    for (int level = 40; level >= 1; level -= 3) u->sessionsHeadShot[level] = {level, level, 2};

    const std::string first = UserUtils::ProfileText(*u);
    auto loaded = Load(first);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(UserUtils::ProfileText(*loaded), first);
    // Equal text alone would miss a field that saving leaves out both times, so the values are
    // compared as well.
    EXPECT_EQ(loaded->name, u->name);
    EXPECT_EQ(loaded->lastSave, u->lastSave);
    EXPECT_EQ(loaded->gameMode, slowshot::GameMode::Head_Shot);
    EXPECT_EQ(loaded->inventory, u->inventory);
    EXPECT_EQ(loaded->FreeGemSchedule.ExpiredTime, DateTime{1});
    EXPECT_FALSE(loaded->onlineRewardSchedule.ExpiredTime);
}

TEST_F(ProfileXmlTest, LoadedTimersKeepTheirOwnDelaysAndFlags) {
    auto loaded = Load(kExampleText);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->dailyMissionSchedule.ExpiredTime, DateTime{kMissionEnd});
    // The text holds only the expiry of a timer. Its delay and flag are not saved and have to come
    // from the profile's own setup.
    EXPECT_EQ(loaded->dailyMissionSchedule.delay, TimeSpan::FromDays(1));
    EXPECT_TRUE(loaded->dailyMissionSchedule.isDelayDefault);
    EXPECT_EQ(loaded->FreeCoinSchedule.delay, TimeSpan::FromHours(3));
    EXPECT_FALSE(loaded->FreeCoinSchedule.isDelayDefault);
    // The timer must point back at the profile it now lives in, not at one that was used during
    // loading.
    EXPECT_EQ(loaded->FreeCoinSchedule.user, loaded.get());
    EXPECT_EQ(slowshot::TrueTime::taskCount(), 0u) << "loading registers nothing";
}

TEST_F(ProfileXmlTest, RefusesMissingOrUnparsableParts) {
    struct Case {
        const char* name;
        std::string text;
    };
    const std::string t = kExampleText;
    // Each case departs from the valid text in one respect and stays well-formed XML, which is why
    // renaming an element changes both of its tags. Numbers are read strictly: no blank, plus
    // sign, fraction or trailing letters. 2147483648 is one more than an int32 can hold, and game
    // mode 2 lies just past the known modes 0 and 1.
    const Case cases[] = {
        {"root is not user", Replace(Replace(t, "<user ", "<player "), "</user>", "</player>")},
        {"no inventory", Replace(Replace(t, "<inventory>", "<stock>"), "</inventory>", "</stock>")},
        {"no daily gift timer", Replace(t, "<onlineReward_Element/>", "")},
        {"no mission timer", Replace(t, "<dailyMission_Element time=\"638000000000000000\"/>", "")},
        {"no free coin timer", Replace(t, "<freecoin_Element/>", "")},
        {"no free gem timer", Replace(t, "<freegem_Element/>", "")},
        {"session without failed", Replace(t, " failed=\"2\"", "")},
        {"session without level", Replace(t, "level=\"1\" ", "")},
        {"item without count", Replace(t, " count=\"250\"", "")},
        {"item without id", Replace(t, "item=\"0\" ", "")},
        {"count with trailing letters", Replace(t, "count=\"250\"", "count=\"12a\"")},
        {"empty count", Replace(t, "count=\"250\"", "count=\"\"")},
        {"count with a leading blank", Replace(t, "count=\"250\"", "count=\" 250\"")},
        {"count with a plus sign", Replace(t, "count=\"250\"", "count=\"+250\"")},
        {"count past int32", Replace(t, "count=\"250\"", "count=\"2147483648\"")},
        {"fractional level", Replace(t, "level=\"1\"", "level=\"1.5\"")},
        {"empty outfit", Replace(t, "outfit=\"10\"", "outfit=\"\"")},
        {"weapon not a number", Replace(t, "weapon=\"300\"", "weapon=\"bow\"")},
        {"game mode out of range", Replace(t, "gameMode=\"0\"", "gameMode=\"2\"")},
        {"timer time not a number", Replace(t, "time=\"638000000000000000\"", "time=\"soon\"")},
        {"timer time before the calendar", Replace(t, "time=\"638000000000000000\"", "time=\"-1\"")},
        {"timer time past the calendar",
         Replace(t, "time=\"638000000000000000\"", "time=\"3155378976000000000\"")},
        {"lastSave empty", Replace(t, "<user ", "<user lastSave=\"\" ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.text), nullptr);
        const engine::XmlParseResult parsed = engine::ParseXml(c.text);
        ASSERT_TRUE(parsed.ok()) << "refused by the profile, not by the parser";
        // Unlike TryDeserialize(), this call answers a refusal with a new profile instead of null.
        auto fallback = CurrentUser::Deserialize(parsed.root);
        ASSERT_TRUE(fallback);
        EXPECT_TRUE(fallback->inventory.empty());
        // The example's id is "player-7", so finding the device id here shows that nothing of the
        // refused user was carried over.
        EXPECT_EQ(fallback->userID, "device-1");
    }
}

TEST_F(ProfileXmlTest, AcceptsWhatTheFormatLeavesOptional) {
    struct Case {
        const char* name;
        std::string text;
        std::function<void(const CurrentUser&)> check;
    };
    const std::string t = kExampleText;
    // Left-out session lists load as empty ones, but the four timer elements and the inventory
    // stay even in the shortest text. In the duplicate case coins are first 250 and then 9, and
    // the later entry wins.
    const Case cases[] = {
        {"no sessions lists",
         Replace(Replace(t,
                         "<sessions><session level=\"1\" current_checkpoint=\"3\" total_checkpoint=\"3\" "
                         "failed=\"2\"/></sessions>",
                         ""),
                 "<sessionsheadshot/>", ""),
         [](const CurrentUser& u) { EXPECT_TRUE(u.sessionsNormal.empty() && u.sessionsHeadShot.empty()); }},
        {"no optional attributes",
         "<user><onlineReward_Element/><dailyMission_Element/><freecoin_Element/><freegem_Element/"
         "><inventory/></user>",
         [](const CurrentUser& u) {
             // Both ids fall back to the install id that the fixture sets.
             EXPECT_EQ(u.userID, "device-1");
             EXPECT_EQ(u.hardwareID, "device-1");
             EXPECT_EQ(u.outfit, ItemID::OUTFIT_CLASSIC_WARRIOR);
             EXPECT_EQ(u.weapon, ItemID::WEAPON_SINGLE_STEEL_BOW);
             EXPECT_FALSE(u.lastSave);
         }},
        {"a later duplicate item replaces the earlier one",
         Replace(t, "</inventory>", "<item item=\"0\" count=\"9\"/></inventory>"),
         [](const CurrentUser& u) { EXPECT_EQ(u.inventory.at(ItemID::COIN), 9); }},
        {"negative numbers are numbers", Replace(t, "count=\"250\"", "count=\"-250\""),
         [](const CurrentUser& u) { EXPECT_EQ(u.inventory.at(ItemID::COIN), -250); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto u = Load(c.text);
        ASSERT_TRUE(u);
        c.check(*u);
    }
}

}  // namespace
