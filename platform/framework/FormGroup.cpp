/*
 * Keeps a stack of forms, top first, and turns changes of order, depth or pause into hook calls on
 * the forms. Add, Remove and Refocus only edit the stack; the caller runs Refresh afterwards,
 * which compares each form's stored flags with the state its position calls for and fires hooks
 * just for the differences. Forms are held through handles, and hooks may re-enter the group, so
 * entries are looked up again after a hook before they are used.
 */
#include "platform/framework/FormGroup.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"

#include <algorithm>

namespace platform {

// The helper gets the initial depth here because SetDepth returns early when the value is
// unchanged.
FormGroup::FormGroup(std::string name, int depth, ObjectHandle object)
    : name_(std::move(name)), depth_(depth), object_(object) {
  if (GameObject* o = object_.Get())
    if (auto* helper = o->GetComponent<IFormGroupHelper>()) helper->SetDepth(depth_);
}

void FormGroup::SetDepth(int depth) {
  if (depth_ == depth) return;
  depth_ = depth;
  if (GameObject* o = object_.Get())
    if (auto* helper = o->GetComponent<IFormGroupHelper>()) helper->SetDepth(depth_);
  // The group depth is an argument of OnDepthChanged, so the forms have to hear the new value too.
  Refresh();
}

void FormGroup::SetPause(bool pause) {
  if (pause_ == pause) return;
  pause_ = pause;
  Refresh();
}

FormLogic* FormGroup::CurrentForm() const {
  // The first live handle is the top form; dead ones stay in the list until the next Prune.
  for (const Info& info : infos_)
    if (FormLogic* f = info.form.Get()) return f;
  return nullptr;
}

FormLogic* FormGroup::GetForm(int serialId) const {
  for (const Info& info : infos_)
    if (FormLogic* f = info.form.Get(); f != nullptr && f->SerialId() == serialId) return f;
  return nullptr;
}

FormLogic* FormGroup::GetForm(std::string_view assetName) const {
  for (const Info& info : infos_)
    if (FormLogic* f = info.form.Get(); f != nullptr && f->AssetName() == assetName) return f;
  return nullptr;
}

std::vector<FormLogic*> FormGroup::GetForms(std::string_view assetName) const {
  std::vector<FormLogic*> out;
  for (const Info& info : infos_)
    if (FormLogic* f = info.form.Get(); f != nullptr && f->AssetName() == assetName)
      out.push_back(f);
  return out;
}

std::vector<FormLogic*> FormGroup::AllForms() const {
  std::vector<FormLogic*> out;
  for (const Info& info : infos_)
    if (FormLogic* f = info.form.Get()) out.push_back(f);
  return out;
}

// The result points into infos_, so it is good only until the list next changes.
FormGroup::Info* FormGroup::Find(const FormLogic& form) {
  for (Info& info : infos_)
    if (info.form.Get() == &form) return &info;
  return nullptr;
}

void FormGroup::Add(FormLogic& form) {
  Info info;
  info.form = ComponentHandle<FormLogic>(&form);
  infos_.push_back(info);
  // With [A, B] and a new C, the list goes from [A, B, C] to [C, A, B].
  std::rotate(infos_.begin(), infos_.end() - 1, infos_.end());  // the new form on top
}

bool FormGroup::Remove(FormLogic& form) {
  Info* info = Find(form);
  if (info == nullptr) {
    Log::Warning("UI group '{}' does not hold the UI form '{}' ({}).", name_, form.AssetName(),
                 form.SerialId());
    return false;
  }
  if (!info->covered) {
    info->covered = true;
    form.OnCover();
  }
  if (!info->paused) {
    info->paused = true;
    form.OnPause();
  }
  // The hooks may have changed the list: look the form up again.
  infos_.erase(std::remove_if(infos_.begin(), infos_.end(),
                              [&](const Info& i) { return i.form.Get() == &form; }),
               infos_.end());
  return true;
}

bool FormGroup::Refocus(FormLogic& form) {
  auto it = std::find_if(infos_.begin(), infos_.end(),
                         [&](const Info& i) { return i.form.Get() == &form; });
  if (it == infos_.end()) return false;
  // Only the range up to the form turns: refocusing C in [A, B, C, D] gives [C, A, B, D], and the
  // others keep their order.
  std::rotate(infos_.begin(), it, it + 1);
  return true;
}

void FormGroup::Prune() {
  const size_t before = infos_.size();
  infos_.erase(
      std::remove_if(infos_.begin(), infos_.end(), [](const Info& i) { return !i.form.IsValid(); }),
      infos_.end());
  if (infos_.size() != before)
    Log::Warning("UI group '{}' lost {} form(s) whose objects were destroyed.", name_,
                 before - infos_.size());
}

void FormGroup::Refresh() {
  Prune();
  // Work on a snapshot of handles: a hook may open or close forms (that refreshes again).
  std::vector<ComponentHandle<FormLogic>> order;
  order.reserve(infos_.size());
  for (const Info& info : infos_) order.push_back(info.form);

  // Counts down from the top: three live forms get 3, 2 and 1.
  int depth = static_cast<int>(order.size());
  for (const auto& handle : order)
    if (FormLogic* f = handle.Get()) f->OnDepthChanged(depth_, depth--);

  // Both flags build up on the way down. With A over B over C, where only B pauses covered forms
  // and the group runs, A is revealed, B is covered but keeps running, and C is covered and
  // paused.
  bool pause = pause_;
  bool cover = false;
  for (const auto& handle : order) {
    FormLogic* f = handle.Get();
    if (f == nullptr) continue;
    Info* info = Find(*f);
    // An earlier hook may have taken this form out of the group while its object lives on.
    if (info == nullptr) continue;
    if (pause) {
      if (!info->covered) {
        // The flag changes before the hook, so a nested Refresh does not fire the same hook again.
        info->covered = true;
        f->OnCover();
        if ((info = Find(*f)) == nullptr) continue;
      }
      if (!info->paused) {
        info->paused = true;
        f->OnPause();
      }
      continue;
    }
    if (info->paused) {
      info->paused = false;
      f->OnResume();
      if ((info = Find(*f)) == nullptr) continue;
    }
    // Read after the form's own pause state is settled, so it affects only the forms below.
    if (f->PauseCoveredUIForm()) pause = true;
    if (cover) {
      if (!info->covered) {
        info->covered = true;
        f->OnCover();
      }
    } else {
      if (info->covered) {
        info->covered = false;
        f->OnReveal();
      }
      cover = true;
    }
  }
}

void FormGroup::Update(float elapsed, float realElapsed) {
  // Collected first because OnUpdate may change infos_; a form opened during this pass waits for
  // the next Update. Covered forms that are not paused are included.
  std::vector<ComponentHandle<FormLogic>> running;
  for (const Info& info : infos_)
    if (!info.paused) running.push_back(info.form);
  for (const auto& handle : running)
    if (FormLogic* f = handle.Get(); f != nullptr && f->Available())
      f->OnUpdate(elapsed, realElapsed);
}

}  // namespace platform
