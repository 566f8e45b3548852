/*
 * Splits the handler text of a layout into a name and one optional argument; on failure both
 * outputs are left empty.
 */
#include "platform/framework/FormWidgets.h"

namespace platform {

bool ParseHandlerName(std::string_view text, std::string& name, std::string& argument) {
  name.clear();
  argument.clear();
  const size_t open = text.find('(');
  if (open == std::string_view::npos) {
    if (text.empty() || text.find(')') != std::string_view::npos) return false;
    name = std::string(text);
    return true;
  }
  if (open == 0 || text.back() != ')' || text.find('(', open + 1) != std::string_view::npos)
    return false;
  name = std::string(text.substr(0, open));
  // For "PlayUISound(3)" open is 11 and the size 14, leaving one character, "3"; "Name()" gives an
  // empty argument.
  argument = std::string(text.substr(open + 1, text.size() - open - 2));
  return true;
}

}  // namespace platform
