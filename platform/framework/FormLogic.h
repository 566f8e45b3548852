#pragma once
// Base of every form's behaviour: the component on the root object of a form layout that the
// FormManager drives. A form instance is the object tree built from its layout; the manager
// pools instances and calls, in this order over an instance's life:
//   RegisterHandlers and OnInit once (the first open), then per open
//   OnOpen -> (OnPause/OnResume, OnCover/OnReveal, OnRefocus, OnDepthChanged, OnUpdate)* ->
//   OnClose -> OnRecycle,
// any number of times. The base hooks keep the framework state: open forms are available and
// their object active; a paused or closed form's object is inactive.
//
// Layout fields: a form logic type registers with RegisterFormLogic and binds its layout fields
// through FormFieldReader::Bind, a reference to another object of the layout. A field the
// layout does not give is a Warning naming the file and the object; the form still opens and
// the field stays empty.
//
// Handlers: RegisterHandlers names the operations that the layout's buttons may call
// ("OnStartButtonClick"); see FormWidgets.h for the binding.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"
#include "platform/framework/UserData.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class FormManager;
class GameObject;
class FormGroup;

// The operations of one form logic that layouts can bind by name.
class FormHandlers {
 public:
  using Handler = std::function<void(const std::string& argument)>;

  void Add(std::string name, Handler handler) { handlers_[std::move(name)] = std::move(handler); }
  void Add(std::string name, std::function<void()> handler) {
    handlers_[std::move(name)] = [h = std::move(handler)](const std::string&) { h(); };
  }
  // nullptr when there is no handler of that name.
  const Handler* Find(std::string_view name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
  }
  size_t Count() const { return handlers_.size(); }

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

// Binds form fields while a layout loads (see above).
class FormFieldReader {
 public:
  explicit FormFieldReader(ComponentFields& in) : in_(&in) {}

  template <class T>
  void Bind(std::string_view key, ObjectHandle T::*field) {
    if (Present(key)) in_->Ref(key, field);
  }
  template <class T, class U>
  void Bind(std::string_view key, ComponentHandle<U> T::*field) {
    if (Present(key)) in_->Ref(key, field);
  }
  // The plain fields of the entry (numbers, texts).
  ComponentFields& Fields() { return *in_; }

 private:
  bool Present(std::string_view key) {
    if (in_->Has(key)) return true;
    in_->Warn(fmt::format("form field '{}' is not bound in the layout", key));
    return false;
  }
  ComponentFields* in_;
};

class FormLogic : public Component {
 public:
  FormLogic() = default;
  // A copy is a fresh instance of the layout's prototype: layout fields only, no run state.
  FormLogic(const FormLogic& other) : Component(other) {}

  // The open's serial id (the latest one for a pooled instance); 0 before the first open.
  int SerialId() const { return serialId_; }
  const std::string& AssetName() const { return assetName_; }
  const std::string& GroupName() const { return groupName_; }
  bool PauseCoveredUIForm() const { return pauseCovered_; }
  // Open and not closed.
  bool Available() const { return available_; }
  bool Visible() const;
  // The manager that opened it (nullptr before the first open).
  FormManager* Manager() const { return manager_; }

  // Asks the manager to close this form (nothing when it is not open).
  void CloseSelf(const UserData& userData = {});
  // A fresh copy of an object of this form's layout (a list's row template), made from the
  // layout as loaded, as a child of `parent`; null (with a Warning) when `original` is not an
  // object of the layout below the form's root.
  GameObject* InstantiateFromLayout(const GameObject& original, GameObject& parent) const;

 protected:
  friend class FormManager;
  friend class FormGroup;

  virtual void RegisterHandlers(FormHandlers& handlers) { (void)handlers; }
  virtual void OnInit(const UserData& userData) { (void)userData; }
  virtual void OnRecycle() {}
  virtual void OnOpen(const UserData& userData);
  virtual void OnClose(bool isShutdown, const UserData& userData);
  virtual void OnPause();
  virtual void OnResume();
  virtual void OnCover() {}
  virtual void OnReveal() {}
  virtual void OnRefocus(const UserData& userData) { (void)userData; }
  virtual void OnUpdate(float elapsed, float realElapsed) {
    (void)elapsed;
    (void)realElapsed;
  }
  virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    (void)uiGroupDepth;
    (void)depthInUIGroup;
  }

  void SetVisible(bool visible);

 private:
  int serialId_ = 0;
  std::string assetName_;
  std::string groupName_;
  bool pauseCovered_ = false;
  bool available_ = false;
  FormManager* manager_ = nullptr;
};

// Registers a form logic type with the component factory; `read` binds its layout fields.
template <class T>
bool RegisterFormLogic(ComponentFactory& factory,
                       std::function<void(T&, FormFieldReader&)> read = {}) {
  return factory.Register<T>([read = std::move(read)](T& logic, ComponentFields& in) {
    FormFieldReader reader(in);
    if (read) read(logic, reader);
  });
}

}  // namespace platform
