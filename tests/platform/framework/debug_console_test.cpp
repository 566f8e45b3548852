// The debug console: the toggle key, what a snapshot gathers, and the ImGui window drawn
// without any GL (ImGui only builds its draw lists).
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/DebugConsole.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/ResourceLoader.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Exercises the console in three steps: the toggle key alone, the data a snapshot collects, and a
// window drawn by the real ImGui view. The snapshot case builds a form manager over a loader whose
// one file lives in memory, so a form opens without touching the disk. PlainForm adds nothing but
// the type name that the form's JSON refers to.
class PlainForm : public platform::FormLogic {
 public:
  static constexpr std::string_view kTypeName = "PlainForm";
  std::string_view TypeName() const override { return kTypeName; }
};

TEST(DebugConsoleTest, TheToggleKeyShowsAndHidesIt) {
  platform::DebugConsole console;
  EXPECT_FALSE(console.IsVisible());
  EXPECT_FALSE(console.HandleKey("a"));
  EXPECT_FALSE(console.IsVisible());
  EXPECT_TRUE(console.HandleKey("`"));
  EXPECT_TRUE(console.IsVisible());
  console.SetToggleKey("F1");
  // Once the key is replaced the old one is no longer consumed, so the console stays visible until
  // F1 arrives.
  EXPECT_FALSE(console.HandleKey("`"));
  EXPECT_TRUE(console.HandleKey("F1"));
  EXPECT_FALSE(console.IsVisible());
  // Drawing while hidden, or with no view, does nothing and is safe.
  console.Draw();
  console.Toggle();
  console.Draw();
}

TEST(DebugConsoleTest, ASnapshotShowsTheFrameTimeTheLogAndTheOpenForms) {
  platform::SceneManager scenes;
  platform::ComponentFactory factory;
  platform::RegisterFormLogic<PlainForm>(factory);
  platform::FormManager forms;
  forms.SetSceneManager(&scenes);
  forms.SetComponentFactory(&factory);
  forms.AddUIGroup("Default");
  platform::ResourceLoader loader("/mem");
  loader.SetFileAccess({[](const std::string& path, std::string& out, std::string& why) {
                          if (path != "/mem/Plain.json") {
                            why = "no such file";
                            return false;
                          }
                          out = R"({"name": "Plain", "components": [{"type": "PlainForm"}]})";
                          return true;
                        },
                        [](const std::string& path) { return path == "/mem/Plain.json"; }});
  forms.SetResourceLoader(&loader);
  const int id = forms.OpenUIForm("Assets/Plain.json", "Default");
  loader.Update(0, 0);
  platform::DebugConsole console;
  console.SetFormManager(&forms);
  platform::Log::Info("before the console attaches");
  // Log collection starts with the first Update: the line logged just before it must be missing
  // from the snapshot, the one just after it present. The two times differ to show which one is
  // reported: the second, 0.020 s, becomes 20 ms.
  console.Update(0.016f, 0.020f);
  platform::Log::Info("a line for the console {}", 42);
  const platform::DebugConsoleSnapshot s = console.Snapshot();
  EXPECT_FLOAT_EQ(s.frameMilliseconds, 20.0f);
  EXPECT_EQ(s.forms,
            (std::vector<std::string>{std::to_string(id) + " Assets/Plain.json (Default)"}));
  ASSERT_FALSE(s.log.empty());
  EXPECT_NE(s.log.back().find("a line for the console 42"), std::string::npos) << s.log.back();
  EXPECT_EQ(std::count_if(s.log.begin(), s.log.end(),
                          [](const std::string& l) {
                            return l.find("before the console") != std::string::npos;
                          }),
            0);
  console.Shutdown();
  // Must not reach the console any more, while the lines gathered before Shutdown stay readable,
  // hence the unchanged size.
  platform::Log::Info("after shutdown");
  EXPECT_EQ(console.Snapshot().log.size(), s.log.size());
}

TEST(DebugConsoleTest, TheImGuiWindowDrawsWithoutGl) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(540, 960);
  io.DeltaTime = 1.0f / 60.0f;
  // A null name keeps ImGui from reading or writing its settings file during the test.
  io.IniFilename = nullptr;
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  // Asking for the pixels builds the font atlas, which has to exist before NewFrame since no
  // renderer backend is set up here.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);

  platform::DebugConsole console;
  console.SetView(platform::MakeImGuiDebugConsoleView());
  console.Update(0.016f, 0.016f);
  console.Toggle();
  ImGui::NewFrame();
  console.Draw();
  ImGui::Render();
  // The draw data is valid only after Render; a vertex count above zero shows that the view really
  // submitted something.
  const ImDrawData* data = ImGui::GetDrawData();
  ASSERT_NE(data, nullptr);
  EXPECT_GT(data->TotalVtxCount, 0);
  EXPECT_TRUE(console.IsVisible());
  ImGui::DestroyContext();
}

}  // namespace
