#pragma once
// A free-standing timed effect (the level success burst): shown at its data's placement, it
// hides itself on the first update at which it has lived its keep time. An eternal effect
// (keep time -1) stays until hidden.
#include "presentation/entity/EffectData.h"
#include "presentation/entity/Entity.h"

#include <memory>
#include <string_view>

namespace gobble {

class Effect : public Entity {
 public:
  static constexpr std::string_view kLogicName = "Effect";

  void OnShow(const platform::UserData& userData) override;
  void OnUpdate(float elapsed, float realElapsed) override;

  bool IsEternalLife() const { return data_ && gobble::IsEternalLife(data_->m_KeepTime); }

 private:
  std::shared_ptr<EffectData> data_;
  EffectLife life_;
};

}  // namespace gobble
