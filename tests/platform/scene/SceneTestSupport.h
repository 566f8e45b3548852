#pragma once
// Components and helpers shared by the scene-tree tests.
#include "platform/engine/Log.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace scenetest {

// Writes every hook into a shared journal as "<owner name>.<hook>", and can run a callback
// from a hook to make the tree change under the walk.
class Probe : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "Probe";
  std::string_view TypeName() const override { return kTypeName; }

  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }

  std::string label;
  std::function<void(Probe&)> onDisable;

 protected:
  void OnEnable() override { Note("enable"); }
  void OnDisable() override {
    Note("disable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* hook) {
    Journal().push_back((label.empty() ? Owner()->Name() : label) + "." + hook);
  }
};

class Other : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "Other";
  std::string_view TypeName() const override { return kTypeName; }
};

// Captures the log for one test and clears the probe journal.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::StartCapture();
    Probe::Journal().clear();
  }
  void TearDown() override { platform::Log::StopCapture(); }

  static size_t CountAt(platform::LogLevel level) {
    size_t n = 0;
    for (const auto& line : platform::Log::Captured())
      if (line.level == level) ++n;
    return n;
  }
  static bool Logged(platform::LogLevel level, std::string_view text) {
    return platform::Log::CapturedContains(level, text);
  }
};

}  // namespace scenetest
