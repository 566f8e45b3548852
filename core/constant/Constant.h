#pragma once
// The game's constant groups: persisted settings keys, blackboard keys, timings, load
// priorities, layers and the base point. Keys are the exact texts stored on disk and in the
// blackboard; changing one loses the player's saved value.
#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace gobble::Constant {

namespace Setting {
inline constexpr const char* Language = "Setting.Language";
inline constexpr const char* SoundGroupMuted = "Setting.{0}Muted";    // {0}: sound group name
inline constexpr const char* SoundGroupVolume = "Setting.{0}Volume";  // {0}: sound group name
inline constexpr const char* MusicMuted = "Setting.MusicMuted";
inline constexpr const char* MusicVolume = "Setting.MusicVolume";
inline constexpr const char* SoundMuted = "Setting.SoundMuted";
inline constexpr const char* SoundVolume = "Setting.SoundVolume";
inline constexpr const char* UISoundMuted = "Setting.UISoundMuted";
inline constexpr const char* UISoundVolume = "Setting.UISoundVolume";
inline constexpr const char* Vibration = "Setting.Vibration";
inline constexpr const char* GameLevel = "Setting.GameLevel";
inline constexpr const char* LevelStartCountDic = "Setting.LevelStartCountDic";
inline constexpr const char* LevelFailedCountDic = "Setting.LevelFailedCountDic";
inline constexpr const char* GameCoin = "Setting.GameCoin";
inline constexpr const char* BestScore = "Setting.BestScore";
inline constexpr const char* StockHint = "Setting.StockHint";
inline constexpr const char* StarGroup = "Setting.StarGroup";
inline constexpr const char* RoleCurrentId = "Setting.Role.CurrentId";
inline constexpr const char* RoleLockInfo = "Setting.Role.LockInfo";
inline constexpr const char* IsCreatedPlayer = "Setting.Player.IsCreated";
inline constexpr const char* PlayerName = "Setting.Player.Name";
inline constexpr const char* PlayerGender = "Setting.Player.Gender";
inline constexpr const char* MaxHeight = "Setting.MaxHeight";
inline constexpr const char* LvEatAnimationSecond = "Setting.Lv.EatAnimationSecond";
inline constexpr const char* LvEarning = "Setting.Lv.Earning";
inline constexpr const char* LvOfflineIncome = "Setting.Lv.OfflineIncome";
inline constexpr const char* LvMaxKcal = "Setting.Lv.MaxKcal";
inline constexpr const char* LastTime = "Setting.Time.Last";
inline constexpr const char* FirstOpenTime = "Setting.Time.FirstOpen";
inline constexpr const char* GameOpenCount = "Setting.Game.OpenCount";
inline constexpr const char* Kcal = "Setting.Kcal";
inline constexpr const char* MaxKcal = "Setting.MaxKcal";
inline constexpr const char* FoodCurrentId = "Setting.Food.CurrentId";
inline constexpr const char* FoodLockInfo = "Setting.Food.LockInfo";
inline constexpr const char* PopUpCount = "Setting.PopUp.Count";
inline constexpr const char* CountInfo = "Setting.CountInfo";

// Every key above that the game stores (the settings store keeps others it finds as they are,
// unless they are very large).
inline constexpr const char* kStoredKeys[] = {Language,
                                              MusicMuted,
                                              MusicVolume,
                                              SoundMuted,
                                              SoundVolume,
                                              UISoundMuted,
                                              UISoundVolume,
                                              Vibration,
                                              GameLevel,
                                              LevelStartCountDic,
                                              LevelFailedCountDic,
                                              GameCoin,
                                              BestScore,
                                              StockHint,
                                              StarGroup,
                                              RoleCurrentId,
                                              RoleLockInfo,
                                              IsCreatedPlayer,
                                              PlayerName,
                                              PlayerGender,
                                              MaxHeight,
                                              LvEatAnimationSecond,
                                              LvEarning,
                                              LvOfflineIncome,
                                              LvMaxKcal,
                                              LastTime,
                                              FirstOpenTime,
                                              GameOpenCount,
                                              Kcal,
                                              MaxKcal,
                                              FoodCurrentId,
                                              FoodLockInfo,
                                              PopUpCount,
                                              CountInfo};

// SoundGroupMuted / SoundGroupVolume filled with a group name ("Music" -> "Setting.MusicMuted").
std::string SoundGroupMutedKey(std::string_view groupName);
std::string SoundGroupVolumeKey(std::string_view groupName);
}  // namespace Setting

namespace DataNode {
inline constexpr const char* SkipMenuScene = "Game.SkipMenu";
inline constexpr const char* IsPlayingMusic = "Music.IsPlaying";
inline constexpr const char* IsOpenPopUp = "Game.IsOpenPopUp";
inline constexpr const char* CameraPointEntityLogic = "Player.CameraPoint.EntityLogic";
inline constexpr const char* GameMode = "Game.Mode";
inline constexpr const char* KcalTemp = "Kcal.Temp";
inline constexpr const char* KcalFlyEndPos = "UI.KcalFlyEndPos";
inline constexpr const char* CoinFlyEndPos = "UI.CoinFlyEndPos";
}  // namespace DataNode

namespace Time {
inline constexpr float FirstEnterAppInvokeSeconds = 0.5f;
inline constexpr float SceneOutSeconds = 0.5f;
inline constexpr float SceneEnterSeconds = 0.5f;
// Date-time pattern of every stored time (day.month.year hour.minute.second, 24-hour clock).
inline constexpr const char* Format = "dd.MM.yyyy HH.mm.ss";
// Frames over which growth, camera and sky transitions are spread. Not a constant: while a
// model is being shown it is set to 1 so that everything jumps, then back to the default.
inline constexpr int DefaultChangeFrame = 30;
inline int ChangeFrame = DefaultChangeFrame;
}  // namespace Time

namespace Num {
// Tables keep fractional tuning values as integers in hundredths.
inline constexpr float DataTableInt2Float = 0.01f;
}  // namespace Num

// Load priorities by asset kind; a higher value loads first.
namespace AssetPriority {
inline constexpr int ConfigAsset = 100;
inline constexpr int DataTableAsset = 100;
inline constexpr int DictionaryAsset = 100;
inline constexpr int FontAsset = 50;
inline constexpr int MusicAsset = 20;
inline constexpr int SceneAsset = 0;
inline constexpr int SoundAsset = 30;
inline constexpr int UIFormAsset = 50;
inline constexpr int UISoundAsset = 30;
inline constexpr int SpriteAtlasAsset = 50;
inline constexpr int EnemyAsset = 30;
inline constexpr int RoadAsset = 30;
inline constexpr int DisplayObjectAsset = 80;
inline constexpr int EffectAsset = 10;
inline constexpr int MaterialAsset = 30;
inline constexpr int BulletinBoardAsset = 30;
inline constexpr int DamageAsset = 100;
inline constexpr int StillLifeAsset = 90;
inline constexpr int TextAsset = 30;
inline constexpr int MiscAsset = 30;
inline constexpr int PropAsset = 30;
inline constexpr int MainAsset = 100;
inline constexpr int CellAsset = 10;
}  // namespace AssetPriority

// Scene layers. The scene tree stores a layer as its id (0..31); the names below map to ids
// through one table (NameToLayer / LayerToName), and each XxxLayerId() resolves its id once.
namespace Layer {
inline constexpr const char* DefaultLayerName = "Default";
inline constexpr const char* UILayerName = "UI";
inline constexpr const char* HideLayerName = "Hide";
inline constexpr const char* UI3DLayerName = "UI3D";
inline constexpr const char* PlaneLayerName = "Plane";
inline constexpr const char* RagDollLayerName = "Ragdoll";
inline constexpr const char* TriggerLayerName = "Trigger";

// The layer id of `name`, or -1 when no layer has that name (names are case-sensitive).
int NameToLayer(std::string_view name);
// The name of layer `id`, or an empty view when the id has no name.
std::string_view LayerToName(int id);

int DefaultLayerId();
int UILayerId();
int HideLayerId();
int UI3DLayerId();
int PlaneLayerId();
int RagDollLayerId();
int TriggerLayerId();
}  // namespace Layer

// Where the scene decorations are placed.
namespace BasePoint {
inline constexpr float BaseX = 0.0f;
inline constexpr float BaseY = 0.0f;
inline constexpr float BaseZ = 0.0f;
inline const glm::vec3 Base{BaseX, BaseY, BaseZ};
}  // namespace BasePoint

}  // namespace gobble::Constant
