// Velkaro: start-up, the frame loop and shut-down.
#include <csignal>
#include <cstdio>

#include "app/Options.h"
#include "app/Runner.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "velkaro: %s\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("velkaro %s\n", VELKARO_VERSION);
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    return app::Run(*options, [] { return g_stop != 0; });
}
