#pragma once
#include "platform/common/Options.h"

namespace platform {

// The headless runner: virtual clock, script, trace, screenshots; returns the exit status (0, 1 or 2).
int runHeadless(const Options& opts, const char* argv0);

}  // namespace platform
