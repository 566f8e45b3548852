// The settings file survives SIGKILL at any moment: a child saves in a tight loop and is killed
// at random times, over and over; after each kill the folder must load cleanly, every key
// must hold the last value the child reported saved or the one it was saving, and all keys
// must come from the same save.
#include "filesystem_test_support.h"
#include "platform/engine/Log.h"
#include "platform/framework/SettingsStore.h"
#include "settings_kill_keys.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

using gobble_test::TempDir;
using platform::Log;
using platform::LogLevel;
using platform::SettingsStore;

constexpr int kRuns = 220;

class Child {
 public:
  explicit Child(const std::string& folder) {
    int fds[2];
    if (::pipe(fds) != 0) {
      ADD_FAILURE() << "pipe failed";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string program = SETTINGS_KILL_CHILD;
    std::string dir = folder;
    char* argv[] = {program.data(), dir.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) {
      ADD_FAILURE() << "cannot start " << program;
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~Child() {
    if (pid_ > 0) Kill();
    if (out_ >= 0) ::close(out_);
  }

  // Reads what the child wrote, waiting at most `timeout` for something new.
  void Pump(std::chrono::milliseconds timeout) {
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return;
    char buffer[4096];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n > 0) Parse(std::string_view(buffer, static_cast<size_t>(n)));
  }
  bool WaitReady(std::chrono::milliseconds limit) { return WaitFor(limit, ready_); }
  // Until the child has reported its first save (a loaded machine may take a while to run it).
  bool WaitFirstSave(std::chrono::milliseconds limit) { return WaitFor(limit, firstSave_); }
  bool WaitFor(std::chrono::milliseconds limit, const bool& flag) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!flag && !exited_ && std::chrono::steady_clock::now() < until) {
      Pump(std::chrono::milliseconds(20));
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        pid_ = -1;
        ADD_FAILURE() << "the child exited by itself, status " << status;
      }
    }
    return flag;
  }
  // SIGKILL, reap, then read everything it wrote before dying.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    for (;;) {
      char buffer[4096];
      const ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n <= 0) break;
      Parse(std::string_view(buffer, static_cast<size_t>(n)));
    }
  }

  int64_t LastSaved() const { return lastSaved_; }
  int64_t Saves() const { return saves_; }

 private:
  void Parse(std::string_view bytes) {
    partial_.append(bytes);
    size_t start = 0;
    for (size_t nl; (nl = partial_.find('\n', start)) != std::string::npos; start = nl + 1) {
      std::istringstream line(partial_.substr(start, nl - start));
      std::string word;
      int64_t n = 0;
      line >> word >> n;
      if (word == "ready") ready_ = true;
      if (word == "saved") {
        lastSaved_ = n;
        ++saves_;
        firstSave_ = true;
      }
    }
    partial_.erase(0, start);
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string partial_;
  bool ready_ = false;
  bool exited_ = false;
  bool firstSave_ = false;
  int64_t lastSaved_ = -1;
  int64_t saves_ = 0;
};

// Loads `folder` as the game would and checks that every key follows from one counter.
// Returns the counter, or -1 after a failure.
int64_t CheckFolder(const std::string& folder, const std::string& what) {
  Log::StartCapture();
  int64_t n = -1;
  {
    SettingsStore store;
    gobble_test::ExpectKillKeys(store);
    store.SetFlushInterval(std::chrono::milliseconds(0));
    EXPECT_TRUE(store.Load(folder)) << what;
    n = store.GetInt(gobble_test::kCounterKey, 0);
    if (n > 0) {
      const auto i = static_cast<int32_t>(n);
      EXPECT_EQ(store.GetString("Kill.Big"), gobble_test::BigOf(i)) << what;
      EXPECT_EQ(store.GetFloat("Kill.Float"), gobble_test::FloatOf(i)) << what;
      EXPECT_EQ(store.GetString("Kill.Name"), gobble_test::NameOf(i)) << what;
      EXPECT_EQ(store.GetObject<std::vector<int>>("Kill.List", {}), gobble_test::ListOf(i)) << what;
      EXPECT_EQ(store.GetBool("Kill.Flag", n % 2 != 0), n % 2 == 0) << what;
      EXPECT_EQ(store.Count(), 6u + gobble_test::kPaddingKeys) << what;
    }
  }
  const auto lines = Log::StopCapture();
  for (const auto& line : lines) {
    EXPECT_NE(line.level, LogLevel::Error) << what << ": " << line.text;
    EXPECT_NE(line.level, LogLevel::Warning) << what << ": " << line.text;
  }
  return ::testing::Test::HasFailure() ? -1 : n;
}

TEST(SettingsKillTest, EveryKillLeavesTheNewestOrPreviousSave) {
  TempDir dir;
  TempDir backupCheck;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 3000);

  int64_t known = 0;  // the counter the folder held after the last check
  int64_t totalSaves = 0;
  int inFlight = 0;    // kills that caught a save whose rename was done but not yet reported
  int savingRuns = 0;  // runs killed while the child was in its save loop
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Child child(dir.Path());
    if (run % 10 == 9) {
      // Now and then, kill it while it starts up and loads.
      std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng) / 6));
    } else {
      ASSERT_TRUE(child.WaitReady(std::chrono::seconds(20)));
      // The random moment is counted from the first save, so that on a busy machine the kill
      // still falls inside the save loop rather than before it.
      if (run % 2 == 0) {
        ASSERT_TRUE(child.WaitFirstSave(std::chrono::seconds(20)));
        ++savingRuns;
      }
      const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(rng));
      while (std::chrono::steady_clock::now() < until) child.Pump(std::chrono::milliseconds(0));
    }
    child.Kill();
    totalSaves += child.Saves();

    const int64_t reported = std::max(known, child.LastSaved());
    const int64_t found = CheckFolder(dir.Path(), "main file");
    ASSERT_GE(found, 0);
    ASSERT_TRUE(found == reported || found == reported + 1)
        << "the file holds save " << found << ", the child last reported " << reported;
    if (found == reported + 1 && child.LastSaved() >= 0) ++inFlight;
    known = found;
    EXPECT_TRUE(dir.Names("settings.json.corrupt").empty());

    // The backup, when there is one, is a complete file of an earlier or the same save.
    if (dir.Exists("settings.json.bak")) {
      backupCheck.Write("settings.json", dir.Read("settings.json.bak"));
      const int64_t backup = CheckFolder(backupCheck.Path(), "backup");
      ASSERT_GE(backup, 0);
      EXPECT_LE(backup, found);
    }
  }
  // The loop really ran: every run that waited for the save loop saw at least one save.
  EXPECT_GE(totalSaves, savingRuns);
  EXPECT_GT(savingRuns, kRuns / 3);
  std::printf("%d kills, %lld saves, %d kills between a rename and its report\n", kRuns,
              static_cast<long long>(totalSaves), inFlight);
}

}  // namespace
