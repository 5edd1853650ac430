/*
 * Saves and loads the player profile as XML text paired with a checksum in the preference store.
 * Reading checks in turn that the key exists, holds text, matches its checksum and can be
 * deserialised; the first failure yields a default profile. From the checksum test on, the refused
 * text is copied to the backup keys first.
 */
#include "meta/user_utils.h"

#include <charconv>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/xml.h"
#include "engine/platform/preferences.h"
#include "meta/current_user.h"

namespace slowshot {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Calls `unit` with each UTF-16 code unit of a UTF-8 text.
template <class F>
void ForEachUtf16Unit(std::string_view s, F&& unit) {
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0;
        size_t len = 0;
        // Smallest code point that needs this length, used to reject overlong forms: C0 80 decodes
        // to 0, below 0x80, and so gives two replacement units.
        uint32_t min = 0;
        if (b0 < 0x80) {
            cp = b0, len = 1;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1Fu, len = 2, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0Fu, len = 3, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07u, len = 4, min = 0x10000;
        }
        // A length of 0 marks a byte that cannot start a character. The bound keeps a sequence cut
        // off by the end of the text from being read past it.
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            ok = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        ok = ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!ok) {
            unit(kReplacement);
            // Skips one byte only, so a valid character right after a bad lead byte is still
            // decoded.
            ++i;
            continue;
        }
        i += len;
        if (cp < 0x10000) {
            unit(cp);
        } else {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00.
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        }
    }
}

void KeepRefused(engine::PreferenceStore& store, const std::string& text,
                 const std::optional<std::string>& sum, const std::string& why) {
    engine::PreferenceBatch batch;
    batch.SetString(UserUtils::userBackupKey, text);
    // Without a stored checksum the old backup one is deleted, so that it cannot be paired with
    // the wrong text.
    if (sum)
        batch.SetString(UserUtils::userBackupCheckSumKey, *sum);
    else
        batch.Delete(UserUtils::userBackupCheckSumKey);
    if (store.Apply(batch))
        engine::Log::Warning(std::string("profile: the stored profile ") + why + "; it was kept under \"" +
                             UserUtils::userBackupKey + "\" and a new profile is used");
    else
        engine::Log::Error(std::string("profile: the stored profile ") + why +
                           " and could not be kept under \"" + UserUtils::userBackupKey +
                           "\"; a new profile is used");
}

}  // namespace

std::string UserUtils::CheckSum(std::string_view utf8Text) {
    // Unsigned arithmetic wraps by definition; the product is then read as two's complement.
    constexpr uint32_t k = kCheckSumAddend;
    uint32_t previous = 0;
    uint32_t position = 0;
    // Terms are whole numbers of at most 2^31 in size, so the sum stays exact up to 2^53, enough
    // for about four million units.
    double sum = 0.0;
    ForEachUtf16Unit(utf8Text, [&](uint32_t c) {
        ++position;
        // For "AB" the terms are 11 * 1 * 76 = 836 and 76 * 2 * 77 = 11704, giving "12540". A
        // product of 2^31 or more counts as negative.
        const uint32_t product = (previous + k) * position * (c + k);
        sum += static_cast<double>(static_cast<int32_t>(product));
        previous = c;
    });
    // Room for any finite double in whole digits: at most 309 and a sign.
    char text[512];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, sum, std::chars_format::fixed);
    return ec == std::errc{} ? std::string(text, end) : std::string();
}

std::string UserUtils::ProfileText(const CurrentUser& user) { return engine::WriteXml(user.Serialize()); }

bool UserUtils::WriteProfileOnDevice(const CurrentUser& user) {
    std::string text = ProfileText(user);
    // Must be computed before the text is moved into the batch.
    std::string sum = CheckSum(text);
    engine::PreferenceBatch batch;
    batch.SetString(userSaveKey, std::move(text)).SetString(userCheckSumKey, std::move(sum));
    if (engine::Preferences::Store().Apply(batch)) return true;
    engine::Log::Error("profile: the profile could not be saved; the previous save is kept");
    return false;
}

std::unique_ptr<CurrentUser> UserUtils::ReadProfileFromDevice() {
    engine::PreferenceStore& store = engine::Preferences::Store();
    if (!store.HasKey(userSaveKey)) return CurrentUser::CreateDefault();
    const std::optional<std::string> text = store.GetString(userSaveKey);
    // There is no text to back up here, so only a warning is logged.
    if (!text) {
        engine::Log::Warning("profile: the stored profile is not text; a new profile is used");
        return CurrentUser::CreateDefault();
    }
    const std::optional<std::string> stored = store.GetString(userCheckSumKey);
    // A missing checksum is refused just like a wrong one.
    if (!stored || *stored != CheckSum(*text)) {
        KeepRefused(store, *text, stored, "failed its checksum");
        return CurrentUser::CreateDefault();
    }
    const engine::XmlParseResult parsed = engine::ParseXml(*text);
    std::unique_ptr<CurrentUser> user;
    if (parsed.ok()) user = CurrentUser::TryDeserialize(parsed.root);
    if (!user) {
        KeepRefused(store, *text, stored,
                    parsed.ok() ? "could not be read" : "could not be read (" + parsed.error.Message() + ")");
        return CurrentUser::CreateDefault();
    }
    return user;
}

// The backup keys are left in place, so a refused profile stays recoverable.
bool UserUtils::RemoveProfileFromDevice() {
    engine::PreferenceBatch batch;
    batch.Delete(userSaveKey).Delete(userCheckSumKey);
    return engine::Preferences::Store().Apply(batch);
}

}  // namespace slowshot
