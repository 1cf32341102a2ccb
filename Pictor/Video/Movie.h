#pragma once
// A movie opened for playback, as the video texture drives it, and the platform's way of opening
// one: FFmpeg's decoders with the sound track on the audio library's mixer where FFmpeg is
// (MoviePlayback), none on Windows (NoMovieDecoder.cpp: every movie fails to open).
//
// Thread safety: the owner's thread (the main thread); the frame callback may come from a thread
// of the movie's.
#include <cstdint>
#include <memory>
#include <vector>

#include "OS/Win32/WinTypes.h"

// A decoded picture: bytes blue, green, red, alpha, rows bottom-up, the movie's width * 4 bytes
// each.
struct MoviePicture {
    std::vector<uint8_t> pixels;
    double seconds = 0.0;  // presentation time from the start of the movie
};

class Movie {
public:
    typedef void (*FrameCallback)(void* userData);
    // The numbers the video texture's update() reports.
    enum State { STATE_IDLE = 0, STATE_PLAYING = 1, STATE_STOPPED = 3, STATE_FINISHED = 4 };

    virtual ~Movie() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void setLooping(bool looping) = 0;
    virtual void setSound(bool sound) = 0;
    virtual void setFrameCallback(FrameCallback callback, void* userData) = 0;
    // From the start, or from the start again after stop() or the end (then `restarted` is
    // set); true when open.
    virtual bool play(bool* restarted) = 0;
    // Stops, and the next play() starts from the beginning; true when open.
    virtual bool stop() = 0;
    // Once per frame: swaps the next due picture into `shown` (its old buffer is reused) and
    // says whether it did.
    virtual State update(MoviePicture* shown, bool* changed) = 0;
};

// Opens the movie file at `path` for playback, with the settings given; `soundWindow` (any window
// of the process) lets the sound track reach the mixer, null plays it silent. Null when it cannot
// be opened; a platform without a decoder says so on stderr.
std::unique_ptr<Movie> openMovie(const char* path, HWND soundWindow, bool looping, bool sound,
                                 Movie::FrameCallback callback, void* userData);
