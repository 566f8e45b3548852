// The settings file reader: the bytes are settings.json (and, when they hold a form feed, the
// part after it is the backup). Load must never crash, and what the store keeps must write out
// and read back the same.
#include "FuzzSupport.h"
#include "platform/framework/FileSystem.h"
#include "platform/framework/SettingsStore.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Files in memory: nothing of the fuzzer's touches the disk. The store's flusher calls it
// from its own thread, hence the lock.
class MemoryFiles final : public platform::FileSystem {
 public:
  std::map<std::string, std::string> files;
  std::recursive_mutex mutex;

  bool ReadFile(const std::string& path, std::string& out, std::string& error) override {
    std::lock_guard lock(mutex);
    const auto it = files.find(path);
    if (it == files.end()) {
      error = "no such file";
      return false;
    }
    out = it->second;
    return true;
  }
  bool WriteFileAtomic(const std::string& path, std::string_view data, bool,
                       std::string&) override {
    std::lock_guard lock(mutex);
    files[path] = std::string(data);
    return true;
  }
  bool Rename(const std::string& from, const std::string& to, std::string& error) override {
    std::lock_guard lock(mutex);
    const auto it = files.find(from);
    if (it == files.end()) {
      error = "no such file";
      return false;
    }
    files[to] = it->second;
    files.erase(from);
    return true;
  }
  bool Remove(const std::string& path, std::string&) override {
    std::lock_guard lock(mutex);
    files.erase(path);
    return true;
  }
  bool Exists(const std::string& path) override {
    std::lock_guard lock(mutex);
    return files.count(path) != 0;
  }
  bool ListDirectory(const std::string&, std::vector<std::string>&, std::string&) override {
    return true;
  }
  bool MakeDirectories(const std::string&, std::string&) override { return true; }
  bool SyncFile(const std::string&, std::string&) override { return true; }
  bool SyncDirectory(const std::string&, std::string&) override { return true; }
};

void ExpectGameKinds(platform::SettingsStore& store) {
  using platform::SettingKind;
  // The flusher need not wait between writes: there is no disk to spare.
  store.SetFlushInterval(std::chrono::milliseconds(0));
  store.ExpectKind("Setting.GameLevel", SettingKind::Int);
  store.ExpectKind("Setting.GameCoin", SettingKind::Int64Text);
  store.ExpectKind("Setting.Food.LockInfo", SettingKind::JsonText);
  store.ExpectKind("Setting.MusicVolume", SettingKind::Float);
  store.ExpectKind("Setting.Vibration", SettingKind::Bool);
  store.DeclareKey("Setting.Player.Name");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gobble_fuzz::QuietConsole();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = gobble_fuzz::AsText(data, size);
  const size_t split = text.find('\f');
  MemoryFiles files;
  files.files["/data/settings.json"] = std::string(text.substr(0, split));
  if (split != std::string_view::npos)
    files.files["/data/settings.json.bak"] = std::string(text.substr(split + 1));

  platform::SettingsStore store(files);
  ExpectGameKinds(store);
  if (!store.Load("/data")) return 0;
  // Every key through every getter: a value of any kind must read without throwing.
  const nlohmann::json all = store.GetAllSettings();
  for (const auto& [key, value] : all.items()) {
    (void)value;
    (void)store.GetBool(key);
    (void)store.GetInt(key);
    (void)store.GetFloat(key);
    (void)store.GetString(key);
    (void)store.GetObject<std::vector<int>>(key, {});
  }
  // Whether or not the write is refused (a key held because it could not be read), what the
  // store keeps is what the file gives back.
  (void)store.SetInt("Fuzz.Written", 3);
  store.Save();
  const nlohmann::json kept = store.GetAllSettings();
  store.Shutdown();

  platform::SettingsStore again(files);
  ExpectGameKinds(again);
  if (!again.Load("/data") || again.GetAllSettings() != kept) __builtin_trap();
  again.Shutdown();
  return 0;
}
