/*
 * Turns a written path into a live button or input field, and works out where a finger must touch
 * to press a button. FindButton and FindField share Resolve, which splits the path, picks the open
 * form and finds the object; they then look for the widget on that object or, for a handler, among
 * the buttons below it. FingerPoint stands apart: it takes a button and a layout, and confirms by
 * a raycast that the touch would land. A failure gives null or no point with the reason in why,
 * which is left untouched on success.
 */
#include "app/lib/qa/QaFormDriver.h"

#include "app/lib/StateDump.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/FormManager.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/UiLayout.h"

#include <fmt/format.h>

#include <glm/common.hpp>

#include <algorithm>
#include <vector>

namespace gobble {

namespace {

struct Target {
  platform::GameObject* object = nullptr;  // the object at the path, or the @Handler's base
  std::string handler;                     // without the '@'; empty for a plain path
};

// The form's root object and the rest of the path; null with the reason.
bool Resolve(platform::FormManager* forms, const std::string& path, Target& out, std::string& why) {
  const std::string noObject = "no open form has an active object at '" + path + "'";
  if (forms == nullptr) {
    why = noObject + " (there is no form manager)";
    return false;
  }
  // For example, "GameMainForm/Panel/@OnPlay" gives formName "GameMainForm", rest "Panel" and
  // handler "OnPlay". For "GameMainForm/@OnPlay", rest ends up empty.
  const size_t slash = path.find('/');
  const std::string formName = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  const size_t last = rest.find_last_of('/');
  const std::string lastSegment = last == std::string::npos ? rest : rest.substr(last + 1);
  if (!lastSegment.empty() && lastSegment.front() == '@') {
    out.handler = lastSegment.substr(1);
    rest = last == std::string::npos ? std::string() : rest.substr(0, last);
  }
  bool formOpen = false;
  // A form of the right name that lacks the object, or has it inactive, does not end the search: a
  // later form of the same name may still supply it, and the first active match wins. formOpen
  // records that the name matched, which keeps the two failure reasons apart.
  for (platform::FormLogic* form : forms->GetAllLoadedUIForms()) {
    if (!form->Available() || StateDump::FormName(form->AssetName()) != formName) continue;
    formOpen = true;
    platform::GameObject* root = form->Owner();
    platform::GameObject* found = root != nullptr ? root->Find(rest) : nullptr;
    if (found != nullptr && found->ActiveInHierarchy()) {
      out.object = found;
      return true;
    }
  }
  why = noObject + (formOpen ? "" : " (no form named '" + formName + "' is open)");
  return false;
}

// An object counts as within itself, and a null object is within nothing.
bool IsWithin(const platform::GameObject* object, const platform::GameObject* root) {
  for (; object != nullptr; object = object->Parent())
    if (object == root) return true;
  return false;
}

// "Form/Child/Object" of an object, from its root down.
std::string PathOf(const platform::GameObject* object) {
  std::string path;
  for (; object != nullptr; object = object->Parent())
    path = path.empty() ? object->Name() : object->Name() + "/" + path;
  return path;
}

}  // namespace

std::optional<glm::vec2> QaFormDriver::FingerPoint(const platform::UiLayout& layout,
                                                   const platform::Button& button,
                                                   std::string& why) {
  const platform::GameObject* owner = button.Owner();
  // The button's own graphic, else everything drawn below it.
  bool found = false;
  bool own = false;
  platform::UiRect rect;
  for (const platform::UiElement& element : layout.Elements()) {
    if (element.graphic == nullptr || !IsWithin(element.object, owner)) continue;
    const bool isOwn = element.object == owner;
    if (own && !isOwn) continue;
    // The first own graphic replaces whatever the children had built up: after a child spanning x
    // 0 to 10, an own graphic from 20 to 40 makes rect 20 to 40. Further own graphics widen it,
    // while the test above skips children from then on.
    if (!found || (isOwn && !own)) {
      rect = element.screen;
    } else {
      rect.min = glm::min(rect.min, element.screen.min);
      rect.max = glm::max(rect.max, element.screen.max);
    }
    found = true;
    own = own || isOwn;
  }
  if (!found) {
    why = "the button '" + PathOf(owner) + "' is not drawn";
    return std::nullopt;
  }
  const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
  const platform::PixelRect& view = layout.View();
  const glm::vec2 origin(static_cast<float>(view.x), static_cast<float>(view.y));
  // A rect from (110, 20) to (210, 60) has its centre at (160, 40); with the view's origin at (10,
  // 0), the point is (150, 40).
  const glm::vec2 point = centre - origin;
  // The far edges are outside: in a view 150 wide, x = 150 is already off the screen.
  if (point.x < 0.0f || point.y < 0.0f || point.x >= static_cast<float>(view.width) ||
      point.y >= static_cast<float>(view.height)) {
    why = fmt::format("the centre of '{}' ({:.0f}, {:.0f}) is off the screen", PathOf(owner),
                      point.x, point.y);
    return std::nullopt;
  }
  // The raycast takes centre, in the same coordinates as element.screen, while the returned point
  // is relative to the view. The two differ whenever the view's origin is not (0, 0), so they must
  // not be swapped.
  const platform::UiElement* hit = layout.Raycast(centre);
  if (hit == nullptr || hit->object == nullptr) {
    why = fmt::format("nothing at the centre of '{}' ({:.0f}, {:.0f}) takes a touch", PathOf(owner),
                      point.x, point.y);
    return std::nullopt;
  }
  // A hit on an object below the button, such as its label, still counts as the button.
  if (!IsWithin(hit->object, owner)) {
    why = fmt::format("'{}' covers the centre of '{}' ({:.0f}, {:.0f}): a finger there lands on it",
                      PathOf(hit->object), PathOf(owner), point.x, point.y);
    return std::nullopt;
  }
  return point;
}

platform::Button* QaFormDriver::FindButton(const std::string& path, std::string& why) const {
  Target target;
  if (!Resolve(forms_, path, target, why)) return nullptr;
  if (target.handler.empty()) {
    platform::Button* button = target.object->GetComponent<platform::Button>();
    if (button == nullptr) why = "the object at '" + path + "' is not a button";
    return button;
  }
  std::vector<platform::Button*> buttons;
  target.object->GetComponentsInChildren(buttons);
  for (platform::Button* button : buttons) {
    // A button can have several handlers bound; one match is enough, and the first such button in
    // the list is returned.
    const auto& names = button->onClick.HandlerNames();
    if (std::find(names.begin(), names.end(), target.handler) != names.end()) return button;
  }
  why = "no active button of '" + path.substr(0, path.find('/')) + "' is bound to '" +
        target.handler + "'";
  return nullptr;
}

platform::InputField* QaFormDriver::FindField(const std::string& path, std::string& why) const {
  Target target;
  if (!Resolve(forms_, path, target, why)) return nullptr;
  // Resolve has already run, so a handler path into a form that is not open reports that reason
  // instead of this one.
  if (!target.handler.empty()) {
    why = "type needs the path of an input field, not a handler";
    return nullptr;
  }
  platform::InputField* field = target.object->GetComponent<platform::InputField>();
  if (field == nullptr) why = "the object at '" + path + "' is not an input field";
  return field;
}

}  // namespace gobble
