#pragma once
// Where the source tree and the build tree are, for tests and benchmarks that read fixtures or
// write pictures. Every test and benchmark unit sees this header (the build force-includes it);
// the two paths themselves live in one small library, so that no compiler command line names
// the folder of the checkout and ccache can share objects between clones in other folders.
namespace gobble_paths {
const char* SourceDir();
const char* BinaryDir();
}  // namespace gobble_paths

#define GOBBLE_SOURCE_DIR (::gobble_paths::SourceDir())
#define GOBBLE_BINARY_DIR (::gobble_paths::BinaryDir())
