#pragma once
// Ends a level: PlaySettle stops play (game end), blocks input (InputMaskForm) and, after a
// short delay, opens the success form (1 s, with a success haptic and the success effect) or
// the failure form (0.5 s). A second request while settling is ignored; Init (each menu
// visit) and Revive clear the state. The ChangeGameTo... requests hand a scene change to the
// procedure that makes it.
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ServiceComponent.h"

#include <glm/vec3.hpp>

namespace gobble {

class SettleComponent : public platform::ServiceComponent {
 public:
  static constexpr float kSuccessDelaySeconds = 1.0f;
  static constexpr float kFailedDelaySeconds = 0.5f;
  static constexpr int kSuccessEffectTypeId = 50001;
  static constexpr float kSuccessEffectSeconds = 5.0f;
  static constexpr glm::vec3 kSuccessEffectPosition{0.0f, 1.37f, 3.15f};

  void Start() override;
  void Shutdown() override;

  void Init() {
    isSettling = false;
    isSuccess = false;
  }
  void Revive() { Init(); }
  void SetIsSuccess() { isSuccess = true; }
  bool IsSettling() const { return isSettling; }
  bool IsSuccess() const { return isSuccess; }

  void PlaySettle();
  void PlaySettleForceSuccess();
  void PlaySettleForceFailed();
  void StopSettle() { sequence.Cancel(); }

  void ChangeGameToMainFromMenu();
  void ChangeGameToMenuFromMain();
  void ChangeGameToEndFromMain();
  void ChangeGameToMenuFromEnd();

 private:
  void BeginSettle();
  void ShowSuccessEffect();
  platform::Task<> SuccessSequence(platform::CancellationToken token);
  platform::Task<> FailedSequence(platform::CancellationToken token);
  void OnGameStart(const void* sender, const platform::GameEventArgs& e);

  bool isSettling = false;
  bool isSuccess = false;
  platform::CancellationSource sequence;
  platform::EventSubscriptions subscriptions;
};

}  // namespace gobble
