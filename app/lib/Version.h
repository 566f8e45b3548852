#pragma once
// The game's version (the project version of the build) and the git commit it was built from
// (empty when it was not built from a checkout; "-modified" marks uncommitted changes).

namespace gobble {

const char* GameVersion();
const char* GameCommit();

}  // namespace gobble
