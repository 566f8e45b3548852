// Objects: activity and hooks, hierarchy, finding, layers, components, handles and destruction.
#include "SceneTestSupport.h"

#include "platform/engine/scene/Layers.h"
#include "platform/engine/scene/Scene.h"

#include <functional>

namespace {

using platform::ComponentHandle;
using platform::GameObject;
using platform::Layers;
using platform::LogLevel;
using platform::ObjectHandle;
using platform::Scene;
using scenetest::Other;
using scenetest::Probe;
using Journal = std::vector<std::string>;

class GameObjectTest : public scenetest::SceneTest {
 protected:
  Journal& journal = Probe::Journal();
  Scene scene{"Test"};
};

TEST_F(GameObjectTest, ActiveInHierarchyFollowsAncestorsAndDrivesHooks) {
  GameObject* root = scene.CreateObject("root");
  GameObject* mid = root->CreateChild("mid");
  GameObject* leaf = mid->CreateChild("leaf");
  root->AddComponent<Probe>();
  Probe* leafProbe = leaf->AddComponent<Probe>();
  ASSERT_NE(leafProbe, nullptr);
  EXPECT_EQ(journal, (Journal{"root.enable", "leaf.enable"}));
  journal.clear();

  root->SetActive(false);
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_EQ(journal, (Journal{"root.disable", "leaf.disable"}));
  journal.clear();

  // A child switched off while its ancestor is off stays off when the ancestor returns.
  mid->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(root->ActiveInHierarchy());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_EQ(journal, (Journal{"root.enable"}));
  journal.clear();
  mid->SetActive(true);
  EXPECT_EQ(journal, (Journal{"leaf.enable"}));
  journal.clear();

  // A component disabled by its flag stays quiet through activity changes.
  leafProbe->SetEnabled(false);
  EXPECT_EQ(journal, (Journal{"leaf.disable"}));
  journal.clear();
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(journal, (Journal{"root.disable", "root.enable"}));
  EXPECT_FALSE(leafProbe->IsActiveAndEnabled());

  // Moving under an inactive parent deactivates; moving out again reactivates.
  journal.clear();
  GameObject* shelf = scene.CreateObject("shelf");
  shelf->SetActive(false);
  root->SetParent(shelf);
  EXPECT_EQ(journal, (Journal{"root.disable"}));
  root->SetParent(nullptr);
  EXPECT_EQ(journal, (Journal{"root.disable", "root.enable"}));
}

TEST_F(GameObjectTest, HooksStayPairedWhenAHookChangesTheTree) {
  GameObject* root = scene.CreateObject("root");
  GameObject* a = root->CreateChild("a");
  GameObject* b = root->CreateChild("b");
  Probe* aProbe = a->AddComponent<Probe>();
  Probe* bProbe = b->AddComponent<Probe>();
  ASSERT_TRUE(aProbe != nullptr && bProbe != nullptr);
  // a's OnDisable destroys b, which is about to get its own OnDisable from the same walk.
  aProbe->onDisable = [b](Probe&) { b->Destroy(); };
  ObjectHandle bHandle = b->Handle();
  journal.clear();

  root->SetActive(false);
  EXPECT_EQ(journal, (Journal{"a.disable", "b.disable", "b.destroy"}));
  EXPECT_FALSE(bHandle.IsValid());
  EXPECT_EQ(root->ChildCount(), 1u);
  EXPECT_FALSE(bProbe->IsActiveAndEnabled());  // still readable until the end of the frame
  journal.clear();
  root->SetActive(true);
  EXPECT_EQ(journal, (Journal{"a.enable"}));
}

TEST_F(GameObjectTest, AHookThatSwitchesAnotherObjectLeavesTheWalkWhole) {
  // a's OnDisable shows c (elsewhere in the tree) and hides d, with hooks of their own, in the
  // middle of the walk that still owes b its OnDisable; the walks reuse the same lists.
  GameObject* root = scene.CreateObject("root");
  GameObject* a = root->CreateChild("a");
  GameObject* b = root->CreateChild("b");
  GameObject* c = scene.CreateObject("c");
  GameObject* d = scene.CreateObject("d");
  Probe* aProbe = a->AddComponent<Probe>();
  ASSERT_NE(aProbe, nullptr);
  for (GameObject* object : {b, c, d}) ASSERT_NE(object->AddComponent<Probe>(), nullptr);
  c->SetActive(false);
  aProbe->onDisable = [c, d](Probe&) {
    c->SetActive(true);
    d->SetActive(false);
  };
  journal.clear();

  root->SetActive(false);
  EXPECT_EQ(journal, (Journal{"a.disable", "c.enable", "d.disable", "b.disable"}));
  journal.clear();
  root->SetActive(true);
  EXPECT_EQ(journal, (Journal{"a.enable", "b.enable"}));
}

TEST_F(GameObjectTest, DestroyRunsHooksEmptiesHandlesAndFreesAtCollect) {
  GameObject* root = scene.CreateObject("root");
  GameObject* child = root->CreateChild("child");
  GameObject* sleeper = child->CreateChild("sleeper");
  sleeper->SetActive(false);
  Probe* probe = child->AddComponent<Probe>();
  sleeper->AddComponent<Probe>();
  ObjectHandle childHandle = child->Handle();
  ObjectHandle sleeperHandle = sleeper->Handle();
  ComponentHandle<Probe> probeHandle(probe);
  ASSERT_EQ(probeHandle.Get(), probe);
  journal.clear();

  child->Destroy();
  // An inactive component is destroyed without a disable it never had an enable for.
  EXPECT_EQ(journal, (Journal{"child.disable", "child.destroy", "sleeper.destroy"}));
  EXPECT_FALSE(childHandle.IsValid());
  EXPECT_FALSE(sleeperHandle.IsValid());
  EXPECT_EQ(probeHandle.Get(), nullptr);
  EXPECT_EQ(root->ChildCount(), 0u);
  EXPECT_TRUE(child->IsDestroyed());
  EXPECT_EQ(child->Name(), "child");  // memory kept until the end of the frame
  EXPECT_EQ(child->CreateChild("late"), nullptr);
  EXPECT_EQ(child->AddComponent<Other>(), nullptr);
  EXPECT_EQ(scene.PendingDestroyedCount(), 1u);
  child->Destroy();  // twice is harmless
  EXPECT_EQ(journal.size(), 3u);

  scene.CollectDestroyed();
  EXPECT_EQ(scene.PendingDestroyedCount(), 0u);
  // New objects may reuse the freed slots; the old handles must not resolve to them.
  for (int i = 0; i < 4; ++i) root->CreateChild("new")->AddComponent<Probe>();
  EXPECT_FALSE(childHandle.IsValid());
  EXPECT_FALSE(sleeperHandle.IsValid());
  EXPECT_FALSE(probeHandle.IsValid());
}

TEST_F(GameObjectTest, ReissueEndsOldHandlesOfALiveObject) {
  GameObject* pooled = scene.CreateObject("pooled");
  GameObject* part = pooled->CreateChild("part");
  Probe* probe = part->AddComponent<Probe>();
  ObjectHandle oldHandle = pooled->Handle();
  ObjectHandle oldPart = part->Handle();
  ComponentHandle<Probe> oldProbe(probe);
  journal.clear();

  pooled->Reissue();
  EXPECT_FALSE(oldHandle.IsValid());
  EXPECT_FALSE(oldPart.IsValid());
  EXPECT_FALSE(oldProbe.IsValid());
  EXPECT_EQ(pooled->Handle().Get(), pooled);
  EXPECT_EQ(ComponentHandle<Probe>(probe).Get(), probe);
  EXPECT_TRUE(probe->IsActiveAndEnabled());
  EXPECT_TRUE(journal.empty());  // reuse is not a lifecycle event
}

TEST_F(GameObjectTest, ComponentsByType) {
  GameObject* root = scene.CreateObject("root");
  GameObject* hidden = root->CreateChild("hidden");
  hidden->SetActive(false);
  Probe* deep = hidden->CreateChild("deep")->AddComponent<Probe>();
  Other* other = root->AddComponent<Other>();
  Probe* first = root->AddComponent<Probe>();
  Probe* second = root->AddComponent<Probe>();

  EXPECT_EQ(root->GetComponent<Probe>(), first);
  EXPECT_EQ(root->GetComponent<platform::Component>(), other);
  std::vector<Probe*> probes;
  root->GetComponents(probes);
  EXPECT_EQ(probes, (std::vector<Probe*>{first, second}));
  EXPECT_EQ(hidden->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(hidden->GetComponentInChildren<Probe>(true), deep);
  probes.clear();
  root->GetComponentsInChildren(probes, true);
  EXPECT_EQ(probes, (std::vector<Probe*>{first, second, deep}));

  ComponentHandle<Probe> firstHandle(first);
  ComponentHandle<platform::Component> asBase = firstHandle;
  EXPECT_EQ(asBase.Get(), first);
  journal.clear();
  EXPECT_TRUE(root->RemoveComponent<Probe>());
  EXPECT_EQ(journal, (Journal{"root.disable", "root.destroy"}));
  EXPECT_FALSE(firstHandle.IsValid());
  EXPECT_EQ(root->GetComponent<Probe>(), second);
  EXPECT_FALSE(root->RemoveComponent(first));  // no longer there
  EXPECT_TRUE(root->RemoveComponent<Other>());
  EXPECT_FALSE(root->RemoveComponent<Other>());
}

// Lookups by a base class or by an interface that is not a component: the answers are kept
// per concrete class, so classes that hold the interface at different places inside them, and
// classes that lack it, must each get their own right answer, the first time and every time.
struct Ticking {
  virtual ~Ticking() = default;
  virtual int Tick() = 0;
  int ticks = 0;
};
struct Widget : platform::Component {
  std::string_view TypeName() const override { return "Widget"; }
};
struct Clock : Widget, Ticking {  // the interface after the component part
  int Tick() override { return ++ticks; }
};
struct Pad {
  virtual ~Pad() = default;
  double padding[3] = {};
};
struct Meter : Ticking, Pad, platform::Component {  // the component part last
  std::string_view TypeName() const override { return "Meter"; }
  int Tick() override { return ticks += 10; }
};

TEST_F(GameObjectTest, ComponentsByBaseClassAndInterface) {
  GameObject* root = scene.CreateObject("root");
  for (int round = 0; round < 2; ++round) {  // first answers, then the kept ones
    GameObject* o = root->CreateChild("o");
    Widget* widget = o->AddComponent<Widget>();
    Clock* clock = o->AddComponent<Clock>();
    Meter* meter = o->AddComponent<Meter>();
    Probe* probe = o->AddComponent<Probe>();

    EXPECT_EQ(o->GetComponent<Widget>(), widget);
    EXPECT_EQ(o->GetComponent<Clock>(), clock);
    EXPECT_EQ(o->GetComponent<const Meter>(), meter);
    std::vector<Widget*> widgets;
    o->GetComponents(widgets);
    EXPECT_EQ(widgets, (std::vector<Widget*>{widget, clock}));
    std::vector<Ticking*> ticking;
    o->GetComponents(ticking);
    ASSERT_EQ(ticking.size(), 2u);
    EXPECT_EQ(ticking[0], static_cast<Ticking*>(clock));
    EXPECT_EQ(ticking[1], static_cast<Ticking*>(meter));
    EXPECT_EQ(ticking[0]->Tick(), 1);
    EXPECT_EQ(ticking[1]->Tick(), 10);
    std::vector<Pad*> pads;
    o->GetComponents(pads);
    EXPECT_EQ(pads, (std::vector<Pad*>{static_cast<Pad*>(meter)}));
    EXPECT_EQ(o->GetComponent<Other>(), nullptr);
    EXPECT_EQ(o->GetComponent<platform::Component>(), widget);
    // Several kinds at once: one bit per kind, in the order asked.
    auto kinds = [](platform::Component* c) {
      return platform::ComponentKinds<Widget, Ticking, Pad, Probe>(c);
    };
    EXPECT_EQ(kinds(widget), 0b0001u);
    EXPECT_EQ(kinds(clock), 0b0011u);
    EXPECT_EQ(kinds(meter), 0b0110u);
    EXPECT_EQ(kinds(probe), 0b1000u);

    // A component that was never attached is still cast the ordinary way.
    Meter loose;
    EXPECT_EQ(platform::ComponentCast<Ticking>(&loose), static_cast<Ticking*>(&loose));
    EXPECT_EQ(platform::ComponentCast<Widget>(&loose), nullptr);
    EXPECT_EQ(platform::ComponentCast<Widget>(probe), nullptr);
    EXPECT_EQ(kinds(&loose), 0b0110u);
  }
}

// The scene keeps its component lists between calls: after every kind of change to the tree
// they must read exactly as a fresh walk of the roots would.
TEST_F(GameObjectTest, SceneComponentListsFollowEveryChangeOfTheTree) {
  Scene other("Other");
  auto walk = [](const Scene& s, bool includeInactive) {
    std::vector<Probe*> out;
    for (size_t i = 0; i < s.RootCount(); ++i)
      s.RootAt(i)->GetComponentsInChildren(out, includeInactive);
    return out;
  };
  auto listed = [](const Scene& s, bool includeInactive) {
    std::vector<Probe*> out;
    s.GetComponents(out, includeInactive);
    return out;
  };
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b");
  GameObject* c = b->CreateChild("c");
  a->AddComponent<Probe>();
  c->AddComponent<Probe>();
  other.CreateObject("d")->AddComponent<Probe>();

  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"add", [&] { b->AddComponent<Probe>(); }},
      {"add to a new child", [&] { a->CreateChild("e")->AddComponent<Probe>(); }},
      {"deactivate", [&] { b->SetActive(false); }},
      {"reactivate", [&] { b->SetActive(true); }},
      {"reorder roots", [&] { b->SetSiblingIndex(0); }},
      {"reorder children", [&] { a->FindChild("e")->SetSiblingIndex(0); }},
      {"reparent", [&] { c->SetParent(a); }},
      {"remove", [&] { a->RemoveComponent<Probe>(); }},
      {"move to the other scene", [&] { other.Adopt(*b); }},
      {"move under the other scene's root", [&] { a->SetParent(other.Find("d")); }},
      {"back as a root", [&] { scene.Adopt(*a); }},
      {"destroy", [&] { c->Destroy(); }},
      {"a hook adds while destroying",
       [&] {
         GameObject* f = scene.CreateObject("f");
         f->AddComponent<Probe>()->onDisable = [&](Probe&) {
           scene.CreateObject("g")->AddComponent<Probe>();
         };
         EXPECT_EQ(listed(scene, false), walk(scene, false));
         f->Destroy();
       }},
      {"destroy everything", [&] { scene.DestroyAll(); }},
  };
  for (const Step& step : steps) {
    for (bool inactive : {false, true}) {  // lists in use before the change
      listed(scene, inactive);
      listed(other, inactive);
    }
    step.change();
    for (bool inactive : {false, true}) {
      EXPECT_EQ(listed(scene, inactive), walk(scene, inactive)) << step.name;
      EXPECT_EQ(listed(other, inactive), walk(other, inactive)) << step.name;
    }
  }
}

TEST_F(GameObjectTest, FindByNameAndPath) {
  // root
  //   body
  //     arm (empty)
  //     arm
  //       hand
  //   arm
  //     mouth
  GameObject* root = scene.CreateObject("root");
  GameObject* body = root->CreateChild("body");
  GameObject* emptyArm = body->CreateChild("arm");
  GameObject* arm = body->CreateChild("arm");
  GameObject* hand = arm->CreateChild("hand");
  GameObject* rootArm = root->CreateChild("arm");
  GameObject* mouth = rootArm->CreateChild("mouth");
  hand->SetActive(false);  // inactive objects are found too

  EXPECT_EQ(root->FindChild("arm"), rootArm);
  EXPECT_EQ(root->FindChild("hand"), nullptr);
  // Depth first: the first "arm" in the body comes before the root's own.
  EXPECT_EQ(root->FindDescendant("arm"), emptyArm);
  EXPECT_EQ(root->FindDescendant("mouth"), mouth);
  EXPECT_EQ(root->FindDescendant("root"), nullptr);

  struct Case {
    const char* path;
    GameObject* expected;
  };
  const Case cases[] = {
      {"", root},
      {"body", body},
      {"body/arm/hand", hand},  // the second "arm" of body holds the hand
      {"arm/mouth", mouth},
      {"body/arm/mouth", nullptr},
      {"/body", nullptr},
      {"body/", nullptr},
      {"body//arm", nullptr},
      {"nobody", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(root->Find(c.path), c.expected) << c.path;
  EXPECT_EQ(scene.Find("root/body/arm/hand"), hand);
  EXPECT_EQ(scene.FindObject("mouth"), mouth);

  EXPECT_EQ(hand->PathBelow(*root), "body/arm/hand");
  EXPECT_EQ(root->PathBelow(*root), "");
  EXPECT_FALSE(root->PathBelow(*hand).has_value());
  EXPECT_EQ(root->Find(*mouth->PathBelow(*root)), mouth);
}

TEST_F(GameObjectTest, HierarchyChangesThatWouldBreakTheTreeAreRefused) {
  GameObject* root = scene.CreateObject("root");
  GameObject* child = root->CreateChild("child");
  GameObject* grandchild = child->CreateChild("grandchild");
  EXPECT_FALSE(root->SetParent(grandchild));
  EXPECT_FALSE(root->SetParent(root));
  EXPECT_TRUE(Logged(LogLevel::Warning, "'root' can not move under 'grandchild'"));
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(scene.RootCount(), 1u);

  GameObject* gone = scene.CreateObject("gone");
  gone->Destroy();
  EXPECT_FALSE(child->SetParent(gone));
  EXPECT_FALSE(gone->SetParent(root));
  EXPECT_EQ(child->Parent(), root);

  // Sibling order.
  GameObject* second = root->CreateChild("second");
  GameObject* third = root->CreateChild("third");
  third->SetSiblingIndex(0);
  EXPECT_EQ(root->ChildAt(0), third);
  EXPECT_EQ(root->ChildAt(1), child);
  child->SetSiblingIndex(99);
  EXPECT_EQ(root->ChildAt(2), child);
  EXPECT_EQ(second->SiblingIndex(), 1u);
}

TEST_F(GameObjectTest, LayersByNameAndRecursively) {
  struct Case {
    const char* name;
    int id;
  };
  const Case table[] = {{"Default", 0}, {"Hide", 1}, {"UI3D", 2},   {"Plane", 3},
                        {"Ragdoll", 4}, {"UI", 5},   {"Trigger", 6}};
  for (const Case& c : table) {
    EXPECT_EQ(Layers::NameToLayer(c.name), c.id) << c.name;
    EXPECT_EQ(Layers::LayerToName(c.id), c.name);
  }
  EXPECT_EQ(Layers::NameToLayer("ui"), -1);
  EXPECT_EQ(Layers::LayerToName(31), "");
  EXPECT_EQ(Layers::Mask(5), 32u);

  GameObject* root = scene.CreateObject("decoration");
  GameObject* leaf = root->CreateChild("a")->CreateChild("b");
  EXPECT_TRUE(root->SetLayerRecursively(Layers::NameToLayer("Hide")));
  EXPECT_EQ(leaf->Layer(), 1);
  EXPECT_FALSE(root->SetLayer(32));
  EXPECT_FALSE(root->SetLayerRecursively(-1));
  EXPECT_EQ(root->Layer(), 1);
  EXPECT_EQ(leaf->Layer(), 1);
  EXPECT_EQ(CountAt(LogLevel::Warning), 2u);
}

TEST_F(GameObjectTest, DestroyingTheSceneRunsEveryHook) {
  {
    Scene doomed("Doomed");
    GameObject* a = doomed.CreateObject("a");
    Probe* probe = a->AddComponent<Probe>();
    a->CreateChild("b")->AddComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // A hook trying to create objects in a dying scene is refused and does not loop forever.
    probe->onDisable = [&doomed](Probe&) { EXPECT_EQ(doomed.CreateObject("late"), nullptr); };
    journal.clear();
  }
  EXPECT_EQ(journal, (Journal{"a.disable", "b.disable", "a.destroy", "b.destroy"}));
}

}  // namespace
