#pragma once
// The keys the settings kill test writes, shared by the child that writes them and the parent
// that checks them: every key's value follows from one counter, so a file mixing two saves
// shows at once.
#include "platform/framework/SettingsStore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gobble_test {

inline constexpr const char* kCounterKey = "Kill.Counter";
inline constexpr int kPaddingKeys = 34;  // with the six test keys, a 40-key store

inline void ExpectKillKeys(platform::SettingsStore& store) {
  using platform::SettingKind;
  store.ExpectKind(kCounterKey, SettingKind::Int);
  store.ExpectKind("Kill.Big", SettingKind::Int64Text);
  store.ExpectKind("Kill.Float", SettingKind::Float);
  store.ExpectKind("Kill.Name", SettingKind::String);
  store.ExpectKind("Kill.List", SettingKind::JsonText);
  store.ExpectKind("Kill.Flag", SettingKind::Bool);
}

inline void SetPadding(platform::SettingsStore& store) {
  for (int i = 0; i < kPaddingKeys; ++i)
    store.SetString("Kill.Pad." + std::to_string(i), "padding value " + std::to_string(i));
}

inline std::string BigOf(int32_t n) {
  return std::to_string(int64_t{n} * 1000000007LL);
}
inline float FloatOf(int32_t n) {
  return static_cast<float>(n) * 0.5f;
}
inline std::string NameOf(int32_t n) {
  return "value-" + std::to_string(n);
}
inline std::vector<int> ListOf(int32_t n) {
  return {n, n + 1, n + 2};
}

inline void SetKillKeys(platform::SettingsStore& store, int32_t n) {
  store.SetInt(kCounterKey, n);
  store.SetString("Kill.Big", BigOf(n));
  store.SetFloat("Kill.Float", FloatOf(n));
  store.SetString("Kill.Name", NameOf(n));
  store.SetObject("Kill.List", ListOf(n));
  store.SetBool("Kill.Flag", n % 2 == 0);
}

}  // namespace gobble_test
