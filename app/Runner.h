#pragma once
#include <functional>

#include "app/Options.h"

namespace app {

// Starts the engine with the given options, runs frames until the window closes, `--frames`
// runs out or `stopRequested` says so, then quits the game cleanly (the profile is saved).
int Run(const Options& options, const std::function<bool()>& stopRequested);

}  // namespace app
