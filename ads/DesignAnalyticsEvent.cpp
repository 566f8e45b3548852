/*
 * Forwards mission reports to one analytics service and, in the background, polls that service for
 * a remote integer. Mission calls translate directly into progression or design events and do not
 * depend on the poll. The poll's result goes into static fields, so readers need no instance, and
 * an event announces its arrival. Start resets those fields and initialises the service before it
 * launches the poll.
 */
#include "ads/DesignAnalyticsEvent.h"

#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"
#include "platform/engine/Log.h"

#include <charconv>
#include <optional>

namespace gobble {
namespace {

// A whole 32-bit number, with surrounding spaces and a leading sign allowed.
std::optional<int32_t> ParseWhole(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus, so "+7" has to become "7" first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Besides empty text, this rejects a partial parse such as "12a", where end stops at the 'a',
  // and a number outside 32 bits such as "3000000000", which sets error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void DesignAnalyticsEvent::Start() {
  // The fields are static, so a value left by an earlier start would otherwise survive into this
  // one.
  AbTest1Value = 1;
  IsRemoteConfigsReady = false;
  service.Initialize();
  service.SubscribeAdRevenue();
  WaitRemoteConfig(cts.Restart()).Forget();
}

platform::Task<> DesignAnalyticsEvent::WaitRemoteConfig(platform::CancellationToken token) {
  (void)token;
  bool ready = service.IsRemoteConfigsReady();
  // The first check was made above without waiting, so counting from 1 gives at most 200 checks
  // but 199 delays, about 19.9 seconds.
  for (int check = 1; !ready && check < kRemoteChecks; ++check) {
    co_await platform::Delay(kRemoteCheckSeconds);
    ready = service.IsRemoteConfigsReady();
  }
  if (!ready) co_return;
  const std::string text = service.GetRemoteConfigsValue("Int_Time", "1");
  const std::optional<int32_t> value = ParseWhole(text);
  if (!value) {
    platform::Log::Error("The remote value \"Int_Time\" is not a whole number: '{}'.", text);
    co_return;
  }
  // Value and flag are both stored before the event fires, so a handler that reads them sees the
  // new state.
  AbTest1Value = *value;
  IsRemoteConfigsReady = true;
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, this, CustomEventId::AbTestComplete);
}

void DesignAnalyticsEvent::MissionBegin(const std::string& missionName) {
  service.NewProgressionEvent(platform::ProgressionStatus::Start, missionName);
}

void DesignAnalyticsEvent::MissionCompleted(const std::string& missionName) {
  service.NewProgressionEvent(platform::ProgressionStatus::Complete, missionName);
}

void DesignAnalyticsEvent::MissionFailed(const std::string& missionName,
                                         const std::string& failedReason) {
  service.NewProgressionEvent(platform::ProgressionStatus::Fail, missionName, failedReason);
}

void DesignAnalyticsEvent::MissionCustom(const std::string& missionName,
                                         const platform::AnalyticsParams& parameters) {
  service.NewDesignEvent(missionName, parameters);
  // "Level_Start" alone also opens a progression. Its name is the "Level" field: text is used as
  // it stands, the number 7 becomes "7", and a missing field gives an empty name.
  if (missionName != "Level_Start") return;
  const auto level = parameters.find("Level");
  std::string name;
  if (level != parameters.end()) {
    if (const auto* text = std::get_if<std::string>(&level->second))
      name = *text;
    else
      name = std::to_string(std::get<int32_t>(level->second));
  }
  service.NewProgressionEvent(platform::ProgressionStatus::Start, name);
}

}  // namespace gobble
