#pragma once
// Base of every service that lives on the root object for the whole run, framework services
// and game components alike. The ComponentRegistry creates them, finds them by type, and
// drives their hooks: Awake when added, Start once on the first frame (after every component
// exists), Update every frame in registration order, Shutdown in reverse order.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class ServiceComponent {
 public:
  virtual ~ServiceComponent() = default;
  virtual void Awake() {}
  virtual void Start() {}
  // `elapsed` is scaled game time, `realElapsed` unscaled, both in seconds.
  virtual void Update(float elapsed, float realElapsed) {
    (void)elapsed;
    (void)realElapsed;
  }
  virtual void Shutdown() {}
};

class ComponentRegistry {
 public:
  ComponentRegistry() = default;
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;
  ~ComponentRegistry() { Clear(); }

  // Creates a component of type T, registers it under T and calls Awake. Adding a second
  // component of a type already present returns the existing one.
  template <class T, class... A>
  T& Add(A&&... args) {
    if (T* existing = Get<T>()) return *existing;
    auto made = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *made;
    byType_[std::type_index(typeid(T))] = made.get();
    ordered_.push_back(std::move(made));
    ref.Awake();
    return ref;
  }

  // The registered component of type T, or nullptr when there is none.
  template <class T>
  T* Get() const {
    auto it = byType_.find(std::type_index(typeid(T)));
    return it == byType_.end() ? nullptr : static_cast<T*>(it->second);
  }

  void StartAll() {
    for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->Start();
  }
  void UpdateAll(float elapsed, float realElapsed) {
    for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->Update(elapsed, realElapsed);
  }
  void ShutdownAll() {
    for (size_t i = ordered_.size(); i-- > 0;) ordered_[i]->Shutdown();
  }
  // Destroys the components, last added first.
  void Clear() {
    while (!ordered_.empty()) ordered_.pop_back();
    byType_.clear();
  }
  size_t Size() const { return ordered_.size(); }

 private:
  std::vector<std::unique_ptr<ServiceComponent>> ordered_;
  std::unordered_map<std::type_index, ServiceComponent*> byType_;
};

}  // namespace platform
