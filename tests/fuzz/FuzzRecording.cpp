// The replay's recording reader: the bytes are a recording.
#include "FuzzSupport.h"
#include "app/lib/RecordingReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gobble_fuzz::QuietConsole();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gobble::RecordingReader reader;
  if (!reader.Read(gobble_fuzz::AsText(data, size), "fuzz.rec")) return 0;
  // A recording that was read has its header, and its steps are from its lines.
  if (!reader.Header().is_object() || reader.Steps().size() > size) __builtin_trap();
  return 0;
}
