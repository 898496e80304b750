# Run at every build (cmake -P): writes OUT with the version and, in a git checkout that is not
# exactly the release's tag v<VERSION>, the git description, so a development build says which
# commit it is. OUT is rewritten only when its text changes, so an unchanged tree rebuilds nothing.
set(describe "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --tags --always --dirty --match "v*"
                  OUTPUT_VARIABLE describe RESULT_VARIABLE failed ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed OR describe STREQUAL "v${VERSION}")
    set(describe "")
  endif()
endif()
set(text "// Written by cmake/WriteVersion.cmake at build time.
#include \"app/Program.h\"

namespace snapdoll {
const char* Version() { return \"${VERSION}\"; }
const char* BuildDescription() { return \"${describe}\"; }
const char* InstalledAssets() { return \"${INSTALLED_ASSETS}\"; }
}  // namespace snapdoll
")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
