#pragma once
#include "platform/common/Options.h"

namespace platform {

// The window host: runs until the window closes (or --quit-after); returns the exit status.
int runDesktop(const Options& opts, const char* argv0);

}  // namespace platform
