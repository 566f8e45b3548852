// The command-line driver, run as a separate process the way anyone runs it.
#include "GameTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>

namespace gobble_test {
namespace {

struct ProcessResult {
  int status = -1;
  std::string output;
};

ProcessResult Gobble(const std::string& arguments) {
  const std::string command = std::string(GOBBLE_BINARY_DIR) + "/gobble " + arguments + " 2>&1";
  ProcessResult run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

TEST(CommandLineTest, HeadlessRunDumpsTheStateItEndsIn) {
  ScratchFolder folder;
  const std::string dump = folder.Path() + "/state.json";
  const std::string log = folder.Path() + "/gobble.log";
  const ProcessResult run = Gobble(
      "--headless --data-dir '" + folder.Path() + "/data' --dump-state '" + dump + "' --clock '" +
      kClockText + "' --seed 3 --log '" + log + "' --assets '" + SourceAssets() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  const nlohmann::json state = nlohmann::json::parse(ReadText(dump), nullptr, false);
  ASSERT_TRUE(state.is_object()) << ReadText(dump);
  EXPECT_EQ(state["frame"], 300);  // the default
  EXPECT_EQ(state["procedure"], "ProcedurePreload");
  EXPECT_EQ(state["settings"]["Setting.Game.OpenCount"], 1);
  EXPECT_EQ(state["settings"]["Setting.Time.FirstOpen"], kClockText);
  EXPECT_NE(ReadText(log).find("Load dictionary 'Assets/GameMain/Localization/"),
            std::string::npos);
}

TEST(CommandLineTest, WithoutHeadlessItWarnsAndRunsHeadless) {
  ScratchFolder folder;
  const ProcessResult run = Gobble("--frames 3 --data-dir '" + folder.Path() + "' --dump-state '" +
                                   folder.Path() + "/s.json'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("The game window comes later; running headless."), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(ReadText(folder.Path() + "/s.json"))["frame"], 3);
}

TEST(CommandLineTest, BadArgumentsFail) {
  ScratchFolder folder;
  EXPECT_NE(
      Gobble("--headless --data-dir '" + folder.Path() + "' --clock '31.02.2026 10.00.00'").status,
      0);
  EXPECT_NE(Gobble("--headless --frames -4").status, 0);
  EXPECT_NE(Gobble("--headless --no-such-option").status, 0);
}

TEST(CommandLineTest, HelpExplainsEveryOption) {
  const ProcessResult run = Gobble("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"--headless", "--data-dir", "--frames", "--dump-state", "--clock",
                             "--seed", "--log", "--assets"})
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace gobble_test
