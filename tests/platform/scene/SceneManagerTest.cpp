// Scenes side by side and the persistent scene.
#include "SceneTestSupport.h"

#include "platform/engine/scene/SceneManager.h"

namespace {

using platform::GameObject;
using platform::LogLevel;
using platform::ObjectHandle;
using platform::Scene;
using platform::SceneManager;
using scenetest::Probe;

// Exercises scenes living side by side under one manager: what unloading a scene ends, and what
// escapes it by moving elsewhere first. Each test gets its own manager, while the inherited set-up
// starts a log capture and empties the static probe journal, which would otherwise carry entries
// from one test into the next. The tests create objects, move them by keeping or reparenting,
// unload a scene and then ask handles and journal what happened.
class SceneManagerTest : public scenetest::SceneTest {
 protected:
  SceneManager scenes;
};

TEST_F(SceneManagerTest, UnloadEndsTheSceneButNotThePersistentObjects) {
  Scene* menu = scenes.CreateScene("Menu");
  Scene* main = scenes.CreateScene("Main");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(scenes.CreateScene("Menu"), nullptr);
  EXPECT_EQ(scenes.CreateScene(""), nullptr);
  EXPECT_EQ(scenes.GetScene("Main"), main);
  EXPECT_EQ(scenes.GetScene("Persistent"), &scenes.Persistent());

  GameObject* framework = menu->CreateObject("Framework");
  GameObject* service = framework->CreateChild("Service");
  Probe* serviceProbe = service->AddComponent<Probe>();
  ASSERT_NE(serviceProbe, nullptr);
  // Keeping a root takes its whole subtree along, so the child reports the persistent scene too
  // and the menu is left without roots for the unload to reach.
  ASSERT_TRUE(scenes.KeepAcrossScenes(*framework));
  EXPECT_EQ(service->GetScene(), &scenes.Persistent());
  EXPECT_EQ(menu->RootCount(), 0u);

  GameObject* button = menu->CreateObject("Button");
  button->AddComponent<Probe>();
  ObjectHandle buttonHandle = button->Handle();
  // Drops whatever adding the probes wrote, so the comparison below sees only the hooks run by the
  // unload.
  Probe::Journal().clear();

  ASSERT_TRUE(scenes.UnloadScene("Menu"));
  EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"Button.disable", "Button.destroy"}));
  EXPECT_FALSE(buttonHandle.IsValid());
  EXPECT_EQ(scenes.GetScene("Menu"), nullptr);
  // Only Main is counted; the persistent scene is not part of the number.
  EXPECT_EQ(scenes.SceneCount(), 1u);
  // The stale pointer is still readable this frame, and takes no new objects.
  EXPECT_EQ(menu->CreateObject("late"), nullptr);
  // A scene of the same name can come back at once.
  EXPECT_NE(scenes.CreateScene("Menu"), nullptr);

  EXPECT_FALSE(scenes.UnloadScene("Persistent"));
  EXPECT_FALSE(scenes.UnloadScene("Nowhere"));
  EXPECT_TRUE(Logged(LogLevel::Warning, "Can not unload the scene 'Persistent'"));
  scenes.EndOfFrame();
  EXPECT_EQ(scenes.Persistent().Find("Framework/Service"), service);
  EXPECT_TRUE(serviceProbe->IsActiveAndEnabled());
}

TEST_F(SceneManagerTest, ReparentingAcrossScenesMovesTheSubtree) {
  Scene* a = scenes.CreateScene("A");
  Scene* b = scenes.CreateScene("B");
  GameObject* anchor = b->CreateObject("anchor");
  GameObject* item = a->CreateObject("item");
  GameObject* part = item->CreateChild("part");
  item->SetParent(anchor);
  EXPECT_EQ(part->GetScene(), b);
  EXPECT_EQ(a->RootCount(), 0u);

  ObjectHandle partHandle = part->Handle();
  // The part was created in A but now belongs to B, so it ends with B.
  scenes.UnloadScene("B");
  EXPECT_FALSE(partHandle.IsValid());
  scenes.EndOfFrame();
}

}  // namespace
