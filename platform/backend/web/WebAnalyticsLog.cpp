#include "platform/backend/web/WebAnalyticsLog.h"

#include <algorithm>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, gobble_js_console_line, (const char* text), {
  console.log(UTF8ToString(text));
});
// clang-format on
#endif

void ToConsole(const std::string& text) {
#ifdef __EMSCRIPTEN__
  gobble_js_console_line(text.c_str());
#else
  (void)text;
#endif
}

}  // namespace

void WebAnalyticsLog::Poll() {
  std::vector<std::string> names;
  std::string error;
  if (!files_.ListDirectory(folder_, names, error)) return;  // nothing written yet
  for (const std::string& name : names) {
    const std::string path = folder_ + "/" + name;
    std::string text;
    if (!files_.ReadFile(path, text, error)) continue;
    size_t& shown = shown_[name];
    if (shown > text.size()) shown = 0;  // the file was replaced
    size_t start = shown;
    for (size_t end = text.find('\n', start); end != std::string::npos;
         end = text.find('\n', start)) {
      ToConsole("[analytics " + name + "] " + text.substr(start, end - start));
      start = end + 1;
    }
    shown = start;
    const auto lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    if (lines < kTrimAtLines) continue;
    // Keep the newest lines: the cut is just after the line end that comes kKeepLines line
    // ends before the last one (there are at least twice as many).
    size_t cut = text.size();
    for (size_t seen = 0; seen <= kKeepLines; ++seen) cut = text.rfind('\n', cut - 1);
    const std::string tail = text.substr(cut + 1);
    if (files_.WriteFileAtomic(path, tail, false, error)) shown = tail.size();
  }
}

}  // namespace platform
