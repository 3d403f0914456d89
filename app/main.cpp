// Velkaro: start-up, the frame loop and shut-down.
#include <csignal>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/Options.h"
#include "app/Runner.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Blocks of 128 KB and more (a course's meshes while it is built, pictures on their way to
    // the driver, generated music) go straight back to the system when freed. Left to itself
    // the allocator raises that threshold after the first such block is freed and keeps the
    // later ones in the heap, where they stay in the game's resident size for the rest of the
    // run. The free top of the heap is kept up to 32 MB, as the raised threshold would have
    // kept it: giving back less makes the heap shrink and grow again at every frame.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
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
