#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace slowshot {

class CurrentUser;

/// Storage of the profile in the preference store (`engine::Preferences::Store()`): the XML text under
/// "currentUser" and its checksum under "currentUser@", always written together.
class UserUtils {
public:
    static constexpr const char* userSaveKey = "currentUser";
    static constexpr const char* userCheckSumKey = "currentUser@";
    /// Where a stored profile that was refused (bad checksum, unreadable) is kept, so that it can be
    /// recovered by hand; the checksum that came with it goes to the second key.
    static constexpr const char* userBackupKey = "currentUser.backup";
    static constexpr const char* userBackupCheckSumKey = "currentUser@.backup";

    /// Writes the profile text and its checksum in one transaction. False (logged) when the store
    /// refused it; the previous profile is then still there, whole.
    static bool WriteProfileOnDevice(const CurrentUser& user);
    /// The stored profile, or a new default one when there is none or it is refused. A refused one is
    /// first copied to the backup keys. Never writes the profile keys.
    static std::unique_ptr<CurrentUser> ReadProfileFromDevice();
    /// Deletes the profile text and its checksum together.
    static bool RemoveProfileFromDevice();

    /// The text stored for `user`.
    static std::string ProfileText(const CurrentUser& user);
    /// The checksum text of a stored text: a position-weighted sum over its UTF-16 code units (malformed
    /// UTF-8 counts as U+FFFD per bad byte), printed as a plain decimal. The one routine for write and read.
    static std::string CheckSum(std::string_view utf8Text);
    /// The addend k of each term (q + k) * p * (c + k).
    static constexpr uint32_t kCheckSumAddend = 11;
};

}  // namespace slowshot
