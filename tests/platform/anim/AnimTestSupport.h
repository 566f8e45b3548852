/*
 * Lets animation tests run without asset files on disk and check what was logged. A test fills the
 * map with file texts, takes an asset cache that reads from it, and compares the resulting poses
 * within a tolerance. The fixture captures the log around each test, so errors and warnings can be
 * counted and searched.
 */
#pragma once
// Shared by the animation tests: in-memory asset files, log capture, vector checks.
#include "platform/anim/AnimationAssets.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <string>

namespace animtest {

// An asset reader over a map of file texts; counts the reads.
struct MemoryFiles {
  std::map<std::string, std::string> files;
  int reads = 0;

  // The reader keeps a plain pointer to this object, so the object must outlive the assets. Files
  // added later are still found.
  std::shared_ptr<platform::AnimationAssets> Assets() {
    return std::make_shared<platform::AnimationAssets>(
        [this](const std::string& name, std::string& out, std::string& error) {
          // Counted before the lookup, so failed reads count too.
          ++reads;
          auto it = files.find(name);
          if (it == files.end()) {
            error = "no such file";
            return false;
          }
          out = it->second;
          return true;
        });
  }
};

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::StartCapture(); }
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

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected,
                       float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angle between two rotations, in degrees.
inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
  // keeps a rounding excess from making acos return NaN.
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

}  // namespace animtest
