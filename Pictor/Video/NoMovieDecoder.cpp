// Movies where the build has no decoder for them (Windows): every movie fails to open, so the
// video texture draws black and the launcher's movie player reports that the movie cannot be
// played.
#include <cstdio>

#include "Pictor/Video/Movie.h"

std::unique_ptr<Movie> openMovie(const char* path, HWND, bool, bool, Movie::FrameCallback, void*) {
    std::fprintf(stderr, "Pictor: %s cannot be played: this build has no movie decoder\n", path);
    return nullptr;
}
