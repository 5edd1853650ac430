/*
 * Holds the game's sound catalogue against the name lists, against limits on level and length, and
 * against the names found by searching the source and asset folders. Catalogue builds the data
 * once and the tests share it, with HasMusic and HasSound as the lookups. Scan gathers the played
 * names from code and JSON with regular expressions, resolving constants through SoundConstants.
 * The last test goes through the sound bank and writes its clips to disk as WAV files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "common/sound_names.h"
#include "engine/audio/synth.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "fx/game_sound_bank.h"
#include "fx/sound_designs.h"

// The shipped catalogue: every name the game asks for exists and sounds like something.

namespace {

namespace fs = std::filesystem;
using slowshot::AudioCatalogue;

const AudioCatalogue& Catalogue() {
    // Built on the first call and kept for the whole run, since the lookups come back here for
    // every name.
    static const AudioCatalogue c = slowshot::GameAudioCatalogue();
    return c;
}

// A name counts as present only if its entry has a first clip that is not null; an entry without
// clips is as good as missing.
bool HasMusic(std::string_view name) {
    for (const auto& m : Catalogue().musics)
        if (m.name == name) return !m.clips.empty() && m.clips.front();
    return false;
}
bool HasSound(std::string_view name) {
    for (const auto& s : Catalogue().sounds)
        if (s.name == name) return !s.clips.empty() && s.clips.front();
    return false;
}

TEST(AudioManagerContentTest, EveryListedNameIsInTheCatalogueAndNothingElse) {
    std::set<std::string> listed;
    for (auto name : slowshot::musics::kAll) {
        EXPECT_TRUE(HasMusic(name)) << name;
        // insert reports false for a name already in the set. One set serves all three lists, so a
        // name shared by a music and a sound list fails too.
        EXPECT_TRUE(listed.insert(std::string(name)).second) << "listed twice: " << name;
    }
    for (auto name : slowshot::sounds::kGame) {
        EXPECT_TRUE(HasSound(name)) << name;
        EXPECT_TRUE(listed.insert(std::string(name)).second) << "listed twice: " << name;
    }
    for (auto name : slowshot::sounds::kScene) {
        EXPECT_TRUE(HasSound(name)) << name;
        EXPECT_TRUE(listed.insert(std::string(name)).second) << "listed twice: " << name;
    }
    // The other direction: a catalogue entry that no list names would otherwise go unnoticed.
    for (const auto& m : Catalogue().musics)
        EXPECT_TRUE(listed.count(m.name)) << "not in the name lists: " << m.name;
    for (const auto& s : Catalogue().sounds)
        EXPECT_TRUE(listed.count(s.name)) << "not in the name lists: " << s.name;
}

TEST(AudioManagerContentTest, EveryClipIsCleanAudibleAndOfAFittingLength) {
    for (const auto& m : Catalogue().musics)
        for (const auto& clip : m.clips) {
            SCOPED_TRACE(clip->name());
            // The stored 16-bit samples become floats, so the limits below are fractions of full
            // scale.
            const std::vector<float> samples = engine::FromPcm16(clip->samples());
            const float peak = engine::synth::Peak(samples);
            EXPECT_LE(peak, 1.0f);
            EXPECT_GE(peak, 0.5f);
            EXPECT_GE(clip->length(), 8.0f);
            EXPECT_LE(clip->length(), 30.0f);
            // A loop joins its start without a jump: nothing rings off the end unheard.
            EXPECT_LT(std::abs(samples.front() - samples.back()), 0.05f);
        }
    for (const auto& s : Catalogue().sounds)
        for (const auto& clip : s.clips) {
            SCOPED_TRACE(clip->name());
            const std::vector<float> samples = engine::FromPcm16(clip->samples());
            const float peak = engine::synth::Peak(samples);
            EXPECT_LE(peak, 1.0f);
            // Sounds may peak lower than music, at 0.3 instead of 0.5, and may be as short as 20
            // ms.
            EXPECT_GE(peak, 0.3f);
            EXPECT_GE(clip->length(), 0.02f);
            EXPECT_LE(clip->length(), 3.0f);
            // Ends in silence, not with a click.
            EXPECT_LT(std::abs(samples.back()), 0.01f);
        }
}

TEST(AudioManagerContentTest, MusicPatternsParseCleanly) {
    // Must be in place before the sequences are built, as a pattern that fails to parse is noticed
    // through the log.
    engine::ScopedLogCapture log;
    for (const auto& d : slowshot::MusicDesigns()) {
        const auto sequence = d.sequence();
        EXPECT_GT(sequence.tracks.size(), 3u) << d.name;
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// ---- names the game's code and data ask for

fs::path SourceRoot() { return fs::path(SLOWSHOT_SOURCE_ASSETS).parent_path(); }

// A file that can't be opened gives an empty string, not an error, so a wrong path shows up as
// names not found.
std::string ReadAll(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

struct Referenced {
    std::set<std::string> musics, sounds;
};

// The names common/sound_names.h gives its constants (`ButtonClick` -> "Button_Click").
std::map<std::string, std::string> SoundConstants() {
    std::map<std::string, std::string> out;
    const std::string text = ReadAll(SourceRoot() / "common" / "sound_names.h");
    // Reads the header as text: group 1 is the constant's name and group 2 its quoted value. A
    // constant written in another form is not picked up.
    const std::regex constant(R"re((\w+) = "([A-Za-z0-9_]+)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), constant); it != std::sregex_iterator();
         ++it)
        out[(*it)[1]] = (*it)[2];
    return out;
}

// Every quoted name or sound constant in a PlaySound(...) or PlayMusic(...) call, every "Nhac_..."
// literal, and the sound fields of the shipped data.
Referenced Scan() {
    Referenced r;
    const auto constants = SoundConstants();
    // Group 2 runs to the next semicolon, across lines and nested brackets. A call that chooses
    // between two names, as in PlaySound(x ? "A" : "B"), therefore yields both.
    const std::regex call(R"((PlaySound|PlayMusic)\s*\(([^;]*))");
    // One of the two groups matches: group 1 for a quoted name, group 2 for a constant written
    // with sounds:: or musics:: before it.
    const std::regex literal(R"re("([A-Za-z0-9_]+)"|(?:sounds|musics)::(\w+))re");
    const std::regex music(R"re("(Nhac_[A-Za-z0-9_]*)")re");
    // The key must end in SoundName or Sound, or be audioStart or audioClip. Group 2 is only the
    // inner choice of endings, so the value is group 3.
    const std::regex dataField(
        R"re("([A-Za-z0-9_]*(SoundName|Sound)|audioStart|audioClip)"\s*:\s*"([^"]*)")re");
    // Only these folders are searched, so code in a new one stays unchecked until it is added
    // here.
    for (const char* folder : {"common", "meta", "fx", "level", "combat", "ui", "services", "game"}) {
        const fs::path dir = SourceRoot() / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string text = ReadAll(e.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator();
                 ++it) {
                const std::string args = (*it)[2];
                auto& into = (*it)[1] == "PlayMusic" ? r.musics : r.sounds;
                for (auto l = std::sregex_iterator(args.begin(), args.end(), literal);
                     l != std::sregex_iterator(); ++l) {
                    if ((*l)[1].matched) {
                        into.insert((*l)[1]);
                        continue;
                    }
                    auto named = constants.find((*l)[2]);
                    // An unknown constant is reported but does not stop the scan, so one run can
                    // name several.
                    EXPECT_NE(named, constants.end()) << (*l)[0] << " is no sound constant";
                    if (named != constants.end()) into.insert(named->second);
                }
            }
            // Finds track names that sit outside a PlayMusic call, such as in a table or a
            // variable. A name found both ways is kept once, as the target is a set.
            for (auto it = std::sregex_iterator(text.begin(), text.end(), music);
                 it != std::sregex_iterator(); ++it)
                r.musics.insert((*it)[1]);
        }
    }
    for (const auto& e : fs::recursive_directory_iterator(SourceRoot() / "assets")) {
        if (e.path().extension() != ".json") continue;
        const std::string text = ReadAll(e.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), dataField);
             it != std::sregex_iterator(); ++it)
            if (!(*it)[3].str().empty()) r.sounds.insert((*it)[3]);
    }
    return r;
}

TEST(AudioManagerContentTest, EveryNameTheCodeAndDataPlayIsInTheCatalogue) {
    const Referenced r = Scan();
    // Two names known to be in use prove that the scan worked; with a wrong root or pattern both
    // sets could be empty and the loops below would pass without checking anything.
    EXPECT_TRUE(r.musics.count("Nhac_Boss")) << "the scan found none of the game's music calls";
    EXPECT_TRUE(r.sounds.count("Button_Click")) << "the scan found none of the game's sound calls";
    for (const auto& name : r.musics)
        EXPECT_TRUE(HasMusic(name)) << "music '" << name << "' is played but not made";
    for (const auto& name : r.sounds)
        EXPECT_TRUE(HasSound(name)) << "sound '" << name << "' is played but not made";
}

// Writes every clip as a WAV file, to listen to or measure (sox FILE -n stat). The folder is
// $SLOWSHOT_SOUND_DUMP when set, else a temporary one.
TEST(AudioManagerContentTest, EveryClipWritesAsAWavFile) {
    const char* asked = std::getenv("SLOWSHOT_SOUND_DUMP");
    // A folder of this process's own: other test runs on the machine write theirs at the same time.
    const fs::path dir = asked
                             ? fs::path(asked)
                             : fs::temp_directory_path() / ("slowshot_sounds_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const engine::SoundBank& bank = slowshot::GameSoundBank();
    for (const auto& name : bank.names()) {
        const auto clip = bank.Get(name);
        const fs::path file = dir / (name + ".wav");
        std::string error;
        ASSERT_TRUE(engine::WriteWav(file, *clip, &error)) << error;
        // A 44-byte header and two bytes per frame, as for one 16-bit channel: 1000 frames make
        // 2044 bytes.
        EXPECT_EQ(fs::file_size(file), 44 + 2 * clip->frames()) << name;
    }
    // A folder that was asked for stays, so the clips can be listened to; the temporary one goes.
    if (!asked) fs::remove_all(dir);
}

}  // namespace
