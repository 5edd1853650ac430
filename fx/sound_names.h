#pragma once

#include <array>
#include <string_view>

// Every music and sound name the game asks for, in one place. Code that plays one uses these;
// scene data that names one (a boss's hit sound, a flying icon's landing) picks from the lists
// below, and a content test checks that each of them is in the shipped catalogue.

namespace slowshot {

namespace musics {
inline constexpr std::string_view Nhac_Menu = "Nhac_Menu";
inline constexpr std::string_view Nhac_Menu_HeadShot = "Nhac_Menu_HeadShot";
inline constexpr std::string_view Nhac_Nen = "Nhac_Nen";
inline constexpr std::string_view Nhac_Nen_HeadShot = "Nhac_Nen_HeadShot";
inline constexpr std::string_view Nhac_Boss = "Nhac_Boss";

inline constexpr std::array kAll = {Nhac_Menu, Nhac_Menu_HeadShot, Nhac_Nen, Nhac_Nen_HeadShot, Nhac_Boss};
}  // namespace musics

namespace sounds {
// Played by the game's code under these fixed names.
inline constexpr std::string_view Button_Click = "Button_Click";
inline constexpr std::string_view Player_Ban_Cung = "Player_Ban_Cung";
inline constexpr std::string_view Player_Bay = "Player_Bay";
inline constexpr std::string_view Player_Tiep_Dat = "Player_Tiep_Dat";
inline constexpr std::string_view Player_Truot = "Player_Truot";
inline constexpr std::string_view Player_Chay = "Player_Chay";
inline constexpr std::string_view Player_Die = "Player_Die";
inline constexpr std::string_view Enemy_Hit = "Enemy_Hit";
inline constexpr std::string_view Head_Shot = "Head_Shot";
inline constexpr std::string_view Boss_Fight = "Boss_Fight";
inline constexpr std::string_view Boss_Hit = "Boss_Hit";
inline constexpr std::string_view Boss_Die = "Boss_Die";
inline constexpr std::string_view Check_Point = "Check_Point";
inline constexpr std::string_view Bom_No = "Bom_No";
inline constexpr std::string_view Ban_Tru_Bay_Chong = "Ban_Tru_Bay_Chong";
inline constexpr std::string_view Bay_Chong_Roi = "Bay_Chong_Roi";
inline constexpr std::string_view Get_Coin = "Get_Coin";
inline constexpr std::string_view Pop_Win_Open = "Pop_Win_Open";
inline constexpr std::string_view Pop_Win_Outfit_Percent = "Pop_Win_Outfit_Percent";
inline constexpr std::string_view Pop_Lose_Open = "Pop_Lose_Open";
inline constexpr std::string_view Pop_Unlock_New_Outfit = "Pop_Unlock_New_Outfit";
inline constexpr std::string_view Pop_Outfit_Open = "Pop_Outfit_Open";
inline constexpr std::string_view Pop_Weapon_Open = "Pop_Weapon_Open";
inline constexpr std::string_view Pop_Random_Shop_Open = "Pop_Random_Shop_Open";
inline constexpr std::string_view Pop_Random_Shop_Mo_Hop = "Pop_Random_Shop_Mo_Hop";
inline constexpr std::string_view Pop_Random_Shop_Mua_Cung = "Pop_Random_Shop_Mua_Cung";
inline constexpr std::string_view Pop_DailyMission_Nhan_thuong = "Pop_DailyMission_Nhan_thuong";

// Named by scene data: enemies' and the archer trap's `shootSoundName`.
inline constexpr std::string_view Enemy_Ban_Cung = "Enemy_Ban_Cung";  ///< an archer's arrow
inline constexpr std::string_view Enemy_Ban_Sung = "Enemy_Ban_Sung";  ///< a gunman's shot
inline constexpr std::string_view Enemy_Set_Danh = "Enemy_Set_Danh";  ///< a lightning strike
inline constexpr std::string_view Trap_Ban_Cung = "Trap_Ban_Cung";    ///< the archer trap
// The gunman boss: `shootSoundName`.
inline constexpr std::string_view Boss_Ban_Sung = "Boss_Ban_Sung";
// The bat boss: `bossLaughSoundName`, `shootSoundName`, `hitSoundName`.
inline constexpr std::string_view Boss_Doi_Laugh = "Boss_Doi_Laugh";
inline constexpr std::string_view Boss_Doi_Attack = "Boss_Doi_Attack";
inline constexpr std::string_view Boss_Doi_Hit = "Boss_Doi_Hit";
// The slam boss: `bossLaughSoundName`, `shootSoundName` (the slam), `hitSoundName`.
inline constexpr std::string_view Boss_Groot_Laugh = "Boss_Groot_Laugh";
inline constexpr std::string_view Boss_Groot_Slam = "Boss_Groot_Slam";
inline constexpr std::string_view Boss_Groot_Hit = "Boss_Groot_Hit";
// The spider boss: `bossFightSoundName`, `bossAttackSoundName` (the tail), `hitSoundName`.
inline constexpr std::string_view Boss_Nhen_Fight = "Boss_Nhen_Fight";
inline constexpr std::string_view Boss_Nhen_Attack = "Boss_Nhen_Attack";
inline constexpr std::string_view Boss_Nhen_Hit = "Boss_Nhen_Hit";
// The stone boss: `shootSoundName` (throw), `handSoundName`, `hand2SoundName`,
// `bossLaughSoundName`, `hitSoundName`.
inline constexpr std::string_view Boss_Stone_Throw = "Boss_Stone_Throw";
inline constexpr std::string_view Boss_Stone_Slam = "Boss_Stone_Slam";
inline constexpr std::string_view Boss_Stone_Slam_2 = "Boss_Stone_Slam_2";
inline constexpr std::string_view Boss_Stone_Laugh = "Boss_Stone_Laugh";
inline constexpr std::string_view Boss_Stone_Hit = "Boss_Stone_Hit";
// The flying stone boss: `bossFightSoundName`, `Attack_1_Sound`, `Attack_2_Sound`,
// `Attack_3_Sound` (throw), `hitSoundName`.
inline constexpr std::string_view Boss_Stone_Bay_Fight = "Boss_Stone_Bay_Fight";
inline constexpr std::string_view Boss_Stone_Bay_Attack_1 = "Boss_Stone_Bay_Attack_1";
inline constexpr std::string_view Boss_Stone_Bay_Attack_2 = "Boss_Stone_Bay_Attack_2";
inline constexpr std::string_view Boss_Stone_Bay_Throw = "Boss_Stone_Bay_Throw";
inline constexpr std::string_view Boss_Stone_Bay_Hit = "Boss_Stone_Bay_Hit";
// Flying reward icons: `audioStart` at launch, `audioClip` on arrival (the coin's landing plays
// Get_Coin by itself).
inline constexpr std::string_view Item_Fly = "Item_Fly";
inline constexpr std::string_view Get_Gem = "Get_Gem";
// Level scenery: the water splash, played at the sound volume.
inline constexpr std::string_view Water_Splash = "Water_Splash";

/// The names the game's code plays.
inline constexpr std::array kGame = {
    Button_Click,
    Player_Ban_Cung,
    Player_Bay,
    Player_Tiep_Dat,
    Player_Truot,
    Player_Chay,
    Player_Die,
    Enemy_Hit,
    Head_Shot,
    Boss_Fight,
    Boss_Hit,
    Boss_Die,
    Check_Point,
    Bom_No,
    Ban_Tru_Bay_Chong,
    Bay_Chong_Roi,
    Get_Coin,
    Pop_Win_Open,
    Pop_Win_Outfit_Percent,
    Pop_Lose_Open,
    Pop_Unlock_New_Outfit,
    Pop_Outfit_Open,
    Pop_Weapon_Open,
    Pop_Random_Shop_Open,
    Pop_Random_Shop_Mo_Hop,
    Pop_Random_Shop_Mua_Cung,
    Pop_DailyMission_Nhan_thuong,
};

/// The names scene data may give to enemies, traps, bosses, flying icons and scenery.
inline constexpr std::array kScene = {
    Enemy_Ban_Cung,
    Enemy_Ban_Sung,
    Enemy_Set_Danh,
    Trap_Ban_Cung,
    Boss_Ban_Sung,
    Boss_Doi_Laugh,
    Boss_Doi_Attack,
    Boss_Doi_Hit,
    Boss_Groot_Laugh,
    Boss_Groot_Slam,
    Boss_Groot_Hit,
    Boss_Nhen_Fight,
    Boss_Nhen_Attack,
    Boss_Nhen_Hit,
    Boss_Stone_Throw,
    Boss_Stone_Slam,
    Boss_Stone_Slam_2,
    Boss_Stone_Laugh,
    Boss_Stone_Hit,
    Boss_Stone_Bay_Fight,
    Boss_Stone_Bay_Attack_1,
    Boss_Stone_Bay_Attack_2,
    Boss_Stone_Bay_Throw,
    Boss_Stone_Bay_Hit,
    Item_Fly,
    Get_Gem,
    Water_Splash,
};
}  // namespace sounds

}  // namespace slowshot
