#pragma once
// Which joints an animation layer drives: a list of joint paths, each naming a joint and
// everything below it ("Body/LeftArm" covers "Body/LeftArm" and "Body/LeftArm/Hand", not
// "Body/LeftArmGuard"). An empty mask covers every joint; the path "" covers every joint too.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AvatarMask {
 public:
  AvatarMask() = default;
  explicit AvatarMask(std::vector<std::string> paths) : paths_(std::move(paths)) {}

  bool IsEmpty() const { return paths_.empty(); }
  const std::vector<std::string>& Paths() const { return paths_; }
  bool Includes(std::string_view jointPath) const;

  bool operator==(const AvatarMask&) const = default;

 private:
  std::vector<std::string> paths_;
};

}  // namespace platform
