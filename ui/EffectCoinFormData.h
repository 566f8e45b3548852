#pragma once
// What a payout hands the coin flight form: where the icons appear and where they fly (points
// on the UI canvas, as UiPoint gives them), how many fly and which icon set (1 coins, 2 kcal).
// Pooled: Create() takes a cleared record from the ReferencePool and hands it out shared; the
// last owner to let go puts it back. So the record returns to the pool however the open ends:
// the form done with it, a load that never finished, a shutdown.
#include "platform/framework/ReferencePool.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace gobble {

class EffectCoinFormData : public platform::IReference {
 public:
  static constexpr int32_t kDefaultCount = 15;
  static constexpr int32_t kCoin = 1;
  static constexpr int32_t kKcal = 2;

  static std::shared_ptr<EffectCoinFormData> Create() {
    return std::shared_ptr<EffectCoinFormData>(
        platform::ReferencePool::Acquire<EffectCoinFormData>(),
        [](EffectCoinFormData* data) { platform::ReferencePool::Release(data); });
  }
  void Clear() override {
    startPoint = glm::vec3(0.0f);
    endPoint = glm::vec3(0.0f);
    count = kDefaultCount;
    type = kCoin;
  }

  glm::vec3 startPoint{0.0f};
  glm::vec3 endPoint{0.0f};
  int32_t count = kDefaultCount;
  int32_t type = kCoin;
};

}  // namespace gobble
