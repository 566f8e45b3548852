#pragma once
// ComponentCast<T>(component): what dynamic_cast<T*> gives for an attached component, without
// walking the class hierarchy each time.
//
// Every concrete component class gets a small number (its slot) when its first instance is
// attached. For each T asked for, a table over the slots keeps where the T part sits inside
// an object of that class, or that there is none; the first question for a (class, T) pair
// asks dynamic_cast and later ones read the table. The answer only depends on the complete
// class, so it holds for every instance of it. A component that was never attached (slot
// -1) is cast the ordinary way.
//
// The tables grow on first use: ask from the frame thread only, like the scene itself.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

class Component;

namespace component_cast {

inline constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min() + 1;

// The slot of a complete component class; the same type always gets the same slot.
int SlotOf(const std::type_info& type);
// How many slots were given so far.
int SlotCount();

// Per target type: the offset of the T part from the Component part, by slot.
template <class T>
inline std::vector<std::ptrdiff_t> offsets;

// Per list of kinds: the ComponentKinds bits of each slot, -1 until asked.
template <class... Kinds>
inline std::vector<int64_t> kinds;

template <class T>
T* Slow(Component* component, int slot);

}  // namespace component_cast

template <class T>
T* ComponentCast(Component* component);

// Which of Kinds the component is, one bit each in order (bit 0 for the first): for code that
// sorts every component of an object into several kinds at once.
template <class... Kinds>
uint32_t ComponentKinds(Component* component);

}  // namespace platform
