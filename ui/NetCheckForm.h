#pragma once
// The no-network blocker: it stops play while it is open and lets it go on once the network
// is back.
//
// Promises:
// - At open it fires game end; at close, game start.
// - Every second of game time it samples the network; the first sample that finds it
//   reachable closes the form at once. Seconds count from the open; a stopped game time
//   stops the count.
//
// The network is sampled through the network check's view (GameEntry::Net), the one the
// whole game sees and the command line, the QA driver or a test may force
// (Reachability().SetOverride); without a network check, through a view of its own.
#include "platform/sdk/NetworkReachability.h"
#include "ui/UGuiForm.h"

#include <string_view>

namespace gobble {

class NetCheckForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "NetCheckForm";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr float kCheckSeconds = 1.0f;

  NetCheckForm() = default;

  platform::NetworkReachability& Reachability();
  float CurSecond() const { return curSecond; }

 protected:
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(float elapsed, float realElapsed) override;

 private:
  float curSecond = 0.0f;
  platform::NetworkReachability reachability;
};

}  // namespace gobble
