#pragma once
// A small world for entity and scene tests: a SceneManager, an empty component factory, a
// ResourceLoader over in-memory files, an EventPool whose notifications are recorded, and
// Frame() to run one frame of the services in the game's order.
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ResourceLoader.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace entity_test {

// The lines of the last capture, kept after it stopped.
inline std::vector<platform::LogLine>& LastCapture() {
  static std::vector<platform::LogLine> lines;
  return lines;
}
inline void StopCapture() {
  LastCapture() = platform::Log::StopCapture();
}
// True when a line of the last capture at `level` contains `needle`.
inline bool Captured(platform::LogLevel level, std::string_view needle) {
  for (const platform::LogLine& line : LastCapture())
    if (line.level == level && line.text.find(needle) != std::string::npos) return true;
  return false;
}

// Files under the asset root "/mem": files["Assets/X/y.json"] is read for that asset name.
class MemoryFiles {
 public:
  void Put(const std::string& assetName, std::string text) {
    files_["/mem/" + assetName.substr(7)] = std::move(text);  // drop "Assets/"
  }
  platform::ResourceLoader::FileAccess Access() {
    return {[this](const std::string& path, std::string& out, std::string& error) {
              auto it = files_.find(path);
              if (it == files_.end()) {
                error = "file not found";
                return false;
              }
              out = it->second;
              ++reads;
              return true;
            },
            [this](const std::string& path) { return files_.count(path) > 0; }};
  }
  int reads = 0;

 private:
  std::map<std::string, std::string> files_;
};

// Records every event delivered on the channels it listens to, as "Kind:detail" lines.
class EventRecorder {
 public:
  template <class Args>
  void Listen(platform::EventPool& pool, std::string kind, std::string (*describe)(const Args&)) {
    channels_.push_back(std::make_unique<Channel>(this, std::move(kind),
                                                  [describe](const platform::GameEventArgs& e) {
                                                    return describe(static_cast<const Args&>(e));
                                                  }));
    pool.Subscribe(Args::EventId(), channels_.back().get(), &Channel::On);
  }
  std::vector<std::string> lines;

 private:
  struct Channel {
    Channel(EventRecorder* r, std::string k,
            std::function<std::string(const platform::GameEventArgs&)> d)
        : recorder(r), kind(std::move(k)), describe(std::move(d)) {}
    void On(const void*, const platform::GameEventArgs& e) {
      recorder->lines.push_back(kind + ":" + describe(e));
    }
    EventRecorder* recorder;
    std::string kind;
    std::function<std::string(const platform::GameEventArgs&)> describe;
  };
  std::vector<std::unique_ptr<Channel>> channels_;
};

}  // namespace entity_test
