#include "platform/engine/JsonParse.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

namespace platform {
namespace {

using nlohmann::json;

// Builds the tree as the library's own DOM reader does, but counts the depth and stops at the
// limit, and refuses numbers the library would turn into infinities.
class BoundedDomBuilder final : public json::json_sax_t {
 public:
  BoundedDomBuilder(json& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

  bool null() override { return Put(json(nullptr)); }
  bool boolean(bool value) override { return Put(json(value)); }
  bool number_integer(number_integer_t value) override { return Put(json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Put(json(value)); }
  bool number_float(number_float_t value, const string_t& text) override {
    if (!std::isfinite(value)) {
      problem_ = fmt::format("the number {} is out of range", text);
      return false;
    }
    return Put(json(value));
  }
  bool string(string_t& value) override { return Put(json(std::move(value))); }
  bool binary(binary_t& value) override { return Put(json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return Open(json::object()); }
  bool key(string_t& value) override {
    key_ = std::move(value);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    problem_ = e.what();
    return false;
  }

  const std::string& Problem() const { return problem_; }

 private:
  // Puts a value where the parser is: the root, the next element, or the member just named.
  json* Put(json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    json& slot = parent[key_];
    slot = std::move(value);
    return &slot;
  }
  bool Open(json container) {
    if (static_cast<int>(stack_.size()) >= maxDepth_) {
      problem_ = fmt::format("it nests deeper than {} levels", maxDepth_);
      return false;
    }
    stack_.push_back(Put(std::move(container)));
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  json& root_;
  int maxDepth_;
  std::vector<json*> stack_;
  std::string key_;
  std::string problem_;
};

}  // namespace

bool ParseJsonBounded(std::string_view text, json& out, std::string& error, int maxDepth) {
  json result;
  BoundedDomBuilder builder(result, maxDepth);
  bool ok = false;
  try {
    ok = json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {
    // Allocation failures and whatever the library may still throw: the text is not usable.
    error = e.what();
    return false;
  }
  if (!ok) {
    error = builder.Problem().empty() ? std::string("it is not valid JSON") : builder.Problem();
    return false;
  }
  out = std::move(result);
  return true;
}

json ParseJsonOrDiscarded(std::string_view text, int maxDepth) {
  json out;
  std::string error;
  if (!ParseJsonBounded(text, out, error, maxDepth)) return json(json::value_t::discarded);
  return out;
}

}  // namespace platform
