#pragma once
// A form's layout fields, declared once as data. See the form base (UGuiForm.h) for the use.
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/framework/FormLogic.h"

#include <glm/vec4.hpp>

#include <fmt/format.h>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace gobble {

namespace form_fields {

template <class M>
struct IsComponentHandle : std::false_type {};
template <class U>
struct IsComponentHandle<platform::ComponentHandle<U>> : std::true_type {};

// Reads one member of `form` from the layout entry. The kind follows from the member's type:
// - an object (ObjectHandle) or a component on an object (ComponentHandle<U>): a reference;
// - a list of objects (std::vector<ObjectHandle>): a list of references;
// a reference or list the layout does not give is one Warning naming the form's file, object
// and field, and the member stays empty;
// - a float or a colour (glm::vec4): a value; without one the member keeps its default;
// - N colours (std::array<glm::vec4, N>): values under the key followed by 0 .. N-1.
template <class T, class M>
void Read(T& form, platform::FormFieldReader& in, std::string_view key, M T::*member) {
  platform::ComponentFields& fields = in.Fields();
  if constexpr (std::is_same_v<M, platform::ObjectHandle> || IsComponentHandle<M>::value) {
    in.Bind(key, member);
  } else if constexpr (std::is_same_v<M, std::vector<platform::ObjectHandle>>) {
    if (!fields.Has(key))
      fields.Warn(fmt::format("form field '{}' is not bound in the layout", key));
    fields.RefList(key, member);
  } else if constexpr (std::is_same_v<M, float>) {
    form.*member = fields.Float(key, form.*member);
  } else if constexpr (std::is_same_v<M, glm::vec4>) {
    form.*member = fields.Color(key, form.*member);
  } else {
    static_assert(std::is_same_v<typename M::value_type, glm::vec4>, "no such kind of form field");
    for (size_t i = 0; i < (form.*member).size(); ++i)
      (form.*member)[i] = fields.Color(fmt::format("{}{}", key, i), (form.*member)[i]);
  }
}

}  // namespace form_fields

// One layout field of form T: the layout key and the member it fills (a member of T or of a
// base of T).
template <class T>
class FormField {
 public:
  template <class M, class C>
  FormField(std::string_view key, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the form");
    M T::*own = member;
    read_ = [key, own](T& form, platform::FormFieldReader& in) {
      form_fields::Read(form, in, key, own);
    };
    copy_ = [own](T& to, const T& from) { to.*own = from.*own; };
  }

  void Read(T& form, platform::FormFieldReader& in) const { read_(form, in); }
  void Copy(T& to, const T& from) const { copy_(to, from); }

 private:
  std::function<void(T&, platform::FormFieldReader&)> read_;
  std::function<void(T&, const T&)> copy_;
};

template <class T>
using FormFields = std::vector<FormField<T>>;

}  // namespace gobble
