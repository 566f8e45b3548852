/*
 * Gives a class its short readable name for logs by demangling the runtime type name and dropping
 * its namespaces. Classes of the same name in different namespaces read alike, so the text does
 * not identify a type.
 */
#include "platform/framework/ProcedureState.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace platform {

std::string ReadableTypeName(std::type_index type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop the namespaces of the outer name only: "a::B<c::D>" -> "B<c::D>".
  const size_t angle = name.find('<');
  const size_t colons = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
  if (colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

std::string ProcedureState::Name() const {
  return ReadableTypeName(typeid(*this));
}

}  // namespace platform
