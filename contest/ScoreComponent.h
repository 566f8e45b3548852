#pragma once
// The best score, persisted as "Setting.BestScore". SetBestScore only ever raises it.
#include "platform/framework/ServiceComponent.h"

#include <cstdint>

namespace gobble {

class ScoreComponent : public platform::ServiceComponent {
 public:
  int32_t GetBestScore() const { return bestScore; }
  // Only when `score` beats the best: store it, write "Setting.BestScore" and save.
  void SetBestScore(int32_t score);

 private:
  int32_t bestScore = 0;
};

}  // namespace gobble
