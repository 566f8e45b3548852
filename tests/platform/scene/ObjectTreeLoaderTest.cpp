// Object trees from JSON: components with fields and references, instancing, and bad input.
#include "SceneTestSupport.h"

#include "platform/engine/scene/ComponentFields.h"
#include "platform/engine/scene/EulerAngles.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/engine/scene/Scene.h"

#include <cstdio>
#include <fstream>

namespace {

using platform::ComponentFactory;
using platform::ComponentFields;
using platform::ComponentHandle;
using platform::GameObject;
using platform::LogLevel;
using platform::ObjectHandle;
using platform::ObjectTree;
using platform::ObjectTreeLoader;
using platform::Scene;
using scenetest::Probe;

// Feeds object-tree JSON to ObjectTreeLoader and checks the live objects that come out. The
// fixture registers a field reader for Follow and one for Probe; Parse or LoadFile turns text into
// an ObjectTree, and Instantiate then builds it in a scene or under a parent, as often as wanted.
// Follow holds plain fields and references, while Probe writes its hooks to a static journal.
// Types must be registered before a document naming them is parsed, as an unknown type is dropped
// with a warning. Bad items cost a warning each, but a malformed document gives one error and no
// tree.
class Follow : public platform::Component {
 public:
  // Register takes no name argument, so the name comes from the class, and it has to equal the
  // "type" string used in the JSON below.
  static constexpr std::string_view kTypeName = "Follow";
  std::string_view TypeName() const override { return kTypeName; }

  float speed = 1.0f;
  std::string label;
  // Doubles as the fallback when the field is read, so a bad or absent "offset" leaves it at zero.
  glm::vec3 offset{0.0f};
  ObjectHandle target;
  ComponentHandle<Probe> probe;
  // Entries keep their positions: a null or unresolved reference becomes an invalid handle instead
  // of being left out, so indices still match the JSON array.
  std::vector<ObjectHandle> points;
  // Snapshot taken inside OnEnable. Checking the handles after Instantiate would not show whether
  // they were set before the hook ran.
  bool referencesSetAtEnable = false;

 protected:
  void OnEnable() override { referencesSetAtEnable = target.IsValid() && probe.IsValid(); }
};

// Covers each form of reference: "#mouth" finds an object by id, "Body/Head" is a path from the
// object that owns the component, "." is that object itself, and null is no object. Hidden and Off
// each carry a Probe that must not be enabled, one because its object is inactive and one because
// the component is disabled.
constexpr const char* kHero = R"({
  "name": "Hero", "id": "hero", "layer": "UI3D", "tag": "Player",
  "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
  "components": [
    {"type": "Follow", "speed": 2.5, "label": "hero", "offset": [0, 1, 0],
     "target": "#mouth", "probe": "Body/Head", "points": [".", "Body", null]}
  ],
  "children": [
    {"name": "Body", "children": [
      {"name": "Head", "components": [{"type": "Probe", "label": "head"}],
       "children": [{"name": "Mouth", "id": "mouth", "position": [0, 0, 0.2]}]}
    ]},
    {"name": "Hidden", "active": false, "components": [{"type": "Probe", "label": "hidden"}]},
    {"name": "Off", "components": [{"type": "Probe", "label": "off", "enabled": false}]}
  ]
})";

class ObjectTreeLoaderTest : public scenetest::SceneTest {
 protected:
  // The base SetUp runs first, so log capture is already on and the journal empty when the types
  // are registered.
  void SetUp() override {
    SceneTest::SetUp();
    factory.Register<Probe>([](Probe& p, ComponentFields& in) { p.label = in.String("label"); });
    factory.Register<Follow>([](Follow& f, ComponentFields& in) {
      f.speed = in.Float("speed", 1.0f);
      f.label = in.String("label");
      f.offset = in.Vec3("offset", f.offset);
      // References are handed over as member pointers, not read as values: "#mouth" names an
      // object deeper in the tree, and each instance needs a handle to its own copy of it.
      in.Ref("target", &Follow::target);
      in.Ref("probe", &Follow::probe);
      in.RefList("points", &Follow::points);
    });
  }

  // Declared before the loader that is built from it, since members are constructed in declaration
  // order and destroyed in reverse.
  ComponentFactory factory;
  ObjectTreeLoader loader{factory};
  Scene scene{"Test"};
};

TEST_F(ObjectTreeLoaderTest, InstancesCarryFieldsAndTheirOwnReferences) {
  auto tree = loader.Parse("Entities/Hero.prefab.json", kHero);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(CountAt(LogLevel::Warning) + CountAt(LogLevel::Error), 0u);
  // Hero, Body, Head, Mouth, Hidden and Off make six; the inactive object counts too.
  EXPECT_EQ(tree->NodeCount(), 6u);
  EXPECT_EQ(tree->RootCount(), 1u);

  GameObject* first = tree->Instantiate(scene);
  GameObject* second = tree->Instantiate(scene);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Only the live probe went live, once per instance, with no inactive or disabled one.
  EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"head.enable", "head.enable"}));

  for (GameObject* hero : {first, second}) {
    SCOPED_TRACE(hero == first ? "first" : "second");
    EXPECT_EQ(hero->Name(), "Hero");
    EXPECT_EQ(hero->Layer(), 2);
    EXPECT_EQ(hero->Tag(), "Player");
    EXPECT_EQ(hero->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(hero->GetTransform().LocalScale(), glm::vec3(2));
    // A quaternion and its negation are the same rotation, so the dot product may come out as 1 or
    // -1; the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(hero->GetTransform().LocalRotation(),
                                  platform::QuatFromEuler({0, 90, 0}))),
                1.0f, 1e-5f);
    Follow* follow = hero->GetComponent<Follow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_FLOAT_EQ(follow->speed, 2.5f);
    EXPECT_EQ(follow->label, "hero");
    EXPECT_EQ(follow->offset, glm::vec3(0, 1, 0));
    EXPECT_TRUE(follow->referencesSetAtEnable);
    // Found by walking down from this hero, so a handle that pointed into the other instance would
    // fail here.
    EXPECT_EQ(follow->target.Get(), hero->Find("Body/Head/Mouth"));
    EXPECT_EQ(follow->probe.Get(), hero->Find("Body/Head")->GetComponent<Probe>());
    ASSERT_EQ(follow->points.size(), 3u);
    EXPECT_EQ(follow->points[0].Get(), hero);
    EXPECT_EQ(follow->points[1].Get(), hero->Find("Body"));
    EXPECT_FALSE(follow->points[2].IsValid());
    EXPECT_FALSE(hero->Find("Hidden")->ActiveSelf());
    Probe* off = hero->Find("Off")->GetComponent<Probe>();
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->Enabled());
  }
  // The instances are independent of each other.
  ObjectHandle secondMouth = second->GetComponent<Follow>()->target;
  // A target shared between the instances would die with the first one and leave the second's
  // handle invalid.
  first->Destroy();
  EXPECT_TRUE(secondMouth.IsValid());
}

TEST_F(ObjectTreeLoaderTest, InstantiatingUnderAParentKeepsTheFilePlacementLocal) {
  auto tree = loader.Parse("Entities/Hero.prefab.json", kHero);
  ASSERT_NE(tree, nullptr);
  GameObject* hand = scene.CreateObject("hand");
  hand->GetTransform().SetPosition({10, 0, 0});
  GameObject* hero = tree->Instantiate(*hand);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->Parent(), hand);
  // The file's position (1, 2, 3) stays local to the hand at (10, 0, 0), which has no rotation or
  // scale set, so the world position is (11, 2, 3).
  EXPECT_EQ(hero->GetTransform().Position(), glm::vec3(11, 2, 3));

  // An inactive parent does not stop instancing: the copy is built with its components, but they
  // are not active.
  hand->SetActive(false);
  GameObject* sleeping = tree->Instantiate(*hand);
  ASSERT_NE(sleeping, nullptr);
  EXPECT_FALSE(sleeping->ActiveInHierarchy());
  Follow* follow = sleeping->GetComponent<Follow>();
  ASSERT_NE(follow, nullptr);
  EXPECT_FALSE(follow->IsActiveAndEnabled());

  hand->Destroy();
  EXPECT_EQ(tree->Instantiate(*hand), nullptr);
}

// Each bad item sits next to good ones, to show that a warning drops just that item. The ids
// "entry 2" and "points[2]" count from zero, so both mean the third element.
TEST_F(ObjectTreeLoaderTest, BadItemsWarnWithFileAndObjectAndTheRestLoads) {
  constexpr const char* kBroken = R"({
    "name": "Hero", "layer": "Nope", "colour": "red",
    "components": [
      {"type": "Follow", "sped": 3, "target": "#nowhere", "probe": ".",
       "points": ["Body", "Body/Missing", 7], "offset": [1, 2]},
      {"type": "Sparkle"},
      {"kind": "Probe"}
    ],
    "children": [
      {"name": "Body", "position": [1, 2], "components": [{"type": "Probe", "label": "body"}]},
      42
    ]
  })";
  auto tree = loader.Parse("Entities/Broken.prefab.json", kBroken);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(CountAt(LogLevel::Error), 0u);
  const char* expected[] = {
      "object 'Hero': \"layer\" \"Nope\" is no layer name",
      "object 'Hero': unknown member 'colour'",
      "object 'Hero': unknown component type 'Sparkle'",
      "object 'Hero': component entry 2 has no \"type\"",
      "object 'Hero': a child that is not a JSON object",
      "object 'Hero/Body': \"position\" should be [x, y, z]",
      "object 'Hero', component 'Follow': unknown field 'sped'",
      "object 'Hero', component 'Follow': field 'offset' should be an array of 3 numbers",
      "object 'Hero', component 'Follow': field 'points[2]' should be a reference",
      "component 'Follow', field 'target': no object '#nowhere' in this tree",
      "component 'Follow', field 'points[1]': no object 'Body/Missing'",
      "component 'Follow', field 'probe': the object 'Hero' has no component",
  };
  for (const char* text : expected) {
    EXPECT_TRUE(Logged(LogLevel::Warning, text)) << text;
  }
  // Goes over every captured line, whatever its level, so a message that fails to name the file is
  // caught even if it is not in the list above.
  for (const auto& line : platform::Log::Captured())
    EXPECT_NE(line.text.find("'Entities/Broken.prefab.json'"), std::string::npos) << line.text;
  // Together with the loop over the expected texts, the equal count rules out extra or repeated
  // warnings.
  EXPECT_EQ(CountAt(LogLevel::Warning), std::size(expected));

  GameObject* hero = tree->Instantiate(scene);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->Layer(), 0);
  // Only Follow is left: the unknown type and the entry without a "type" were both skipped.
  EXPECT_EQ(hero->ComponentCount(), 1u);
  Follow* follow = hero->GetComponent<Follow>();
  ASSERT_NE(follow, nullptr);
  EXPECT_FALSE(follow->target.IsValid());
  // The path "." does resolve, to Hero, but Hero has no Probe, so a component reference needs both
  // the object and the component.
  EXPECT_FALSE(follow->probe.IsValid());
  ASSERT_EQ(follow->points.size(), 3u);
  EXPECT_EQ(follow->points[0].Get(), hero->FindChild("Body"));
  EXPECT_FALSE(follow->points[1].IsValid());
  EXPECT_EQ(follow->offset, glm::vec3(0));
  EXPECT_EQ(hero->Find("Body")->GetTransform().LocalPosition(), glm::vec3(0));
  EXPECT_NE(hero->Find("Body")->GetComponent<Probe>(), nullptr);
}

TEST_F(ObjectTreeLoaderTest, MalformedDocumentsGiveOneErrorAndNoTree) {
  // Children nested 100,000 deep took gigabytes (every object keeps its path) before the
  // depth was bounded while parsing.
  std::string deep;
  // As many closers as openers, so the text is well formed and depth is the only thing wrong with
  // it.
  for (int i = 0; i < 100000; ++i) deep += R"({"children":[)";
  for (int i = 0; i < 100000; ++i) deep += "]}";
  const std::string documents[] = {
      R"({"name": "Hero", )",
      "",
      R"([{"name": "Hero"}])",
      R"("Hero")",
      R"({"objects": {"name": "Hero"}})",
      R"({"name": "Hero", "position": )" + std::string(100000, '[') + std::string(100000, ']') +
          "}",
      deep,
  };
  for (const std::string& text : documents) {
    // Two of the documents are hundreds of thousands of characters long, so the trace shows just
    // their start.
    SCOPED_TRACE(text.substr(0, 80));
    // Capture starts again for each document, as the counts below are per document and errors from
    // earlier ones would add up.
    platform::Log::StartCapture();
    EXPECT_EQ(loader.Parse("Entities/Bad.prefab.json", text), nullptr);
    EXPECT_EQ(CountAt(LogLevel::Error), 1u);
    EXPECT_EQ(CountAt(LogLevel::Warning), 0u);
    EXPECT_TRUE(Logged(LogLevel::Error, "Can not load object tree 'Entities/Bad.prefab.json'"));
  }
  EXPECT_EQ(scene.RootCount(), 0u);
}

// LoadFile takes the name used in messages first and the path given to the reader second; the
// third argument replaces reading from disk.
TEST_F(ObjectTreeLoaderTest, FilesThroughTheDefaultOrAGivenReader) {
  const std::string path = testing::TempDir() + "scene_loader_test.scene.json";
  {
    // The inner block closes the stream, which flushes the text to disk before LoadFile opens it.
    std::ofstream file(path);
    file << R"({"objects": [
      {"name": "Rig", "children": [{"name": "Camera", "components": [{"type": "Probe"}]}]},
      {"name": "Player", "components": [{"type": "Follow", "target": "Rig/Camera",
                                         "probe": "Rig/Camera"}]}
    ]})";
  }
  auto tree = loader.LoadFile("Scenes/Main", path);
  // Removed before the tree is used: instancing works from what was parsed and does not go back to
  // the file.
  std::remove(path.c_str());
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->RootCount(), 2u);
  GameObject* rig = tree->Instantiate(scene);
  ASSERT_EQ(scene.RootCount(), 2u);
  // With several roots, all are created in the scene and the first one is returned.
  EXPECT_EQ(rig, scene.RootAt(0));
  Follow* follow = scene.Find("Player")->GetComponent<Follow>();
  // Rig is a separate root, not a child of Player, so a path can also be found from the roots of
  // the tree.
  EXPECT_EQ(follow->target.Get(), scene.Find("Rig/Camera"));
  EXPECT_TRUE(follow->probe.IsValid());

  EXPECT_EQ(loader.LoadFile("Scenes/Gone", testing::TempDir() + "no_such_file.json"), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Error, "Can not load object tree 'Scenes/Gone'"));

  // A reader fills the text and returns true, or sets the error and returns false; that error text
  // ends up in the log after the tree's name.
  auto memory = [](const std::string& p, std::string& out, std::string& error) {
    if (p != "virtual/hero") {
      error = "not in storage";
      return false;
    }
    out = kHero;
    return true;
  };
  EXPECT_NE(loader.LoadFile("Entities/Hero", "virtual/hero", memory), nullptr);
  EXPECT_EQ(loader.LoadFile("Entities/Other", "virtual/other", memory), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Error, "'Entities/Other': not in storage"));
}

TEST_F(ObjectTreeLoaderTest, FactoryRefusesDuplicatesAndCreatesByName) {
  // SetUp has already registered Probe, so a second registration is refused with false and a
  // warning.
  EXPECT_FALSE(factory.Register<Probe>());
  EXPECT_TRUE(Logged(LogLevel::Warning, "'Probe' is registered already"));
  std::unique_ptr<platform::Component> made = factory.Create("Follow");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->TypeName(), "Follow");
  EXPECT_EQ(factory.Create("Sparkle"), nullptr);
  // SetUp registers Probe before Follow, so the list is in name order, not in order of
  // registration.
  EXPECT_EQ(factory.TypeNames(), (std::vector<std::string>{"Follow", "Probe"}));
}

}  // namespace
