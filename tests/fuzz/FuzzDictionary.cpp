// The dictionary reader: the bytes are a dictionary's XML.
#include "FuzzSupport.h"
#include "platform/framework/LocalizationManager.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gobble_fuzz::QuietConsole();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::LocalizationManager dictionary;
  std::string error;
  if (!dictionary.ParseData(gobble_fuzz::AsText(data, size), "Fuzz.xml", error)) return 0;
  // A string that was read is there to look up; formatting with its own text must not crash.
  (void)dictionary.GetString("Game.Title");
  return 0;
}
