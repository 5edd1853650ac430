#pragma once

#include <string>
#include <string_view>

namespace slowshot {

/// The remote switches' keys (`KeyRemote`).
namespace KeyRemote {
inline constexpr std::string_view ShowVideo = "show_video";
inline constexpr std::string_view VersionGame = "android_version";
inline constexpr std::string_view Type_Update = "type_update";
inline constexpr std::string_view Show_ButtonX2 = "button_x2";
inline constexpr std::string_view Show_API_Rate = "api_rate";
inline constexpr std::string_view Progress_revive_level_normal = "progress_revive_level_normal";
inline constexpr std::string_view Progress_revive_level_boss = "progress_revive_level_boss";
inline constexpr std::string_view Revive_Level = "Revive_Level";
}  // namespace KeyRemote

/// Their built-in defaults (`ValueRemote`).
namespace ValueRemote {
inline constexpr int ShowVideo = 1;
inline constexpr int VersionGame = 0;
inline constexpr int Type_Update = 0;
inline constexpr int Show_ButtonX2 = 1;
inline constexpr int Show_API_Rate = 1;
inline constexpr double Progress_revive_level_normal = 0.5;
inline constexpr double Progress_revive_level_boss = static_cast<double>(0.8f);
inline constexpr std::string_view Revive_Level = "";
}  // namespace ValueRemote

/// Remote configuration (`RemoteConfig`): a few switches changed for every player without a
/// release. Until values are active (`IsInit`) every read answers the caller's fallback; after
/// that, the active value, or the fallback when it cannot be read as the asked type.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual bool IsInit() const = 0;
    virtual int GetIntValue(std::string_view key, int valueDefault) const = 0;
    virtual float GetFloatValue(std::string_view key, double valueDefault) const = 0;
    virtual std::string GetStringValue(std::string_view key, std::string_view valueDefault) const = 0;
    virtual bool GetBooleanValue(std::string_view key, bool valueDefault) const = 0;

    bool isShowVideoAds() const { return GetIntValue(KeyRemote::ShowVideo, ValueRemote::ShowVideo) == 1; }
    bool isShowApiRate() const {
        return GetIntValue(KeyRemote::Show_API_Rate, ValueRemote::Show_API_Rate) == 1;
    }
    float Get_Progress_revive_level_normal() const {
        return GetFloatValue(KeyRemote::Progress_revive_level_normal,
                             ValueRemote::Progress_revive_level_normal);
    }
    float Get_Progress_revive_level_boss() const {
        return GetFloatValue(KeyRemote::Progress_revive_level_boss, 0.8);
    }
    std::string DataRevive() const {
        return GetStringValue(KeyRemote::Revive_Level, ValueRemote::Revive_Level);
    }
    /// Whether the win screen offers the double-coin video on `level`: every "button_x2"-th level;
    /// 0 (or less) never.
    bool OffersDoubleCoins(int level) const {
        const int every = GetIntValue(KeyRemote::Show_ButtonX2, ValueRemote::Show_ButtonX2);
        return every > 0 && level % every == 0;
    }
};

}  // namespace slowshot
