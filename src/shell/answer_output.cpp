/*
 * Flushes the answer and also checks the stream's error flag, so an earlier failed write counts.
 */
#include "answer_output.h"

#include <cerrno>
#include <cstring>

int FinishAnswer(std::FILE* out, std::FILE* err) {
    if (std::fflush(out) == 0 && std::ferror(out) == 0) {
        return 0;
    }
    const int error = errno;
    std::fprintf(err, "cursor-editor: write error: %s\n", std::strerror(error));
    return 1;
}
