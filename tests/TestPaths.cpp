/*
 * Wraps two build-supplied path macros in functions, so only this unit needs them defined.
 */
#include "TestPaths.h"

namespace gobble_paths {

const char* SourceDir() {
  return GOBBLE_PATHS_SOURCE_DIR;
}

const char* BinaryDir() {
  return GOBBLE_PATHS_BINARY_DIR;
}

}  // namespace gobble_paths
