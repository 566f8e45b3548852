#pragma once
// The player's side of the contest: a new touch adds a pending tap (at most two wait), and a
// pending tap starts a bite whenever none is running; a tapped bite lasts the whole eatSecond.
// A camera point following the tools' neutral parent keeps the camera centred between the two
// eaters; the camera's distance follows the contest kcal and its pitch the kcal balance. Each
// bite plays one of the four bite sounds and a selection haptic. A preview does none of this.
#include "contest/PkHero.h"
#include "platform/engine/CancellationSource.h"

#include <string_view>

namespace gobble {

class PkHeroPlayer : public PkHero {
 public:
  static constexpr std::string_view kLogicName = "PkHeroPlayer";
  static constexpr int32_t kMaxClickCount = 2;

  void OnHide(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(float elapsed, float realElapsed) override;

  void RefreshCameraDistance(int frame);
  int32_t ClickCount() const { return clickCount; }
  int CameraPointEntityId() const { return cameraPointEntityId; }

 protected:
  int32_t PlayerId() const override { return PkHeroData::kPlayer; }
  void InitField() override;
  void OnModelReady() override;
  void OnBitePaid() override;
  void OnEatEndCb() override { isCouldEat = true; }

 private:
  static platform::Task<> ShowCameraPoint(platform::ComponentHandle<PkHeroPlayer> self);

  platform::CancellationSource ctsCameraDistance;
  int32_t clickCount = 0;
  int cameraPointEntityId = 0;
};

}  // namespace gobble
