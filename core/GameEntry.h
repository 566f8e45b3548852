/*
 * Offers the game's shared objects as plain static getters over private pointers, which only the
 * two Init methods and Clear change. The getters do no lookup and no null test: before Init, after
 * Clear, or for a type the registry lacked, they return nullptr. Types are only declared here, so
 * including this header does not pull in the components' own headers.
 */
#pragma once
// The one global access point of the game: every framework service and every game component
// is reached through these static properties (GameEntry::Setting(), GameEntry::Hero(), ...).
//
// Promises:
// - InitBuiltinComponents fills the twenty framework services and InitCustomComponents the
//   twenty-nine game components, each looked up once, by type, in the registry given; a type
//   the registry does not hold leaves its property empty (nullptr);
// - the properties are read-only to everyone else and keep pointing at the same instances
//   until Clear, which the application calls when it shuts the registry down;
// - both Init calls run before any component's Start and before the first procedure is
//   entered (the application's boot order guarantees it).
// Frame-thread only.
#include <string_view>
#include <vector>

namespace platform {
// Forward declarations are enough because this header only stores and returns pointers. A source
// file that calls a method on one of these must include that type's header itself.
class BaseComponent;
// Used only as a reference parameter, so it can stay incomplete here too.
class ComponentRegistry;
class ConfigStore;
class DataNodeTree;
class DataTableManager;
class DebugConsole;
class DownloadService;
class EntityManager;
// The event property is typed as the pool, although the registry is asked for EventComponent;
// callers depend only on the EventPool interface.
class EventPool;
class FileSystemService;
class FsmService;
class LocalizationManager;
class NetworkService;
class ObjectPoolService;
class ProcedureMachine;
class ResourceLoader;
class SceneLoader;
class SettingsStore;
class SoundManager;
class FormManager;
class WebRequestService;
}  // namespace platform

namespace gobble {

class InputComponent;
class VibrationComponent;
class MaterialComponent;
class SpriteAtlasComponent;
class CameraRigComponent;
class LevelComponent;
class CoinComponent;
class ScoreComponent;
class AdsComponent;
class SDKComponent;
// An interface, not a registered component: its pointer is derived from SDKComponent, which is why
// it adds nothing to kCustomCount.
class MissionAnalytics;
class JoystickComponent;
class ThemeComponent;
class SettleComponent;
class AdaptationComponent;
class GameComponent;
class LevelSceneComponent;
class GestureComponent;
class ToolsComponent;
class StockComponent;
class StarComponent;
class RoleComponent;
class HeroComponent;
class TimeComponent;
class KcalComponent;
class FoodComponent;
class PopUpComponent;
class TutorialComponent;
class NetComponent;
class CountComponent;

// Holds addresses only: it neither creates nor deletes the objects, so they must outlive their use
// through these getters. Clear has to run before they are destroyed, or the getters would hand out
// dangling pointers.
class GameEntry {
 public:
  // The class has no instance state; deleting the constructor makes an accidental object a compile
  // error.
  GameEntry() = delete;

  // The registry is read during the call and no reference to it is kept. What must stay alive
  // afterwards are the components it returned.
  static void InitBuiltinComponents(const platform::ComponentRegistry& registry);
  static void InitCustomComponents(const platform::ComponentRegistry& registry);
  // Empties every property.
  static void Clear();

  // The names of the properties that are empty, in table order (services, then components).
  static std::vector<std::string_view> MissingProperties();
  // Compared at compile time with the number of rows in the MissingProperties table, so a new
  // service means raising this together with its row.
  static constexpr int kBuiltinCount = 20;
  // Counts registry lookups, not getters: Analytics shares the SDK object and is left out.
  static constexpr int kCustomCount = 29;

  // Framework services.
  static platform::BaseComponent* Base() { return base_; }
  static platform::ConfigStore* Config() { return config_; }
  static platform::DataNodeTree* DataNode() { return dataNode_; }
  static platform::DataTableManager* DataTable() { return dataTable_; }
  static platform::DebugConsole* Debugger() { return debugger_; }
  static platform::DownloadService* Download() { return download_; }
  // SettleComponent shows its success effect through this and skips the effect when it is null.
  static platform::EntityManager* Entity() { return entity_; }
  // Components subscribe through this in Start, so it has to be filled before then.
  // SettleComponent and StarComponent both return from Start without subscribing when it is null.
  static platform::EventPool* Event() { return event_; }
  static platform::FileSystemService* FileSystem() { return fileSystem_; }
  static platform::FsmService* Fsm() { return fsm_; }
  static platform::LocalizationManager* Localization() { return localization_; }
  static platform::NetworkService* Network() { return network_; }
  static platform::ObjectPoolService* ObjectPool() { return objectPool_; }
  // The scene-change requests of SettleComponent go through this machine and change nothing when
  // it is null.
  static platform::ProcedureMachine* Procedure() { return procedure_; }
  static platform::ResourceLoader* Resource() { return resource_; }
  static platform::SceneLoader* Scene() { return scene_; }
  // StarComponent writes its list through this without a null test, so the store must be present
  // before InitStarGroup is called.
  static platform::SettingsStore* Setting() { return setting_; }
  static platform::SoundManager* Sound() { return sound_; }
  static platform::FormManager* UI() { return ui_; }
  static platform::WebRequestService* WebRequest() { return webRequest_; }

  // Game components.
  static InputComponent* Input() { return input_; }
  // Treated as optional by SettleComponent: when it is null the haptic is left out and the form
  // still opens.
  static VibrationComponent* Vibration() { return vibration_; }
  static MaterialComponent* Material() { return material_; }
  static SpriteAtlasComponent* SpriteAtlas() { return spriteAtlas_; }
  static CameraRigComponent* CameraRig() { return cameraRig_; }
  // StarComponent uses this without a null test, both for the current row and for the number of
  // levels to pad to.
  static LevelComponent* Level() { return level_; }
  static CoinComponent* Coin() { return coin_; }
  static ScoreComponent* Score() { return score_; }
  static AdsComponent* Ads() { return ads_; }
  // The full component type; code that only sends custom events can use Analytics and avoid
  // depending on SDKComponent.
  static SDKComponent* SDK() { return sdk_; }
  // Custom analytics events, for code outside the analytics layer (the same SDKComponent).
  static MissionAnalytics* Analytics() { return analytics_; }
  static JoystickComponent* Joystick() { return joystick_; }
  static ThemeComponent* Theme() { return theme_; }
  static SettleComponent* Settle() { return settle_; }
  static AdaptationComponent* Adaptation() { return adaptation_; }
  static GameComponent* Game() { return game_; }
  static LevelSceneComponent* LevelScene() { return levelScene_; }
  static GestureComponent* Gesture() { return gesture_; }
  static ToolsComponent* Tools() { return tools_; }
  static StockComponent* Stock() { return stock_; }
  static StarComponent* Star() { return star_; }
  static RoleComponent* Role() { return role_; }
  static HeroComponent* Hero() { return hero_; }
  static TimeComponent* Time() { return time_; }
  static KcalComponent* Kcal() { return kcal_; }
  static FoodComponent* Food() { return food_; }
  static PopUpComponent* PopUp() { return popUp_; }
  static TutorialComponent* Tutorial() { return tutorial_; }
  static NetComponent* Net() { return net_; }
  static CountComponent* Count() { return count_; }

 private:
  // As inline statics these are defined here once for the whole program, with no separate
  // definition in a source file. The nullptr initialiser is constant, so code running during
  // static initialisation reads null, not an indeterminate value.
  static inline platform::BaseComponent* base_ = nullptr;
  static inline platform::ConfigStore* config_ = nullptr;
  static inline platform::DataNodeTree* dataNode_ = nullptr;
  static inline platform::DataTableManager* dataTable_ = nullptr;
  static inline platform::DebugConsole* debugger_ = nullptr;
  static inline platform::DownloadService* download_ = nullptr;
  static inline platform::EntityManager* entity_ = nullptr;
  // Points at the EventPool part of the registered EventComponent.
  static inline platform::EventPool* event_ = nullptr;
  static inline platform::FileSystemService* fileSystem_ = nullptr;
  static inline platform::FsmService* fsm_ = nullptr;
  static inline platform::LocalizationManager* localization_ = nullptr;
  static inline platform::NetworkService* network_ = nullptr;
  static inline platform::ObjectPoolService* objectPool_ = nullptr;
  static inline platform::ProcedureMachine* procedure_ = nullptr;
  static inline platform::ResourceLoader* resource_ = nullptr;
  static inline platform::SceneLoader* scene_ = nullptr;
  static inline platform::SettingsStore* setting_ = nullptr;
  static inline platform::SoundManager* sound_ = nullptr;
  static inline platform::FormManager* ui_ = nullptr;
  static inline platform::WebRequestService* webRequest_ = nullptr;

  // The game components follow the same pattern. A new one needs a pointer here, a getter, a
  // lookup in InitCustomComponents, a table row and a higher kCustomCount.
  static inline InputComponent* input_ = nullptr;
  static inline VibrationComponent* vibration_ = nullptr;
  static inline MaterialComponent* material_ = nullptr;
  static inline SpriteAtlasComponent* spriteAtlas_ = nullptr;
  static inline CameraRigComponent* cameraRig_ = nullptr;
  static inline LevelComponent* level_ = nullptr;
  static inline CoinComponent* coin_ = nullptr;
  static inline ScoreComponent* score_ = nullptr;
  static inline AdsComponent* ads_ = nullptr;
  static inline SDKComponent* sdk_ = nullptr;
  // Always assigned from sdk_ in InitCustomComponents. Setting one without the other would break
  // the rule that both refer to the same object, and MissingProperties would not notice.
  static inline MissionAnalytics* analytics_ = nullptr;
  static inline JoystickComponent* joystick_ = nullptr;
  static inline ThemeComponent* theme_ = nullptr;
  static inline SettleComponent* settle_ = nullptr;
  static inline AdaptationComponent* adaptation_ = nullptr;
  static inline GameComponent* game_ = nullptr;
  static inline LevelSceneComponent* levelScene_ = nullptr;
  static inline GestureComponent* gesture_ = nullptr;
  static inline ToolsComponent* tools_ = nullptr;
  static inline StockComponent* stock_ = nullptr;
  static inline StarComponent* star_ = nullptr;
  static inline RoleComponent* role_ = nullptr;
  static inline HeroComponent* hero_ = nullptr;
  static inline TimeComponent* time_ = nullptr;
  static inline KcalComponent* kcal_ = nullptr;
  static inline FoodComponent* food_ = nullptr;
  static inline PopUpComponent* popUp_ = nullptr;
  static inline TutorialComponent* tutorial_ = nullptr;
  static inline NetComponent* net_ = nullptr;
  static inline CountComponent* count_ = nullptr;
};

}  // namespace gobble
