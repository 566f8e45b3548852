#pragma once
// What every fuzz target shares: the console stays quiet (hostile input makes the game log by
// the thousand, and only a crash, a sanitizer report or a hang matters here) unless
// GOBBLE_FUZZ_LOG=1 asks for the game's lines, to see what one input does; the bytes come as
// text.
#include "platform/engine/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace gobble_fuzz {

inline void QuietConsole() {
  const char* log = std::getenv("GOBBLE_FUZZ_LOG");
  platform::Log::SetConsoleQuiet(log == nullptr || std::string_view(log) != "1");
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace gobble_fuzz
