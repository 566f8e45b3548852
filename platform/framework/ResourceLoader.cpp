/*
 * Queues asset requests and completes them in batches from Update. LoadAsset only stores a
 * request; Update moves a batch out of the queue and hands each one to Complete, which checks the
 * name, picks the variant file when it exists, reads it and calls a callback. HasAsset uses the
 * same name check and variant rule, so it answers for the file that a load would read. The name is
 * resolved at completion, so the root and variant in force then decide, not those at the time of
 * the request.
 */
#include "platform/framework/ResourceLoader.h"

#include "platform/engine/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kAssetsPrefix = "Assets/";

// Log lines must stay readable whatever a table put into a name.
std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where char is signed, a UTF-8 byte above 0x7F is negative and would pass for a control
    // character; as unsigned it is kept unchanged.
    const auto u = static_cast<unsigned char>(c);
    out.push_back(u < 0x20 || u == 0x7F ? '?' : c);
  }
  return out;
}

bool ReadLocalFile(const std::string& path, std::string& out, std::string& error) {
  std::error_code ec;
  // Checked first because fopen can succeed on a directory on some systems, which would then show
  // up only as a read error.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "file not found";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  out.clear();
  const auto size = std::filesystem::file_size(path, ec);
  // The size is just a hint for the reservation; without it the loop still reads to the end.
  if (!ec) out.reserve(static_cast<size_t>(size));
  char buffer[1 << 16];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, got);
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must be
  // asked before fclose.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    error = "read error";
    return false;
  }
  return true;
}

bool LocalFileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

ResourceLoader::FileAccess ResourceLoader::LocalFiles() {
  return FileAccess{&ReadLocalFile, &LocalFileExists};
}

// The loop stops at one character, so "/" is kept and does not become the empty root that
// ResolveAssetPath refuses.
void ResourceLoader::SetAssetRoot(std::string assetRoot) {
  while (assetRoot.size() > 1 && assetRoot.back() == '/') assetRoot.pop_back();
  root_ = std::move(assetRoot);
}

// An empty variant passes the loop and turns variants off. Neither '/' nor '.' is allowed, so the
// text that VariantPath splices in cannot add a path segment.
bool ResourceLoader::SetCurrentVariant(std::string variant) {
  for (char c : variant) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (!plain) {
      Log::Warning("Resource variant '{}' is invalid.", Printable(variant));
      return false;
    }
  }
  variant_ = std::move(variant);
  return true;
}

bool ResourceLoader::ResolveAssetPath(std::string_view assetName, std::string& path,
                                      std::string& why) const {
  if (assetName.empty()) {
    why = "the name is empty";
    return false;
  }
  for (char c : assetName) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      why = "the name holds a control character";
      return false;
    }
    if (c == '\\') {
      why = "the name holds a backslash";
      return false;
    }
  }
  if (assetName.substr(0, kAssetsPrefix.size()) != kAssetsPrefix) {
    why = "the name does not begin with 'Assets/'";
    return false;
  }
  std::string_view rest = assetName.substr(kAssetsPrefix.size());
  if (rest.empty()) {
    why = "the name names no file";
    return false;
  }
  // Every segment must be a plain name: this is what keeps loads inside the root.
  for (size_t start = 0;;) {
    const size_t slash = rest.find('/', start);
    // For the last segment slash is npos, and substr cuts the oversized count to what is left.
    // With "GameMain/" the second round starts at the end of the name, finds an empty segment and
    // refuses it.
    const std::string_view segment = rest.substr(start, slash - start);
    if (segment.empty()) {
      why = "the name has an empty segment";
      return false;
    }
    if (segment == "." || segment == "..") {
      why = "the name has a '.' or '..' segment";
      return false;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (root_.empty()) {
    why = "the asset root is not set";
    return false;
  }
  // Written only after every check has passed, so a refused name leaves the caller's `path` as it
  // was.
  path.assign(root_);
  path.push_back('/');
  path.append(rest);
  return true;
}

// With "zh-cn", "data/Food.txt" has its file name at 5 and its dot at 9, giving
// "data/Food.zh-cn.txt". In "data.v1/Food" the dot at 4 lies before the file name at 8, so the
// variant goes at the end.
std::string ResourceLoader::VariantPath(const std::string& path) const {
  const size_t slash = path.rfind('/');
  const size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  // A dot that starts the file name (".hidden") is not an extension.
  if (dot == std::string::npos || dot <= fileStart) return path + "." + variant_;
  return path.substr(0, dot) + "." + variant_ + path.substr(dot);
}

bool ResourceLoader::HasAsset(std::string_view assetName) const {
  std::string path;
  std::string why;
  if (!ResolveAssetPath(assetName, path, why)) return false;
  if (!variant_.empty() && files_.exists(VariantPath(path))) return true;
  return files_.exists(path);
}

void ResourceLoader::LoadAsset(const std::string& assetName, int priority,
                               LoadAssetCallbacks callbacks, UserData userData) {
  Request request{assetName, std::move(callbacks), std::move(userData), Clock::now(), updates_};
  // Negated in 64 bits so that the lowest int priority still orders correctly.
  pending_.emplace(std::make_pair(-static_cast<int64_t>(priority), sequence_++),
                   std::move(request));
}

void ResourceLoader::Update(float elapsed, float realElapsed) {
  (void)elapsed;
  (void)realElapsed;
  // Counted up before the walk: a request stamped with 5 is eligible once the count reaches 6.
  ++updates_;
  if (pending_.empty()) return;
  // Take this frame's batch out first: callbacks may queue new requests, which must neither
  // disturb the walk nor complete in this frame.
  std::vector<Request> batch;
  for (auto it = pending_.begin(); it != pending_.end();) {
    // What does not fit stays queued in order. With 40 equal requests and a limit of 32, the other
    // 8 complete in the next Update.
    if (maxPerFrame_ != 0 && batch.size() >= maxPerFrame_) break;
    if (it->second.update >= updates_) {
      ++it;
      continue;
    }
    batch.push_back(std::move(it->second));
    it = pending_.erase(it);
  }
  for (Request& request : batch) Complete(request);
}

void ResourceLoader::Complete(Request& request) {
  std::string path;
  std::string why;
  auto fail = [&request](const std::string& message) {
    if (request.callbacks.failure)
      request.callbacks.failure(request.assetName, message, request.userData);
  };
  if (!ResolveAssetPath(request.assetName, path, why)) {
    const std::string message =
        fmt::format("Asset name '{}' is refused: {}.", Printable(request.assetName), why);
    // The message goes in as an argument, since braces in an asset name would otherwise be read as
    // format fields.
    Log::Warning("{}", message);
    fail(message);
    return;
  }
  std::string file = path;
  if (!variant_.empty()) {
    std::string variantFile = VariantPath(path);
    if (files_.exists(variantFile)) file = std::move(variantFile);
  }
  std::string data;
  if (!files_.read(file, data, why)) {
    const std::string message =
        fmt::format("Can not load asset '{}' from '{}': {}.", request.assetName, file, why);
    Log::Warning("{}", message);
    fail(message);
    return;
  }
  // Measured from LoadAsset, so the wait in the queue counts as well as the read.
  const float seconds = std::chrono::duration<float>(Clock::now() - request.requested).count();
  if (request.callbacks.success)
    request.callbacks.success(request.assetName, data, seconds, request.userData);
}

}  // namespace platform
