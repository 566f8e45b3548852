/*
 * Shows kcal amounts as pooled labels that ride particle bursts. OnOpen fills the pools with
 * hidden children, and an element's active flag doubles as its busy mark: ShowKcalTip picks two
 * inactive ones and activates them. Two coroutines then run per tip: TipTask flies the burst to
 * its target and hides the effect, while FollowTask keeps the label on the first particle and
 * hides it when the effect is no longer active. Both hold handles, because the objects or the form
 * may vanish between frames.
 */
#include "ui/TipForm.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "core/utility/LongExtension.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/render/ParticleSystemComponent.h"
#include "platform/uikit/UiText.h"
#include "ui/UiPoint.h"

#include <algorithm>
#include <span>
#include <vector>

namespace gobble {

// Ties field names to the handle members they fill; OnOpen reads these handles, so they have to be
// set by then.
const FormFields<TipForm> TipForm::kLayoutFields = {
    {"kcalParent", &TipForm::kcalParent}, {"kcalEffectParent", &TipForm::kcalEffectParent},
    {"nameParent", &TipForm::nameParent}, {"lineParent", &TipForm::lineParent},
    {"handParent", &TipForm::handParent},
};

// Hiding each child marks it as free for PickHidden. A missing parent leaves the pool empty, and
// picking from it yields an empty handle.
void TipForm::Rebuild(platform::ObjectHandle parent, std::vector<platform::ObjectHandle>& pool) {
  pool.clear();
  platform::GameObject* object = parent.Get();
  if (object == nullptr) return;
  for (size_t i = 0; i < object->ChildCount(); ++i) {
    platform::GameObject* child = object->ChildAt(i);
    child->SetActive(false);
    pool.push_back(child->Handle());
  }
}

void TipForm::OnOpen(const platform::UserData& userData) {
  // The pools are rebuilt on each opening. runningTips is left as it is, because tips still in
  // flight take back their own count in TipTask.
  UGuiForm::OnOpen(userData);
  Rebuild(kcalParent, kcalGroup);
  Rebuild(kcalEffectParent, kcalEffectGroup);
  Rebuild(nameParent, nameGroup);
  Rebuild(lineParent, lineGroup);
  Rebuild(handParent, handGroup);
}

void TipForm::SubscribeEvent() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr) {
    platform::Log::Warning("TipForm: there is no event pool; no kcal tips will show.");
    return;
  }
  subscriptions.Listen(*events, CustomEventArgsOf<LongVariable>::EventId(), this,
                       &TipForm::OnCustomLongVariable);
  subscriptions.Listen(*events, CustomEventArgsOf<int32_t>::EventId(), this, &TipForm::OnCustomInt);
}

void TipForm::UnsubscribeEvent() {
  subscriptions.Reset();
}

void TipForm::OnCustomLongVariable(const void* /*sender*/, const platform::GameEventArgs& e) {
  const auto* args = CustomEventArgsOf<LongVariable>::From(e);
  // The event type is shared by its value type, so the custom id decides whether this one is a
  // tip.
  if (args != nullptr && args->CustomId == CustomEventId::KcalTip) ShowKcalTip(args->Value.Value);
}

void TipForm::OnCustomInt(const void* /*sender*/, const platform::GameEventArgs& /*e*/) {
  // Subscribed with the tips; no int event changes them.
}

// Draws at random with repeats and skips elements that are active or gone. The attempt limit keeps
// a fully busy pool from looping forever.
platform::ObjectHandle TipForm::PickHidden(const std::vector<platform::ObjectHandle>& pool) {
  if (pool.empty()) return {};
  platform::Random& random = platform::Random::Default();
  for (int i = 0; i < kPickAttempts; ++i) {
    const platform::ObjectHandle h =
        pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size()) - 1))];
    const platform::GameObject* o = h.Get();
    if (o != nullptr && !o->ActiveSelf()) return h;
  }
  return {};
}

bool TipForm::ShowKcalTip(int64_t kcal) {
  // Both elements are picked before either is activated, so giving up when one is lacking leaves
  // nothing to undo.
  const platform::ObjectHandle effect = PickHidden(kcalEffectGroup);
  const platform::ObjectHandle label = PickHidden(kcalGroup);
  platform::GameObject* l = label.Get();
  platform::GameObject* fx = effect.Get();
  if (l == nullptr || fx == nullptr) return false;
  glm::vec3 target(0.0f);
  if (const platform::DataNodeTree* nodes = GameEntry::DataNode())
    target = nodes->GetData<glm::vec3>(Constant::DataNode::KcalFlyEndPos, target);

  // Parks the label far off the canvas until FollowTask places it on a particle; otherwise it
  // would first appear where its last tip ended.
  l->GetTransform().SetLocalPosition(glm::vec3(-10000.0f, -10000.0f, 0.0f));
  if (platform::GameObject* textObject = l->ChildAt(1)) {
    if (auto* text = textObject->GetComponent<platform::UiText>())
      text->text = "+" + LongExtension::ToSimpleString(kcal);
  } else {
    platform::Log::Warning("TipForm: the kcal label '{}' has no second child for its text.",
                           l->Name());
  }
  // From here on PickHidden passes over both elements, which keeps a second tip in the same frame
  // from taking them.
  l->SetActive(true);
  fx->SetActive(true);
  ++runningTips;
  TipTask(platform::ComponentHandle<TipForm>(this), label, effect, target).Forget();
  return true;
}

platform::Task<> TipForm::TipTask(platform::ComponentHandle<TipForm> self,
                                  platform::ObjectHandle label, platform::ObjectHandle effect,
                                  glm::vec3 target) {
  co_await platform::NextFrame();
  // Runs alongside this task, so the label follows during the free flight as well as the homing.
  FollowTask(label, effect).Forget();
  co_await platform::Delay(kFreeFlightSeconds);

  platform::GameObject* effectObject = effect.Get();
  platform::ParticleSystemComponent* system =
      effectObject != nullptr
          ? effectObject->GetComponentInChildren<platform::ParticleSystemComponent>(true)
          : nullptr;
  if (system != nullptr) {
    // A canvas particle system's local space starts at its object's place on the canvas.
    const platform::ComponentHandle<platform::ParticleSystemComponent> handle(system);
    const glm::vec3 origin = UiPoint::Of(*system->Owner());
    // Brings the target into the particles' space: target (300, 500) with origin (100, 200)
    // becomes (200, 300).
    const glm::vec3 local(target.x - origin.x, target.y - origin.y, 0.0f);
    // The buffer has room for the system's maximum, at least one, and is then cut to the number of
    // particles actually read.
    std::vector<platform::Particle> particles(
        static_cast<size_t>(std::max(system->Settings().maxParticles, 1)));
    particles.resize(system->System().GetParticles(particles));
    for (int i = 0; i < kHomingFrames; ++i) {
      platform::ParticleSystemComponent* s = handle.Get();
      if (s == nullptr) break;
      // Each frame covers a tenth of the remaining way, so after 30 frames about 4% is left: a
      // particle 200 units off ends roughly 8.5 units away. The snapshot was read once and is
      // written back each frame, so these positions override the simulated ones.
      for (platform::Particle& p : particles) p.position += (local - p.position) * 0.1f;
      s->System().SetParticles(particles);
      co_await platform::NextFrame();
    }
  } else {
    // Without a particle system the tip still lasts as long, so its end event keeps the same
    // timing.
    co_await platform::Frames(kHomingFrames);
  }
  // This both frees the effect for the next tip and tells FollowTask to hide the label.
  if (platform::GameObject* e = effect.Get()) e->SetActive(false);
  TipForm* form = self.Get();
  if (form != nullptr) --form->runningTips;
  // The end event fires even when the form has gone, with a null form passed along, so listeners
  // still hear of the tip's end.
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, form, CustomEventId::KcalTipEnd);
}

platform::Task<> TipForm::FollowTask(platform::ObjectHandle label, platform::ObjectHandle effect) {
  for (int i = 0; i < kFollowFrames; ++i) {
    platform::GameObject* l = label.Get();
    platform::GameObject* e = effect.Get();
    if (l == nullptr) co_return;
    // An inactive effect means TipTask has finished with it; hiding the label returns it to its
    // pool.
    if (e == nullptr || !e->ActiveSelf()) {
      l->SetActive(false);
      co_return;
    }
    const auto* system = e->GetComponentInChildren<platform::ParticleSystemComponent>();
    platform::Particle first;
    // A one-element span reads just the first particle. While there is none, the label stays where
    // it was, at first off the canvas.
    if (system != nullptr &&
        system->System().GetParticles(std::span<platform::Particle>(&first, 1)) == 1) {
      const glm::vec3 origin = UiPoint::Of(*system->Owner());
      // The reverse of the conversion in TipTask: the origin is added to go from particle space
      // back to the canvas.
      UiPoint::PlaceAt(*l, origin + glm::vec3(first.position.x, first.position.y, 0.0f));
    }
    co_await platform::NextFrame();
  }
}

}  // namespace gobble
