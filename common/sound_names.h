#pragma once

#include <array>
#include <string_view>

// Every music and sound name the game asks for, in one place. Code that plays one uses these;
// scene data that names one (a boss's hit sound, a flying icon's landing) picks from the lists
// below, and a content test checks that each of them is in the shipped catalogue.

namespace slowshot {

namespace musics {
inline constexpr std::string_view Menu = "Nhac_Menu";
inline constexpr std::string_view MenuHeadShot = "Nhac_Menu_HeadShot";
inline constexpr std::string_view Level = "Nhac_Nen";
inline constexpr std::string_view LevelHeadShot = "Nhac_Nen_HeadShot";
inline constexpr std::string_view Boss = "Nhac_Boss";

inline constexpr std::array kAll = {Menu, MenuHeadShot, Level, LevelHeadShot, Boss};
}  // namespace musics

namespace sounds {
// Played by the game's code under these fixed names.
inline constexpr std::string_view ButtonClick = "Button_Click";
inline constexpr std::string_view PlayerShoot = "Player_Ban_Cung";
inline constexpr std::string_view PlayerJump = "Player_Bay";
inline constexpr std::string_view PlayerLand = "Player_Tiep_Dat";
inline constexpr std::string_view PlayerSlide = "Player_Truot";
inline constexpr std::string_view PlayerRun = "Player_Chay";
inline constexpr std::string_view PlayerDie = "Player_Die";
inline constexpr std::string_view EnemyHit = "Enemy_Hit";
inline constexpr std::string_view HeadShot = "Head_Shot";
inline constexpr std::string_view BossFight = "Boss_Fight";
inline constexpr std::string_view BossHit = "Boss_Hit";
inline constexpr std::string_view BossDie = "Boss_Die";
inline constexpr std::string_view CheckPoint = "Check_Point";
inline constexpr std::string_view BarrelExplosion = "Bom_No";
inline constexpr std::string_view SpikeTrapShot = "Ban_Tru_Bay_Chong";
inline constexpr std::string_view SpikeTrapFall = "Bay_Chong_Roi";
inline constexpr std::string_view GetCoin = "Get_Coin";
inline constexpr std::string_view WinOpen = "Pop_Win_Open";
inline constexpr std::string_view WinOutfitPercent = "Pop_Win_Outfit_Percent";
inline constexpr std::string_view LoseOpen = "Pop_Lose_Open";
inline constexpr std::string_view UnlockNewOutfit = "Pop_Unlock_New_Outfit";
inline constexpr std::string_view OutfitOpen = "Pop_Outfit_Open";
inline constexpr std::string_view WeaponOpen = "Pop_Weapon_Open";
inline constexpr std::string_view RandomShopOpen = "Pop_Random_Shop_Open";
inline constexpr std::string_view RandomShopOpenBox = "Pop_Random_Shop_Mo_Hop";
inline constexpr std::string_view RandomShopBuyBow = "Pop_Random_Shop_Mua_Cung";
inline constexpr std::string_view DailyMissionClaim = "Pop_DailyMission_Nhan_thuong";

// Named by scene data: enemies' and the archer trap's `shootSoundName`.
inline constexpr std::string_view EnemyShootBow = "Enemy_Ban_Cung";   ///< an archer's arrow
inline constexpr std::string_view EnemyShootGun = "Enemy_Ban_Sung";   ///< a gunman's shot
inline constexpr std::string_view EnemyLightning = "Enemy_Set_Danh";  ///< a lightning strike
inline constexpr std::string_view ArcherTrapShoot = "Trap_Ban_Cung";  ///< the archer trap
// The gunman boss: `shootSoundName`.
inline constexpr std::string_view BossShootGun = "Boss_Ban_Sung";
// The bat boss: `bossLaughSoundName`, `shootSoundName`, `hitSoundName`.
inline constexpr std::string_view BatBossLaugh = "Boss_Doi_Laugh";
inline constexpr std::string_view BatBossAttack = "Boss_Doi_Attack";
inline constexpr std::string_view BatBossHit = "Boss_Doi_Hit";
// The slam boss: `bossLaughSoundName`, `shootSoundName` (the slam), `hitSoundName`.
inline constexpr std::string_view SlamBossLaugh = "Boss_Oak_Laugh";
inline constexpr std::string_view SlamBossSlam = "Boss_Oak_Slam";
inline constexpr std::string_view SlamBossHit = "Boss_Oak_Hit";
// The spider boss: `bossFightSoundName`, `bossAttackSoundName` (the tail), `hitSoundName`.
inline constexpr std::string_view SpiderBossFight = "Boss_Nhen_Fight";
inline constexpr std::string_view SpiderBossAttack = "Boss_Nhen_Attack";
inline constexpr std::string_view SpiderBossHit = "Boss_Nhen_Hit";
// The stone boss: `shootSoundName` (throw), `handSoundName`, `hand2SoundName`,
// `bossLaughSoundName`, `hitSoundName`.
inline constexpr std::string_view StoneBossThrow = "Boss_Stone_Throw";
inline constexpr std::string_view StoneBossSlam = "Boss_Stone_Slam";
inline constexpr std::string_view StoneBossSlam2 = "Boss_Stone_Slam_2";
inline constexpr std::string_view StoneBossLaugh = "Boss_Stone_Laugh";
inline constexpr std::string_view StoneBossHit = "Boss_Stone_Hit";
// The flying stone boss: `bossFightSoundName`, `Attack_1_Sound`, `Attack_2_Sound`,
// `Attack_3_Sound` (throw), `hitSoundName`.
inline constexpr std::string_view FlyingStoneBossFight = "Boss_Stone_Bay_Fight";
inline constexpr std::string_view FlyingStoneBossAttack1 = "Boss_Stone_Bay_Attack_1";
inline constexpr std::string_view FlyingStoneBossAttack2 = "Boss_Stone_Bay_Attack_2";
inline constexpr std::string_view FlyingStoneBossThrow = "Boss_Stone_Bay_Throw";
inline constexpr std::string_view FlyingStoneBossHit = "Boss_Stone_Bay_Hit";
// Flying reward icons: `audioStart` at launch, `audioClip` on arrival (the coin's landing plays
// GetCoin by itself).
inline constexpr std::string_view ItemFly = "Item_Fly";
inline constexpr std::string_view GetGem = "Get_Gem";
// Level scenery: the water splash, played at the sound volume.
inline constexpr std::string_view WaterSplash = "Water_Splash";

/// The names the game's code plays.
inline constexpr std::array kGame = {
    ButtonClick,       PlayerShoot,      PlayerJump,        PlayerLand,    PlayerSlide, PlayerRun,
    PlayerDie,         EnemyHit,         HeadShot,          BossFight,     BossHit,     BossDie,
    CheckPoint,        BarrelExplosion,  SpikeTrapShot,     SpikeTrapFall, GetCoin,     WinOpen,
    WinOutfitPercent,  LoseOpen,         UnlockNewOutfit,   OutfitOpen,    WeaponOpen,  RandomShopOpen,
    RandomShopOpenBox, RandomShopBuyBow, DailyMissionClaim,
};

/// The names scene data may give to enemies, traps, bosses, flying icons and scenery.
inline constexpr std::array kScene = {
    EnemyShootBow,
    EnemyShootGun,
    EnemyLightning,
    ArcherTrapShoot,
    BossShootGun,
    BatBossLaugh,
    BatBossAttack,
    BatBossHit,
    SlamBossLaugh,
    SlamBossSlam,
    SlamBossHit,
    SpiderBossFight,
    SpiderBossAttack,
    SpiderBossHit,
    StoneBossThrow,
    StoneBossSlam,
    StoneBossSlam2,
    StoneBossLaugh,
    StoneBossHit,
    FlyingStoneBossFight,
    FlyingStoneBossAttack1,
    FlyingStoneBossAttack2,
    FlyingStoneBossThrow,
    FlyingStoneBossHit,
    ItemFly,
    GetGem,
    WaterSplash,
};
}  // namespace sounds

}  // namespace slowshot
