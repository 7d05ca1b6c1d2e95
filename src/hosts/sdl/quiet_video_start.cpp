// Standard error goes to /dev/null while the drivers start and comes back after, on the same
// descriptor, so that nothing else in the program notices.
#include "quiet_video_start.h"

#include <SDL.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int StartVideoQuietly() {
    std::fflush(stderr);
    const int kept = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool quiet = kept >= 0 && nowhere >= 0 && dup2(nowhere, STDERR_FILENO) >= 0;
    if (nowhere >= 0) {
        close(nowhere);
    }
    const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (quiet) {
        std::fflush(stderr);
        dup2(kept, STDERR_FILENO);
    }
    if (kept >= 0) {
        close(kept);
    }
    return result;
}
