/*
 * Shows entities through the real data table, resource loader and entity manager while their input
 * comes from memory. A show looks up a row of kEntityTable, the row's asset name leads to a path
 * under /mem, the loader reads that path from `files`, and the manager builds the object. A first
 * show has no object until Frame() has run; ObjectOf(), ParentOf() and ChildOf() then look at it.
 * GameEntry and the serial ids are shared by the whole process, so the fixture resets them, and a
 * subclass with its own SetUp() must call this one first.
 */
#pragma once
// A small running world for the game's entities: the Entity table in GameEntry, entity
// templates in memory, an EntityManager with the game's groups, and a frame loop that runs
// the services in the game's order (entities update before loads complete, as the registry
// orders them). Frame() runs one frame of 1/60 s.
#include "core/GameEntry.h"
#include "core/datatable/DREntity.h"
#include "core/datatable/DataTableExtension.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/framework/ServiceComponent.h"
#include "presentation/entity/EntityExtension.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace entity_world {

// A row starts with a tab, so its first cell is empty; the id follows, and the last cell names the
// template. Row 50001, for example, leads to EntityFile("Fx").
inline constexpr const char* kEntityTable =
    "#\tEntity table\n"
    "\t1\tbox\tBox\n"
    "\t10001\tmodel\tModel\n"
    "\t20001\towner\tOwner\n"
    "\t50001\teffect\tFx\n"
    "\t60001\tdecoration\tDecor\n";

// The asset root /mem takes the place of "Assets" in an asset name, so "Assets/GameMain/..." is
// looked up as "/mem/GameMain/...". A key built otherwise would not be found.
inline std::string EntityFile(std::string_view name) {
  return "/mem/GameMain/Resources_Release/Entities/" + std::string(name) + ".prefab.json";
}

class EntityWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    files[EntityFile("Box")] = R"({"name": "Box", "position": [1, 2, 3]})";
    files[EntityFile("Model")] = R"({"name": "Model", "children": [{"name": "Mesh"}]})";
    files[EntityFile("Owner")] = R"({"name": "Owner", "children": [
        {"name": "Arm", "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": 2,
         "children": [{"name": "Effect", "position": [0, 0.5, 1], "scale": [1, 3, 1]}]}]})";
    files[EntityFile("Fx")] = R"({"name": "Fx", "position": [4, 4, 4]})";
    files[EntityFile("Decor")] = R"({"name": "Decor", "children": [{"name": "Leg",
        "children": [{"name": "Foot"}]}]})";

    gobble::DataTableExtension::RegisterDataRows();
    auto& tables = registry.Add<platform::DataTableManager>();
    std::string error;
    tables.CreateDataTable<gobble::DREntity>()->ParseData(
        kEntityTable, platform::DataTableEncoding::Text, {}, error);
    ASSERT_TRUE(error.empty()) << error;
    // The table manager is already in the registry at this point, so table lookups through
    // GameEntry can reach it.
    gobble::GameEntry::InitBuiltinComponents(registry);

    loader.SetAssetRoot("/mem");
    // Both functions look in `files` at the time of the call, so a test can add a template after
    // SetUp(). A missing path fails with a reason and does not fall back to the disk.
    loader.SetFileAccess({[this](const std::string& path, std::string& out, std::string& why) {
                            auto it = files.find(path);
                            if (it == files.end()) {
                              why = "file not found";
                              return false;
                            }
                            out = it->second;
                            return true;
                          },
                          [this](const std::string& path) { return files.count(path) > 0; }});
    manager.SetSceneManager(&scenes);
    manager.SetResourceLoader(&loader);
    manager.SetComponentFactory(&factory);
    manager.SetEventPool(&events);
    gobble::EntityExtension::AddEntityGroups(manager);
    gobble::EntityExtension::ResetSerialId();

    loop.MakeCurrent();
    loop.Hooks().events = [this] { events.Update(); };
    loop.Hooks().update = [this](float elapsed, float realElapsed) {
      // With the manager before the loader, an entity whose load completes in this frame gets its
      // first update in the next one.
      manager.Update(elapsed, realElapsed);
      loader.Update(elapsed, realElapsed);
    };
  }
  // GameEntry was set up from this fixture's registry, which is about to be destroyed.
  void TearDown() override { gobble::GameEntry::Clear(); }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) loop.RunFrame(1.0 / 60.0);
  }
  platform::GameObject* ObjectOf(int id) {
    platform::EntityLogic* logic = manager.GetEntity(id);
    return logic != nullptr ? logic->Owner() : nullptr;
  }
  platform::GameObject* ParentOf(int id) {
    // Null can mean that there is no such entity or that its object has no parent.
    platform::GameObject* object = ObjectOf(id);
    return object != nullptr ? object->Parent() : nullptr;
  }
  // The object at `path` below the entity's object, or nullptr.
  platform::GameObject* ChildOf(int id, std::string_view path) {
    platform::GameObject* object = ObjectOf(id);
    return object != nullptr ? object->Find(path) : nullptr;
  }

  std::map<std::string, std::string> files;
  platform::ComponentRegistry registry;
  platform::SceneManager scenes;
  platform::ComponentFactory factory;
  platform::ResourceLoader loader;
  platform::EventPool events;
  // Declared after the scenes, factory, loader and event pool it points to, and so destroyed
  // before them.
  platform::EntityManager manager;
  platform::FrameLoop loop;
};

}  // namespace entity_world
