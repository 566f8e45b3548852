// The loading overlay of reward buttons: loading view with a turning spinner until an ad is
// ready (or rewards are free), then the ready view within a frame.
#include "ads/AdsTestSupport.h"

#include "ads/AdsLoadingState.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

namespace gobble_test {
namespace {

class AdsLoadingStateTest : public AdsGameFixture {
 protected:
  // The button is switched off before the component is added, so the three handles are filled in
  // before a test activates the object and the overlay first has to use them.
  void MakeButton() {
    button = scene.CreateObject("Button");
    button->SetActive(false);
    spinner = button->CreateChild("Spinner");
    content = button->CreateChild("Content");
    mask = button->CreateChild("Mask");
    overlay = button->AddComponent<gobble::AdsLoadingState>();
    overlay->loading = spinner->Handle();
    overlay->loadSuccess = content->Handle();
    overlay->mask = mask->Handle();
  }
  // Both views check all three objects, so a half-switched overlay, for instance content shown
  // while the mask is still up, counts as neither loading nor ready.
  bool ShowsLoading() const {
    return spinner->ActiveSelf() && mask->ActiveSelf() && !content->ActiveSelf();
  }
  bool ShowsReady() const {
    return !spinner->ActiveSelf() && !mask->ActiveSelf() && content->ActiveSelf();
  }
  float SpinnerAngle() const {
    return glm::degrees(glm::angle(spinner->GetTransform().LocalRotation()));
  }

  platform::Scene scene{"Buttons"};
  platform::GameObject* button = nullptr;
  platform::GameObject* spinner = nullptr;
  platform::GameObject* content = nullptr;
  platform::GameObject* mask = nullptr;
  gobble::AdsLoadingState* overlay = nullptr;
};

TEST_F(AdsLoadingStateTest, LoadsWithASpinnerAndTurnsReadyWithinASecondOfTheAd) {
  LaunchWithProbe(1);
  MakeButton();
  button->SetActive(true);
  game_->RunFrame();
  EXPECT_FALSE(overlay->IsLoadSuccess());
  EXPECT_TRUE(ShowsLoading());
  game_->RunFrames(15);
  // glm::angle gives the size of the whole rotation, not its axis or direction.
  EXPECT_GT(SpinnerAngle(), 1.0f) << "the spinner turns";

  int readyFrame = -1;
  int shownFrame = -1;
  // Both conditions are read after the same frame, so a view that follows the ad at once gives a
  // difference of 0. The loop gives up after 300 frames, and the -1 left behind then fails the
  // asserts.
  for (int frame = 0; frame < 300 && shownFrame < 0; ++frame) {
    game_->RunFrame();
    if (readyFrame < 0 && Mediation().RewardAdReady()) readyFrame = frame;
    if (ShowsReady()) shownFrame = frame;
  }
  ASSERT_GE(readyFrame, 0);
  ASSERT_GE(shownFrame, 0);
  // At 60 frames a second this is one second plus two frames: an ad ready in frame 90 must show by
  // frame 152.
  EXPECT_LE(shownFrame - readyFrame, 62);
  EXPECT_TRUE(overlay->IsLoadSuccess());

  button->SetActive(false);
  // The angle is read after deactivation and compared exactly, because a stopped spinner gets no
  // further rotation at all.
  const float stopped = SpinnerAngle();
  game_->RunFrames(20);
  EXPECT_EQ(SpinnerAngle(), stopped) << "the spinner stops with its object";
}

TEST_F(AdsLoadingStateTest, FreeRewardsShowTheReadyViewInOneFrame) {
  LaunchWithProbe(1);
  MakeButton();
  // The test above sees the loading view at this same point, so the flag alone makes the
  // difference.
  Ads().SetFreeRewardAds(true);
  button->SetActive(true);
  game_->RunFrame();
  EXPECT_TRUE(ShowsReady());
}

}  // namespace
}  // namespace gobble_test
