#pragma once
// One UI group of the FormManager: a named layer of forms with a depth. Forms stack in the
// order they were opened (or refocused), the latest on top. After every change the group
// refreshes its forms, top down:
// - every form hears OnDepthChanged(group depth, its depth in the group), counted from the
//   bottom (the bottom form is 1 and the top form FormCount());
// - while the group is paused, or once a form above that pauses covered forms was passed,
//   a form is covered and paused;
// - otherwise a paused form resumes; the top running form is revealed and every one below it
//   covered.
// The group's object (a child of the manager's root) carries the group helper, if any, which
// hears the group's depth.
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/framework/FormLogic.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Represents a group on screen (its canvas); it lives on the group's object.
class IFormGroupHelper {
 public:
  virtual ~IFormGroupHelper() = default;
  virtual void SetDepth(int depth) = 0;
};

class FormGroup {
 public:
  FormGroup(std::string name, int depth, ObjectHandle object);

  const std::string& Name() const { return name_; }
  int Depth() const { return depth_; }
  void SetDepth(int depth);
  bool Pause() const { return pause_; }
  void SetPause(bool pause);
  // The object the group's forms are children of.
  ObjectHandle Object() const { return object_; }

  size_t FormCount() const { return infos_.size(); }
  // The top form, or nullptr.
  FormLogic* CurrentForm() const;
  bool HasForm(int serialId) const { return GetForm(serialId) != nullptr; }
  bool HasForm(std::string_view assetName) const { return GetForm(assetName) != nullptr; }
  FormLogic* GetForm(int serialId) const;
  // The top form of that asset.
  FormLogic* GetForm(std::string_view assetName) const;
  std::vector<FormLogic*> GetForms(std::string_view assetName) const;
  // Top first.
  std::vector<FormLogic*> AllForms() const;

  // For the manager.
  void Add(FormLogic& form);
  // Covers and pauses the form (when it is not already) and takes it out.
  bool Remove(FormLogic& form);
  // Moves the form to the top.
  bool Refocus(FormLogic& form);
  void Refresh();
  void Update(float elapsed, float realElapsed);

 private:
  struct Info {
    ComponentHandle<FormLogic> form;
    // A new form runs (it pauses at once when the refresh finds it under a pausing form) and
    // counts as covered until the refresh reveals it.
    bool paused = false;
    bool covered = true;
  };
  Info* Find(const FormLogic& form);
  // Drops forms whose objects are gone (destroyed behind the manager's back).
  void Prune();

  std::string name_;
  int depth_ = 0;
  bool pause_ = false;
  ObjectHandle object_;
  std::vector<Info> infos_;  // top first
};

}  // namespace platform
