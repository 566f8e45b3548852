/*
 * Drives only the displayed number and changes no balance. Adding 10 to 100 over 3 frames
 * announces 103, 106 and 109, then 110 from `current`. A frame count of zero or less goes straight
 * to that last announcement.
 */
#include "gameplay/BalanceCountUp.h"

#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/KcalComponent.h"
#include "platform/framework/EventPool.h"

namespace gobble {

platform::Task<> CountUpBalance(const void* sender, CustomEventId id, int64_t shown, int64_t amount,
                                int32_t frameCount, int32_t invokeFrameCount,
                                std::function<int64_t()> current) {
  co_await platform::Frames(invokeFrameCount);
  if (frameCount > 0) {
    const int64_t step = amount / frameCount;
    for (int32_t i = 0; i < frameCount; ++i) {
      shown = SaturatingAdd(shown, step);
      FireCustom(*GameEntry::Event(), sender, id, shown);
      co_await platform::NextFrame();
    }
  }
  FireCustom(*GameEntry::Event(), sender, id, current());
}

}  // namespace gobble
