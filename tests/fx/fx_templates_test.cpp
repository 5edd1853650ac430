/*
 * Checks the template definitions from file to finished effect. The shipped file is loaded and its
 * sound names are looked up in the lists of known sounds, then a manager built from it plays its
 * effects and two collections to the end. The last test works the other way round: it damages a
 * small valid document in one place per case and expects an error that names both the file and the
 * faulty field. Keys, ids or clip names changed in the format have to be changed in that document
 * as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/sound_names.h"
#include "engine/core/log.h"
#include "fx_test_fixture.h"

namespace {

using fxtest::FxTest;
using slowshot::FxTemplatesDef;

bool IsSoundName(const std::string& name) {
    // A generic lambda, so one search serves both lists even if their types differ, as arrays of
    // different lengths would.
    auto in = [&](const auto& list) { return std::find(list.begin(), list.end(), name) != list.end(); };
    return in(slowshot::sounds::kGame) || in(slowshot::sounds::kScene);
}

TEST(FxTemplates, TheShippedFileLoadsAndNamesOnlyShippedSounds) {
    const auto loaded = FxTemplatesDef::Load();
    // Has to stop the test on failure, because the loaded value is dereferenced right after it.
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    for (const auto& [name, item] : loaded.value->clampItems) {
        SCOPED_TRACE(name);
        for (const std::string* sound : {&item.audioStart, &item.audioClip}) {
            // An empty name means that the item plays no sound there, so it is not looked up.
            if (!sound->empty()) {
                EXPECT_TRUE(IsSoundName(*sound)) << *sound;
            }
        }
    }
    // The coin sound is a constant in the code and not part of the file, so the loop above cannot
    // cover it.
    EXPECT_TRUE(IsSoundName(std::string(slowshot::FxManager::kGetCoinSound)));
}

TEST_F(FxTest, AManagerLaidOutFromTheShippedFileHasEveryTemplateAndCounter) {
    slowshot::FxManager& m = ShippedManager();
    EXPECT_TRUE(m.fxBlood && m.fxBarrelExplosion && m.fxGround && m.fxNo && m.fxSmoke && m.fxPlayerReborn &&
                m.fxEnemyReborn);
    EXPECT_TRUE(m.fxHeadShot && m.fxNoAmmo && m.fxCheckPoint && m.fxClampCoin && m.fxClampGem);
    ASSERT_TRUE(m.tfCoin && m.tfGem);
    EXPECT_NE(m.FindParticleTemplate("fxExplosionSmall"), nullptr);
    // An unknown name gives null rather than some default template, so callers can tell that it is
    // missing.
    EXPECT_EQ(m.FindParticleTemplate("fxNothing"), nullptr);
    EXPECT_FALSE(m.fxBlood->gameObject().activeInHierarchy()) << "templates never play themselves";

    // Every effect runs to its end and the flights land.
    int done = 0;
    auto count = [&] { ++done; };
    m.CreateBlood({}, {0, 1}, true, count);
    m.CreateFxGround({}, {0, 1}, true, count);
    m.CreateFxSmoke({}, true, count);
    m.CreateFxPlayerReborn({}, true, count);
    m.CreateFxEnemyReborn({}, true, count);
    m.CreateFxBarrelExplosion({}, false, count);
    m.CreateFxNo({}, false, count);
    m.CreateFxParticle(m.FindParticleTemplate("fxExplosionBig"), {}, {0, -1}, true, count);
    m.CreateFxHeadShot({}, true, count);
    m.CreateFxNoAmmo({}, false, count);
    m.CreateFxCheckPoint({}, false, count);
    // The 53 coins go up as ten flights and the 5 gems as five, yet each call completes once and
    // adds only one to the count.
    m.OnCollectItem(53, slowshot::ItemID::COIN, nullptr, 1.0f, count);
    m.OnCollectItem(5, slowshot::ItemID::GEM, nullptr, 1.0f, count);
    StepTo(5.0);
    // Eleven effects and two collections make 13. A lower number means an effect never ended, a
    // higher one that a completion ran twice.
    EXPECT_EQ(done, 13);
    EXPECT_EQ(user()[slowshot::ItemID::COIN], kStartCoins + 53);
    EXPECT_EQ(FlyingIcons(), 0u);
}

TEST(FxTemplates, BadFilesNameTheFileAndTheField) {
    // The smallest document these cases need. Particle, animation and text entries share the id 1
    // here and it still parses, so ids may repeat between the groups.
    const std::string good = R"({
      "particles": {
        "fxBlood": {"id": 1, "emitter": {}}, "fxThungNo": {"id": 2, "emitter": {}},
        "fxGround": {"id": 3, "emitter": {}}, "fxNo": {"id": 4, "emitter": {}},
        "fxSmoke": {"id": 5, "emitter": {}}, "fxPlayerReborn": {"id": 6, "emitter": {}},
        "fxEnemyReborn": {"id": 7, "emitter": {}}
      },
      "animations": {"fxHeadShot": {"id": 1, "type": "Animation",
                                    "clips": [{"name": "Show", "frames": [{"duration": 0.5}]}]}},
      "texts": {
        "fxNoAmmo": {"id": 1, "text": "NO AMMO", "clips": [{"name": "Show", "frames": [{"duration": 0.5}]}]},
        "fxCheckPoint": {"id": 2, "text": "CHECKPOINT", "clips": [{"name": "Show", "frames": [{"duration": 0.5}]}]}
      },
      "clampItems": {"fxClampCoin": {"icon": []}, "fxClampGem": {"icon": []}},
      "anchors": {"tfCoin": [-7, 4], "tfGem": [-5, 4]}
    })";
    // Must hold before anything is damaged, otherwise the errors below could come from the
    // document itself and not from the edit.
    ASSERT_TRUE(FxTemplatesDef::Parse(good, "Fx/Bad.json").ok())
        << FxTemplatesDef::Parse(good, "Fx/Bad.json").error;

    struct Case {
        const char* name;
        // The first occurrence of from is replaced by to, and fault is the part of the message
        // that must come back.
        const char* from;
        const char* to;
        const char* fault;
    };
    // In the repeated id case fxSmoke changes from 5 to 1 and collides with fxBlood, and the
    // message names the later entry as the faulty one. The last case removes the opening brace, so
    // parsing fails before any field is read.
    const Case cases[] = {
        {"a manager field missing", R"("fxSmoke": {"id": 5, "emitter": {}},)", "",
         "'particles.fxSmoke' is missing"},
        {"two particle templates with one id", R"("fxSmoke": {"id": 5)", R"("fxSmoke": {"id": 1)",
         "'particles.fxSmoke.id' repeats the id 1 of 'fxBlood'"},
        {"a looping effect", R"("fxNo": {"id": 4, "emitter": {})",
         R"("fxNo": {"id": 4, "emitter": {"looping": true})",
         "'particles.fxNo.emitter.looping' should be false"},
        {"an animator without its end event", R"("type": "Animation")", R"("type": "Animator")",
         "'animations.fxHeadShot.clips' has no \"OnComplete\" event"},
        {"an unknown badge type", R"("type": "Animation")", R"("type": "Tween")",
         "'animations.fxHeadShot.type' should be Animator or Animation"},
        {"a text without its clip", R"({"name": "Show", "frames": [{"duration": 0.5}]}]}
      },)",
         R"({"name": "Hide", "frames": [{"duration": 0.5}]}]}
      },)",
         "'texts.fxCheckPoint.clips' has no clip \"Show\""},
        {"an anchor that is no point", R"("tfGem": [-5, 4])", R"("tfGem": "top")",
         "'anchors.tfGem' should be a pair"},
        {"a bad emitter setting", R"("fxBlood": {"id": 1, "emitter": {}})",
         R"("fxBlood": {"id": 1, "emitter": {"lifetime": -1}})", "'particles.fxBlood.emitter.lifetime'"},
        {"not JSON", "{", "", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = good;
        // Only the first match is edited, so a pattern has to be unique up to its target. The
        // "Show" pattern includes the line break and closing brace after it, which makes it skip
        // fxHeadShot and fxNoAmmo and hit fxCheckPoint.
        const size_t at = text.find(c.from);
        // A pattern that no longer matches stops the test here. Going on would make replace throw,
        // as npos lies beyond the end of the text.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        const auto result = FxTemplatesDef::Parse(text, "Fx/Bad.json");
        ASSERT_FALSE(result.ok());
        // Parse gets only text, so the path passed beside it is the one source for the file name
        // in the message.
        EXPECT_NE(result.error.find("Fx/Bad.json"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.fault), std::string::npos) << result.error;
    }
}

}  // namespace
