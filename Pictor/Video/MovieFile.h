#pragma once
// One movie file read through FFmpeg: demuxing, video decoding into upright-or-flipped 32-bit
// pictures and sound decoding into 44 100 Hz stereo 16-bit PCM (the mixer's own format). Not
// thread safe: the playback thread owns it once playing starts.
#include <cstdint>
#include <vector>

#include "Pictor/Video/Movie.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct SwsContext;

class MovieFile {
public:
    static constexpr int mSOUND_RATE = 44100;

    MovieFile() = default;
    ~MovieFile();
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;

    // False when the file cannot be read or has no video stream FFmpeg can decode.
    bool open(const char* path);
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    double frameSeconds() const { return mFrameSeconds; }
    bool hasSound() const { return mSound != nullptr; }
    void setSoundWanted(bool wanted) { mSoundWanted = wanted; }

    enum Step { STEP_PICTURE, STEP_SOUND, STEP_NOTHING, STEP_END };
    // Decodes until something comes out: a picture (handed over by takePicture), sound (appended
    // to `sound` as interleaved stereo samples), nothing yet (call again), or the end of the
    // file, which a damaged file reaches early.
    Step step(std::vector<int16_t>* sound);
    // Converts the picture that step() decoded into `out` (resized to fit).
    void takePicture(MoviePicture* out);
    // Back to the first frame; false when the file cannot seek.
    bool rewind();

private:
    bool openVideo();
    bool openSound();
    Step receiveVideo();
    Step receiveSound(std::vector<int16_t>* sound);
    double pictureSeconds(const AVFrame* frame);
    bool prepareScaledFrame();

    AVFormatContext* mFormat = nullptr;
    AVCodecContext* mVideo = nullptr;
    AVCodecContext* mSound = nullptr;
    int mVideoStream = -1;
    int mSoundStream = -1;
    AVPacket* mPacket = nullptr;
    AVFrame* mFrame = nullptr;
    SwsContext* mScaler = nullptr;
    AVFrame* mScaled = nullptr;  // the scaler's output, upright, rows padded as it needs
    SwrContext* mResampler = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    double mFrameSeconds = 1.0 / 30.0;
    double mVideoStart = 0.0;  // the first picture's stream time, which shows at 0
    double mNextSeconds = 0.0;  // for pictures without a time stamp
    bool mSoundWanted = true;
    bool mVideoDrained = false;
    bool mSoundDrained = false;
    bool mFileDone = false;
    int mBadPackets = 0;  // in a row; a file this broken is treated as ended
};
