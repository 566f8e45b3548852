/*
 * Builds one JSON object that describes the running game at one moment, from its clock and scenes
 * to its forms, settings and analytics. Build passes the same object through a chain of Dump
 * functions; those given the registry look their components up there, and a component that is not
 * registered leaves its keys out instead of giving empty values. The order of the chain matters,
 * since some functions extend or read what an earlier one wrote: DumpPlay adds to the hero object,
 * and DumpOffline and DumpNet search the list of forms.
 */
#include "app/lib/StateDump.h"

#include "ads/AdsComponent.h"
#include "ads/SDKComponent.h"
#include "app/lib/GameApp.h"
#include "contest/GameComponent.h"
#include "contest/LevelComponent.h"
#include "contest/LevelSceneComponent.h"
#include "contest/PlayerKillingForm.h"
#include "core/constant/Constant.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/Food.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/HeroData.h"
#include "gameplay/HeroEatLogic.h"
#include "gameplay/HeroModel.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/RoleComponent.h"
#include "net/NetComponent.h"
#include "pacing/PopUpComponent.h"
#include "pacing/TimeComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/ProcedureMachine.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/framework/SettingsStore.h"
#include "platform/framework/SoundManager.h"
#include "platform/framework/Variant.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkyMaterial.h"
#include "platform/render/VirtualCamera.h"
#include "presentation/CameraRigComponent.h"
#include "ui/UGuiForm.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace gobble {

namespace {

using nlohmann::json;

// 64-bit balances stay exact: JSON numbers are read back as 64-bit integers by the driver.
void DumpTime(const GameApp& game, json& state) {
  state["frame"] = game.FrameCount();
  state["gameSeconds"] = game.GameSeconds();
  state["clock"] = platform::FormatClockTime(game.Now());
}

void DumpProcedure(const platform::ComponentRegistry& registry, json& state) {
  const auto* procedure = registry.Get<platform::ProcedureMachine>();
  if (procedure == nullptr) return;
  state["procedure"] = procedure->CurrentProcedureName();
  json data = json::object();
  for (const auto& [name, value] : procedure->AllData()) {
    std::string text;
    // A value with no text form is left out here, unlike in DumpBlackboard, which gives the name
    // of its kind.
    if (platform::VariantToText(value, text)) data[name] = text;
  }
  state["procedureData"] = data;
}

void DumpScenes(const GameApp& game, json& state) {
  json names = json::array();
  const platform::SceneManager& scenes = game.Scenes();
  // In the scene manager's order, so entry 0 is scene 0; two scenes with the same name give two
  // entries.
  for (size_t i = 0; i < scenes.SceneCount(); ++i) names.push_back(scenes.SceneAt(i)->Name());
  state["scenes"] = names;
}

void DumpBalances(const platform::ComponentRegistry& registry, json& state) {
  if (const auto* kcal = registry.Get<KcalComponent>()) {
    // Creates the object that capacity and full are added to below, so it has to come first.
    state["kcal"] = {{"all", kcal->GetAllKcal()}, {"max", kcal->GetMaxKcalRecord()}};
    // The capacity exists once the Upgrade table is in (asking earlier would log).
    const auto* hero = registry.Get<HeroComponent>();
    if (hero != nullptr && hero->UpgradeHelper().UpgradeRowCount() > 0) {
      const auto& upgrade = hero->UpgradeHelper();
      const int64_t capacity = upgrade.GetMaxKcal(upgrade.LvMaxKcal());
      state["kcal"]["capacity"] = capacity;
      // Reaching the capacity exactly counts as full: with a capacity of 500, 500 kcal gives true
      // and 499 gives false. While the Upgrade table has no rows both keys are missing, so a check
      // on them has to wait for the table.
      state["kcal"]["full"] = kcal->GetAllKcal() >= capacity;
    }
  }
  if (const auto* coin = registry.Get<CoinComponent>()) state["coin"] = coin->GetAllCoin();
}

void DumpHero(const platform::ComponentRegistry& registry, json& state) {
  const auto* hero = registry.Get<HeroComponent>();
  if (hero == nullptr) return;
  // Assigns the object as a whole, replacing whatever the key held. It must therefore run before
  // DumpPlay, whose scale, skin, food and hands would otherwise be wiped out.
  state["hero"] = {
      {"created", hero->GetIsCreatedPlayer()},
      {"name", hero->GetPlayerName()},
      {"gender", hero->GetPlayerGender()},
      {"levels",
       {{"eatSecond", hero->GetLvEatSecond()},
        {"earning", hero->GetLvEarning()},
        {"offlineIncome", hero->GetLvOfflineIncome()},
        {"maxKcal", hero->GetLvMaxKcal()}}},
      {"maxHeight", hero->GetMaxHeight()},
      {"buffs",
       {{"autoClick", hero->GetBuffAutoClick()},
        {"bothHand", hero->GetBuffBothHand()},
        {"doubleKcal", hero->GetBuffDoubleKcal()}}},
  };
}

// A colour as an array in the order red, green, blue, alpha.
json Vector(const glm::vec4& v) {
  return json::array({v.r, v.g, v.b, v.a});
}

// The round of play and the hero at the table: how big it is, how its body is shaped, which
// hands are eating.
void DumpPlay(const platform::ComponentRegistry& registry, json& state) {
  const auto* game = registry.Get<GameComponent>();
  if (game == nullptr) return;
  const auto* nodes = registry.Get<platform::DataNodeTree>();
  // popUpOpen comes from the data node tree, not from the list of forms, so it can be compared
  // with the forms entry. Without a tree it is false.
  state["game"] = {{"started", game->IsGameStart()},
                   {"ended", game->IsGameEnd()},
                   {"popUpOpen", nodes != nullptr &&
                                     nodes->GetData<bool>(Constant::DataNode::IsOpenPopUp, false)}};
  const Hero* hero = game->GetHero();
  // The game keys above are written even when there is no hero yet. The second test is needed
  // because operator[] adds a missing key: without it a hero object could appear that holds a
  // scale but no name or levels.
  if (hero == nullptr || !state.contains("hero")) return;
  // The body model is what grows with the kcal; the hero entity around it keeps its size.
  const HeroModel* heroModel = hero->GetHeroModel();
  const platform::GameObject* sized =
      heroModel != nullptr && heroModel->Owner() != nullptr ? heroModel->Owner() : hero->Owner();
  // Only x is reported, which stands for the whole size as long as the model is scaled evenly.
  if (sized != nullptr) state["hero"]["scale"] = sized->GetTransform().LocalScale().x;
  if (heroModel != nullptr) {
    if (const platform::MeshRenderer* body = heroModel->Body()) {
      const auto& weights = body->BlendShapeWeights();
      // The first two weights in index order, so a check finds them at /hero/blendShapes/0 and
      // /hero/blendShapes/1.
      state["hero"]["blendShapes"] = json::array({weights[0], weights[1]});
    }
  }
  if (const auto& data = hero->GetData()) {
    // The role whose body the hero wears, and the food in its right hand (0: none yet).
    state["hero"]["skin"] = data->skinId;
    const HeroModel* model = hero->GetHeroModel();
    const Food* food = model != nullptr ? model->RightFood() : nullptr;
    state["hero"]["food"] =
        food != nullptr && food->GetData() != nullptr ? food->GetData()->foodId : 0;
  }
  // The hands need the eat logic as well as the data, so this key can be missing while skin and
  // food are there.
  if (const auto& data = hero->GetData(); data != nullptr && data->eatLogic != nullptr) {
    const auto hand = [](bool free) { return free ? "free" : "busy"; };
    state["hero"]["hands"] = {{"left", hand(data->eatLogic->IsLeftHandFree())},
                              {"right", hand(data->eatLogic->IsRightHandFree())}};
  }
}

// The main camera's distance and turn, and the level's sky.
void DumpView(const platform::ComponentRegistry& registry, json& state) {
  if (const auto* rig = registry.Get<CameraRigComponent>()) {
    if (const platform::VirtualCamera* camera = rig->GetCamera(CameraType::MainDefault)) {
      // The distance belongs to the virtual camera itself, while the angles come from the object
      // it sits on. A camera without an object therefore gives a distance and no pitch or yaw.
      json view = {{"distance", camera->cameraDistance}};
      if (const platform::GameObject* object = camera->Owner()) {
        // Local angles, so they are relative to the parent object if there is one. The turn about
        // z is not reported.
        const glm::vec3 euler = object->GetTransform().LocalEulerAngles();
        view["pitch"] = euler.x;
        view["yaw"] = euler.y;
      }
      state["camera"] = view;
    }
  }
  const auto* level = registry.Get<LevelSceneComponent>();
  const platform::RenderSettings* settings =
      level != nullptr ? level->SceneRenderSettings() : nullptr;
  if (settings != nullptr && settings->Skybox() != nullptr) {
    // color1 is the bottom of the sky and color2 its top. Without a skybox the key is missing, so
    // no sky can be told from a black one.
    state["sky"] = {{"color1", Vector(platform::SkyMaterial::Bottom(*settings->Skybox()))},
                    {"color2", Vector(platform::SkyMaterial::Top(*settings->Skybox()))}};
  }
}

// How many events each analytics sink has written to its file since boot.
void DumpAnalytics(const platform::ComponentRegistry& registry, json& state) {
  const auto* sdk = registry.Get<SDKComponent>();
  if (sdk == nullptr) return;
  // These four count lines, whatever type of event they hold, while the events object added below
  // counts design events by name. The sum of events need not match design.
  state["analytics"] = {
      {"design", sdk->Design().Service().File().LinesWritten()},
      {"social", sdk->Social().Service().File().LinesWritten()},
      {"channel", sdk->Channel().Service().File().LinesWritten()},
      {"attribution", sdk->Attribution().Service().File().LinesWritten()},
  };
  // The custom design events by name, as the first service wrote them (all runs of the folder).
  json byName = json::object();
  // The file is read from its start at every dump, so the cost grows with its length. If it cannot
  // be opened the loop gets no line and events stays an empty object.
  std::ifstream in(sdk->Design().Service().File().Path());
  for (std::string line; std::getline(in, line);) {
    // With exceptions turned off, a line that does not parse, such as one cut short, comes back as
    // a discarded value. That is not an object, so the next test skips it.
    const json event = json::parse(line, nullptr, false);
    if (!event.is_object() || event.value("type", "") != "design") continue;
    const std::string name = event.value("eventId", "");
    // A name seen for the first time starts from the default 0: three lines with the same eventId
    // take it to 1, 2 and 3.
    byName[name] = byName.value(name, 0) + 1;
  }
  state["analytics"]["events"] = byName;
}

void DumpCatalogues(const platform::ComponentRegistry& registry, json& state) {
  // The three catalogues do not depend on each other: a missing component drops its own key and
  // leaves the other two.
  if (const auto* food = registry.Get<FoodComponent>())
    state["food"] = {{"current", food->GetCurrentFoodId()}, {"lock", food->GetFoodLockInfo()}};
  if (const auto* role = registry.Get<RoleComponent>())
    state["role"] = {{"current", role->GetCurrentRoleId()}, {"lock", role->GetRoleLockInfo()}};
  if (const auto* level = registry.Get<LevelComponent>())
    state["level"] = {{"current", level->ShowPlayerLevel()},
                      {"startCounts", level->GetLevelStartCountGroup()},
                      {"failedCounts", level->GetLevelFailedCountGroup()}};
}

void DumpForms(const platform::ComponentRegistry& registry, json& state) {
  const auto* forms = registry.Get<platform::FormManager>();
  if (forms == nullptr) return;
  struct Entry {
    int depth;
    size_t order;
    json form;
  };
  std::vector<Entry> entries;
  for (const platform::FormLogic* form : forms->GetAllLoadedUIForms()) {
    // The name goes through FormName, so it has no folder or extension; FormListed and the open
    // object compare and use this short form.
    json entry = {{"name", StateDump::FormName(form->AssetName())}, {"group", form->GroupName()}};
    int depth = 0;
    // A form of another type has no depth to ask for: it is sorted as depth 0 and gets no alpha. A
    // UGuiForm without a canvas group has its depth but no alpha either.
    if (const auto* ui = dynamic_cast<const UGuiForm*>(form)) {
      depth = ui->Depth();
      if (const platform::CanvasGroup* group = ui->CachedCanvasGroup())
        entry["alpha"] = group->alpha;
    }
    entries.push_back({depth, entries.size(), std::move(entry)});
  }
  // Sorting order, bottom first; equal orders as the manager lists them.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
  // Entries are now in stacking order: depths 20, 10, 10 as the manager listed them become the two
  // tens in their old order and then the 20.
  json list = json::array();
  // And by name, for checks that do not care about the stacking: /open/GameSuccessForm exists.
  json open = json::object();
  for (Entry& entry : entries) {
    // The name has to be read before the next line moves the form away. Two open forms of the same
    // name give one key here but two entries in the list.
    open[entry.form["name"].get<std::string>()] = true;
    list.push_back(std::move(entry.form));
  }
  state["forms"] = list;
  state["open"] = open;
  // The contest under way: both totals as the contest form shows them.
  for (const platform::FormLogic* form : forms->GetAllLoadedUIForms())
    if (const auto* contest = dynamic_cast<const PlayerKillingForm*>(form))
      state["contest"] = {{"kcal1", contest->Kcal1()}, {"kcal2", contest->Kcal2()}};
}

void DumpBlackboard(const platform::ComponentRegistry& registry, json& state) {
  const auto* tree = registry.Get<platform::DataNodeTree>();
  if (tree == nullptr) return;
  json nodes = json::object();
  tree->ForEachValue([&](const std::string& path, const platform::Variant& value) {
    std::string text;
    // The path is used as a flat key, not split into nested objects. A value with no text form
    // shows the name of its kind, so a check can still see that the node is set.
    nodes[path] =
        platform::VariantToText(value, text) ? json(text) : json(platform::VariantKindName(value));
  });
  state["dataNodes"] = nodes;
}

// The ad layer (readiness, pause, what the overlay shows, and the game speed and master
// volume an ad sets to 0) and the pop-up scheduler.
void DumpAdsAndPopUps(const platform::ComponentRegistry& registry, json& state) {
  if (const auto* ads = registry.Get<AdsComponent>()) state["ads"] = ads->DumpState();
  // Asked from the components that hold them and not from the ad layer, so they show the values in
  // force whatever set them last.
  if (const auto* base = registry.Get<platform::BaseComponent>())
    state["timeScale"] = base->GameSpeed();
  if (const auto* sound = registry.Get<platform::SoundManager>())
    state["volume"] = sound->MasterVolume();
  if (const auto* popUp = registry.Get<PopUpComponent>())
    state["popUp"] = {{"count", popUp->GetPopUpCount()},
                      {"unlockCount", popUp->GetUnlockCount()},
                      {"curSecond", popUp->GetCurSecond()}};
}

// Whether a form of that name is open, from the forms listed before.
bool FormListed(const json& state, std::string_view name) {
  // Depends on DumpForms having run on the same object. Before that, or with no form manager, the
  // answer is false for every name.
  if (!state.contains("forms")) return false;
  for (const json& form : state["forms"])
    if (form.value("name", "") == name) return true;
  return false;
}

// This run's offline-income offer: asked for, opened, the minutes away and the amount, and
// whether its form is still open.
void DumpOffline(const platform::ComponentRegistry& registry, json& state) {
  const auto* time = registry.Get<TimeComponent>();
  if (time == nullptr) return;
  const TimeComponent::OfflineOffer& offer = time->GetOfflineOffer();
  // checked and opened come from different places, the component's own flag and the offer, so they
  // can differ. formOpen is looked up by name in the list of forms.
  state["offline"] = {{"checked", time->IsOpenedForm()},
                      {"opened", offer.opened},
                      {"minutes", offer.minutes},
                      {"amount", offer.amount},
                      {"formOpen", FormListed(state, "OfflineKcalForm")}};
}

// The network check: what the game sees, how far the sampling window is, and whether the
// blocker is open (read from the forms listed before).
void DumpNet(const platform::ComponentRegistry& registry, json& state) {
  const auto* net = registry.Get<NetComponent>();
  if (net == nullptr) return;
  const bool blockerOpen = FormListed(state, "NetCheckForm");
  // The two window counts belong together: 3 reachable of 5 samples means that 2 of them found no
  // network.
  state["net"] = {{"reachable", net->IsReachable()},
                  {"samplesInWindow", net->SamplesInWindow()},
                  {"reachableInWindow", net->NetCheckTrueCount()},
                  {"blockerOpen", blockerOpen}};
}

void DumpPersisted(const platform::ComponentRegistry& registry, json& state) {
  // The settings go out whole, as the store returns them. The write count beside them lets two
  // dumps show whether a save took place in between, even when the values are the same.
  if (const auto* setting = registry.Get<platform::SettingsStore>()) {
    state["settings"] = setting->GetAllSettings();
    state["settingsWrites"] = setting->WriteCount();
  }
  if (const auto* localization = registry.Get<platform::LocalizationManager>())
    state["language"] = platform::LanguageName(localization->GetLanguage());
  if (const auto* resource = registry.Get<platform::ResourceLoader>())
    state["variant"] = resource->CurrentVariant();
}

}  // namespace

// Takes the asset's name without folder and extension: "UI/Forms/GameSuccessForm.prefab" gives
// "GameSuccessForm". The folder is cut off first, so a dot in a folder name does no harm; then the
// name ends at its first dot, so "A.b.c" gives "A". A name with neither slash nor dot is returned
// unchanged.
std::string StateDump::FormName(const std::string& assetName) {
  const size_t slash = assetName.find_last_of('/');
  std::string name = slash == std::string::npos ? assetName : assetName.substr(slash + 1);
  const size_t dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

json StateDump::Build(const GameApp& game) {
  json state = json::object();
  const platform::ComponentRegistry& registry = game.Registry();
  // Two rules of order hold in this chain: DumpHero comes before DumpPlay, and DumpForms before
  // DumpOffline and DumpNet. A new function that uses FormListed belongs after DumpForms as well.
  DumpTime(game, state);
  DumpProcedure(registry, state);
  DumpScenes(game, state);
  DumpBalances(registry, state);
  DumpHero(registry, state);
  DumpPlay(registry, state);
  DumpView(registry, state);
  DumpCatalogues(registry, state);
  DumpForms(registry, state);
  DumpBlackboard(registry, state);
  DumpAdsAndPopUps(registry, state);
  DumpOffline(registry, state);
  DumpNet(registry, state);
  DumpPersisted(registry, state);
  DumpAnalytics(registry, state);
  // Read last, so that a warning or error logged while the state was being gathered is already in
  // these counts.
  state["log"] = {{"warnings", platform::Log::WarningCount()},
                  {"errors", platform::Log::ErrorCount()}};
  return state;
}

}  // namespace gobble
