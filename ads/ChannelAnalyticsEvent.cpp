/*
 * Starts the analytics service once, on the A/B event or after a fallback delay, and forwards
 * custom reports to it. Start arms both triggers and both end in Init, where `isInit` turns the
 * later one away. The label takes DesignAnalyticsEvent's shared value at that moment, so a value
 * arriving after the fallback does not change it.
 */
#include "ads/ChannelAnalyticsEvent.h"

#include "ads/DesignAnalyticsEvent.h"
#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"

#include <fmt/format.h>

namespace gobble {

std::string ChannelAnalyticsEvent::ChannelLabel(int32_t abValue) const {
  // With version 1.0, value 5 gives "1.0_A_5" and value 6 gives "1.0_B_6".
  return fmt::format("{}_{}_{}", appVersion, abValue <= 5 ? "A" : "B", abValue);
}

void ChannelAnalyticsEvent::Start() {
  // Without an event pool the delay alone leads to Init.
  if (platform::EventPool* events = GameEntry::Event()) {
    subscriptions.Listen(*events, CustomEventArgs::EventId(), this,
                         &ChannelAnalyticsEvent::OnCustomEvent);
  }
  InitFallback(cts.Restart()).Forget();
}

void ChannelAnalyticsEvent::Shutdown() {
  cts.Cancel();
  subscriptions.Reset();
}

void ChannelAnalyticsEvent::OnCustomEvent(const void* sender, const platform::GameEventArgs& e) {
  (void)sender;
  const CustomEventArgs* args = CustomEventArgs::From(e);
  if (args == nullptr || args->CustomId != CustomEventId::AbTestComplete) return;
  subscriptions.Reset();
  Init();
}

platform::Task<> ChannelAnalyticsEvent::InitFallback(platform::CancellationToken token) {
  (void)token;
  co_await platform::Delay(kInitFallbackSeconds);
  Init();
}

void ChannelAnalyticsEvent::Init() {
  if (isInit) return;
  const std::string& deviceId = service.DeviceId();
  service.Init(analyticsAppId, ChannelLabel(DesignAnalyticsEvent::AbTest1Value), deviceId);
  service.CreateProfile(deviceId);
  service.RegisterAccount(deviceId, "SNB");
  isInit = true;
}

void ChannelAnalyticsEvent::MissionCustom(const std::string& missionName,
                                          const platform::AnalyticsParams& parameters) {
  service.OnEvent(missionName, 0.0, parameters);
}

}  // namespace gobble
