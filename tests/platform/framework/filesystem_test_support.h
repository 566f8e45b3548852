#pragma once
// Support for the tests of the state services: a fresh temporary folder for one test (removed
// with everything in it afterwards) with helpers to put raw bytes into it and read them back,
// and a capture of the log lines written while it lives.
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace gobble_test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gobble-state-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
  }
  // The whole file; "" when it cannot be opened.
  std::string Read(std::string_view name) const {
    std::string bytes;
    if (std::FILE* f = std::fopen(File(name).c_str(), "rb")) {
      char buffer[4096];
      size_t n = 0;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
      std::fclose(f);
    }
    return bytes;
  }
  bool Exists(std::string_view name) const { return std::filesystem::exists(File(name)); }
  // Entry names in the folder that begin with `prefix`, sorted.
  std::vector<std::string> Names(std::string_view prefix = {}) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      std::string name = entry.path().filename().string();
      if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

// Captures every log line from construction until Stop (or destruction) and keeps them.
class CapturedLog {
 public:
  CapturedLog() { platform::Log::StartCapture(); }
  ~CapturedLog() { Stop(); }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  const std::vector<platform::LogLine>& Stop() {
    if (running_) lines_ = platform::Log::StopCapture();
    running_ = false;
    return lines_;
  }
  // The texts of the lines at `level`.
  std::vector<std::string> At(platform::LogLevel level) {
    Stop();
    std::vector<std::string> texts;
    for (const auto& line : lines_)
      if (line.level == level) texts.push_back(line.text);
    return texts;
  }
  bool Contains(platform::LogLevel level, std::string_view needle) {
    for (const std::string& text : At(level))
      if (text.find(needle) != std::string::npos) return true;
    return false;
  }
  size_t Size() { return Stop().size(); }

 private:
  bool running_ = true;
  std::vector<platform::LogLine> lines_;
};

}  // namespace gobble_test
