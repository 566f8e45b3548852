#pragma once
// The placement names of every ad request (the Location of an AdsEventInfo). They are also
// the stems of the analytics events of each ad ("<placement>_开始", "<placement>_成功"), so
// the texts are fixed, byte for byte.
namespace gobble::AdsPlacement {

// Interstitials (requested with the logic-call flag).
inline constexpr const char* IntGameFlow = "Int_GameFlow";
inline constexpr const char* IntKcalReturn = "Int_KcalReturn";
inline constexpr const char* IntOfflineKcalBase = "Int_OfflineKcalBase";

// Rewarded.
inline constexpr const char* RewSuccessKcalDouble = "Rew_SuccessKcalDouble";
inline constexpr const char* RewFailedKcalDouble = "Rew_FailedKcalDouble";
inline constexpr const char* RewOfflineKcalMul = "Rew_OfflineKcalMul";
inline constexpr const char* RewFormDoubleSell = "Rew_Form_DoubleSell";
inline constexpr const char* RewFormUnlockRole = "Rew_Form_UnlockRole";
inline constexpr const char* RewFormBuffAutoClick = "Rew_Form_BuffAutoClick";
inline constexpr const char* RewFormBuffBothHand = "Rew_Form_BuffBothHand";
inline constexpr const char* RewFormBuffDoubleKcal = "Rew_Form_BuffDoubleKcal";
inline constexpr const char* RewFormGetFood = "Rew_Form_GetFood";
inline constexpr const char* RewUnlockRole = "Rew_UnlockRole";
inline constexpr const char* RewardAdsBuffAutoClick = "RewardAds_BuffAutoClick";
inline constexpr const char* RewardAdsBuffBothHand = "RewardAds_BuffBothHand";
inline constexpr const char* RewardAdsBuffDoubleKcal = "RewardAds_BuffDoubleKcal";
inline constexpr const char* RewardAdsSellMulti = "RewardAds_SellMulti";
inline constexpr const char* RewardAdsUnlockNextFood = "RewardAds_UnlockNextFood";
inline constexpr const char* RewSkipLevel = "激励_跳过关卡";
inline constexpr const char* RewardAdsEarningUpgrade = "RewardAds_EarningUpgrade";
inline constexpr const char* RewardAdsEatSecondUpgrade = "RewardAds_EatSecondUpgrade";
inline constexpr const char* RewardAdsMaxKcalUpgrade = "RewardAds_MaxKcalUpgrade";
inline constexpr const char* RewardAdsOfflineIncomeUpgrade = "RewardAds_OfflineIncomeUpgrade";

}  // namespace gobble::AdsPlacement
