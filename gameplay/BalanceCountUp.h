#pragma once
// The counting display of a reward: after `invokeFrameCount` frames it announces `shown` raised
// by amount / frameCount once a frame for `frameCount` frames (64-bit division, truncating),
// then announces what `current` returns, the true balance, which covers the dropped remainder.
// Kcal and coin rewards count the same way, each on its own event id.
#include "core/events/CustomEventId.h"
#include "platform/engine/Task.h"

#include <cstdint>
#include <functional>

namespace gobble {

platform::Task<> CountUpBalance(const void* sender, CustomEventId id, int64_t shown, int64_t amount,
                                int32_t frameCount, int32_t invokeFrameCount,
                                std::function<int64_t()> current);

}  // namespace gobble
