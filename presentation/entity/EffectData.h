#pragma once
// User data of a timed effect, and the life rule both effect kinds share: a keep time of -1
// (within 0.01) means the effect lives until something hides it.
#include "presentation/entity/EntityData.h"

#include <cmath>

namespace gobble {

// |keepTime + 1| < 0.01.
inline bool IsEternalLife(float keepTime) {
  return std::fabs(keepTime + 1.0f) < 0.01f;
}

class EffectData : public EntityData {
 public:
  EffectData(int entityId, int typeId, float keepTime)
      : EntityData(entityId, typeId), m_KeepTime(keepTime) {}

  float m_KeepTime;  // seconds; -1: until hidden
};

// The time an effect has lived: accumulates update time and says when its keep time is up.
class EffectLife {
 public:
  void Reset() { elapsed_ = 0.0; }
  // Adds `elapsed` seconds unless the life is eternal; true once the total reaches keepTime.
  bool Advance(float elapsed, float keepTime) {
    if (IsEternalLife(keepTime)) return false;
    // Kept in double so that many small frame steps add up to exactly the keep time.
    elapsed_ += elapsed;
    return elapsed_ >= keepTime;
  }
  double Elapsed() const { return elapsed_; }

 private:
  double elapsed_ = 0.0;
};

}  // namespace gobble
