#pragma once
// The file-system service of the framework (virtual file systems of packed resources). The game
// reaches none; files of its own go through platform::FileSystem. Registered for completeness, with
// no state.
#include "platform/framework/ServiceComponent.h"

namespace platform {

class FileSystemService : public ServiceComponent {};

}  // namespace platform
