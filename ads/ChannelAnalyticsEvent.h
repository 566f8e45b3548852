#pragma once
// The sink of the second analytics service, whose channel label carries the A/B value. When
// it starts it waits for AbTestComplete or 10 seconds of game time, whichever comes first,
// and then initialises the service once with the label "<version>_A_<value>" (value up to 5)
// or "<version>_B_<value>", the device's profile and its account. Custom reports go to the
// service as events of value 0, before the initialisation too.
#include "ads/ISdkEvent.h"
#include "ads/SdkChild.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/framework/EventPool.h"
#include "platform/sdk/ChannelAnalyticsService.h"

#include <string>

namespace gobble {

class ChannelAnalyticsEvent : public SdkChild, public ISdkEvent {
 public:
  static constexpr double kInitFallbackSeconds = 10.0;

  platform::ChannelAnalyticsService& Service() { return service; }
  const platform::ChannelAnalyticsService& Service() const { return service; }
  // Configuration: the service's app id and the version text at the head of the label.
  void SetAnalyticsAppId(std::string id) { analyticsAppId = std::move(id); }
  void SetAppVersion(std::string version) { appVersion = std::move(version); }
  bool IsInit() const { return isInit; }

  // The label for an A/B value.
  std::string ChannelLabel(int32_t abValue) const;

  void MissionBegin(const std::string&) override {}
  void MissionCompleted(const std::string&) override {}
  void MissionFailed(const std::string&, const std::string&) override {}
  void MissionCustom(const std::string& missionName,
                     const platform::AnalyticsParams& parameters) override;

  void Shutdown() override;

 protected:
  void Start() override;

 private:
  void Init();
  platform::Task<> InitFallback(platform::CancellationToken token);
  void OnCustomEvent(const void* sender, const platform::GameEventArgs& e);

  platform::ChannelAnalyticsService service;
  std::string analyticsAppId;
  std::string appVersion = "1.0";
  bool isInit = false;
  platform::CancellationSource cts;
  platform::EventSubscriptions subscriptions;
};

}  // namespace gobble
