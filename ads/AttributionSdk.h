#pragma once
// Connects the install-attribution service once ads are initialised: when it starts it asks
// the ads component every 100 ms of game time, up to 200 times; if ads never initialise in
// that time it stays unconnected. Each return of the application from the background
// connects it again.
#include "ads/SdkChild.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/sdk/AttributionService.h"

#include <string>

namespace gobble {

class AttributionSdk : public SdkChild {
 public:
  static constexpr int kAdsChecks = 200;
  static constexpr double kAdsCheckSeconds = 0.1;

  platform::AttributionService& Service() { return service; }
  const platform::AttributionService& Service() const { return service; }
  // Configuration; never logged.
  void SetAttributionKey(std::string key) { attributionKey = std::move(key); }
  bool IsConnected() const { return service.IsConnected(); }

  // The application came back from the background.
  void OnApplicationResume();

  void Shutdown() override { cts.Cancel(); }

 protected:
  void Start() override;

 private:
  platform::Task<> ConnectWhenAdsReady(platform::CancellationToken token);

  platform::AttributionService service;
  std::string attributionKey;
  platform::CancellationSource cts;
};

}  // namespace gobble
