// The child of the settings kill test. Loads the store in the folder given as its argument,
// continues the counter it finds there, and loops for ever: set every test key to the values
// of the next counter, Save, then report "saved N" on stdout. The parent kills it with SIGKILL
// at a random moment and checks what the folder holds.
#include "platform/engine/Log.h"
#include "platform/framework/SettingsStore.h"
#include "settings_kill_keys.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

void Report(const std::string& line) {
  // Straight to the pipe, unbuffered: the parent must see every line written before the kill.
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) _exit(3);
    done += static_cast<size_t>(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: settings_kill_child <folder>\n");
    return 2;
  }
  platform::Log::SetConsoleLevel(platform::LogLevel::Error);
  platform::SettingsStore store;
  gobble_test::ExpectKillKeys(store);
  if (!store.Load(argv[1])) return 4;
  int32_t n = store.GetInt(gobble_test::kCounterKey, 0);
  if (n == 0) gobble_test::SetPadding(store);
  Report("ready " + std::to_string(n));
  for (;;) {
    ++n;
    gobble_test::SetKillKeys(store, n);
    if (!store.Save()) return 5;
    Report("saved " + std::to_string(n));
  }
}
