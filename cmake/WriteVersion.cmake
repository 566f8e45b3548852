# Writes OUT (a C++ source with the version and the git commit) when its text changed, so the
# executable relinks only when the commit moves. Run at every build from the gobble_version
# target: -DOUT=... -DVERSION=... -DSOURCE_DIR=...
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(commit "")
  else()
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" status --porcelain
      --untracked-files=no OUTPUT_VARIABLE dirty ERROR_QUIET)
    if(NOT "${dirty}" STREQUAL "")
      string(APPEND commit "-modified")
    endif()
  endif()
endif()
set(text "// Written by cmake/WriteVersion.cmake at build time.\n#include \"app/lib/Version.h\"\n\nnamespace gobble {\nconst char* GameVersion() { return \"${VERSION}\"; }\nconst char* GameCommit() { return \"${commit}\"; }\n}  // namespace gobble\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
else()
  set(old "")
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE "${OUT}" "${text}")
endif()
