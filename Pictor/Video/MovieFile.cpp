#include "Pictor/Video/MovieFile.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

// Pictures larger than this are refused rather than allocated.
const int MAX_SIDE = 8192;
// Packets the decoder refuses in a row before the file counts as ended.
const int MAX_BAD_PACKETS = 50;

AVCodecContext* openDecoder(AVFormatContext* format, int stream) {
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (codec == nullptr)
        return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (context == nullptr)
        return nullptr;
    // One thread per movie: the playback thread is the decoder, and the main thread stays free.
    context->thread_count = 1;
    if (avcodec_parameters_to_context(context, parameters) < 0 || avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

}  // namespace

MovieFile::~MovieFile() {
    sws_freeContext(mScaler);
    av_frame_free(&mScaled);
    swr_free(&mResampler);
    av_frame_free(&mFrame);
    av_packet_free(&mPacket);
    avcodec_free_context(&mVideo);
    avcodec_free_context(&mSound);
    avformat_close_input(&mFormat);
}

bool MovieFile::open(const char* path) {
    if (mFormat != nullptr || path == nullptr)
        return false;
    // FFmpeg's own notes on a damaged file would flood the console; errors still show.
    av_log_set_level(AV_LOG_ERROR);
    if (avformat_open_input(&mFormat, path, nullptr, nullptr) < 0) {
        mFormat = nullptr;
        return false;
    }
    if (avformat_find_stream_info(mFormat, nullptr) < 0 || !openVideo())
        return false;
    openSound();  // a movie without (playable) sound is still a movie
    mPacket = av_packet_alloc();
    mFrame = av_frame_alloc();
    return mPacket != nullptr && mFrame != nullptr;
}

bool MovieFile::openVideo() {
    mVideoStream = av_find_best_stream(mFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (mVideoStream < 0)
        return false;
    mVideo = openDecoder(mFormat, mVideoStream);
    if (mVideo == nullptr)
        return false;
    mWidth = mVideo->width;
    mHeight = mVideo->height;
    if (mWidth <= 0 || mHeight <= 0 || mWidth > MAX_SIDE || mHeight > MAX_SIDE)
        return false;
    AVRational rate = av_guess_frame_rate(mFormat, mFormat->streams[mVideoStream], nullptr);
    if (rate.num > 0 && rate.den > 0 && av_q2d(rate) >= 1.0 && av_q2d(rate) <= 240.0)
        mFrameSeconds = 1.0 / av_q2d(rate);
    const AVStream* stream = mFormat->streams[mVideoStream];
    if (stream->start_time != AV_NOPTS_VALUE)
        mVideoStart = stream->start_time * av_q2d(stream->time_base);
    return true;
}

bool MovieFile::openSound() {
    mSoundStream = av_find_best_stream(mFormat, AVMEDIA_TYPE_AUDIO, -1, mVideoStream, nullptr, 0);
    if (mSoundStream < 0)
        return false;
    mSound = openDecoder(mFormat, mSoundStream);
    if (mSound == nullptr)
        return false;
    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, 2);
    int made = swr_alloc_set_opts2(&mResampler, &stereo, AV_SAMPLE_FMT_S16, mSOUND_RATE, &mSound->ch_layout,
                                   mSound->sample_fmt, mSound->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&stereo);
    if (made < 0 || swr_init(mResampler) < 0) {
        swr_free(&mResampler);
        avcodec_free_context(&mSound);
        return false;
    }
    return true;
}

MovieFile::Step MovieFile::step(std::vector<int16_t>* sound) {
    if (mFormat == nullptr)
        return STEP_END;
    // What the decoders already hold comes out before more of the file goes in.
    if (!mVideoDrained) {
        Step got = receiveVideo();
        if (got != STEP_NOTHING)
            return got;
    }
    if (mSound != nullptr && !mSoundDrained) {
        Step got = receiveSound(sound);
        if (got != STEP_NOTHING)
            return got;
    }
    if (mFileDone) {
        bool soundDone = mSound == nullptr || mSoundDrained || !mSoundWanted;
        return mVideoDrained && soundDone ? STEP_END : STEP_NOTHING;
    }
    int read = av_read_frame(mFormat, mPacket);
    if (read < 0) {
        // The end, or a file cut short: the decoders give up what they still hold.
        mFileDone = true;
        avcodec_send_packet(mVideo, nullptr);
        if (mSound != nullptr)
            avcodec_send_packet(mSound, nullptr);
        return STEP_NOTHING;
    }
    int sent = 0;
    if (mPacket->stream_index == mVideoStream)
        sent = avcodec_send_packet(mVideo, mPacket);
    else if (mPacket->stream_index == mSoundStream && mSound != nullptr && mSoundWanted)
        sent = avcodec_send_packet(mSound, mPacket);
    av_packet_unref(mPacket);
    mBadPackets = sent < 0 && sent != AVERROR(EAGAIN) ? mBadPackets + 1 : 0;
    if (mBadPackets > MAX_BAD_PACKETS) {
        mFileDone = mVideoDrained = mSoundDrained = true;
        return STEP_END;
    }
    return STEP_NOTHING;
}

MovieFile::Step MovieFile::receiveVideo() {
    int got = avcodec_receive_frame(mVideo, mFrame);
    if (got == 0)
        return STEP_PICTURE;
    if (got != AVERROR(EAGAIN))
        mVideoDrained = true;  // the end, or a decoder that cannot go on
    return STEP_NOTHING;
}

MovieFile::Step MovieFile::receiveSound(std::vector<int16_t>* sound) {
    int got = avcodec_receive_frame(mSound, mFrame);
    if (got != 0) {
        if (got != AVERROR(EAGAIN))
            mSoundDrained = true;
        return STEP_NOTHING;
    }
    int room = swr_get_out_samples(mResampler, mFrame->nb_samples);
    if (room <= 0 || sound == nullptr) {
        av_frame_unref(mFrame);
        return STEP_NOTHING;
    }
    size_t before = sound->size();
    sound->resize(before + (size_t)room * 2);
    uint8_t* out = reinterpret_cast<uint8_t*>(sound->data() + before);
    int made = swr_convert(mResampler, &out, room, const_cast<const uint8_t**>(mFrame->extended_data),
                           mFrame->nb_samples);
    av_frame_unref(mFrame);
    sound->resize(before + (size_t)(made > 0 ? made : 0) * 2);
    return made > 0 ? STEP_SOUND : STEP_NOTHING;
}

double MovieFile::pictureSeconds(const AVFrame* frame) {
    int64_t stamp = frame->best_effort_timestamp;
    double seconds = mNextSeconds;
    if (stamp != AV_NOPTS_VALUE) {
        seconds = stamp * av_q2d(mFormat->streams[mVideoStream]->time_base) - mVideoStart;
    }
    // Time never runs backwards within a pass, whatever the stamps say.
    if (seconds < mNextSeconds - mFrameSeconds)
        seconds = mNextSeconds;
    mNextSeconds = seconds + mFrameSeconds;
    return seconds;
}

// The scaler writes whole blocks of pixels, past the end of a row whose width is no multiple of
// its block (and past the end of the picture on the last row), so it writes into a frame of
// FFmpeg's own, whose rows are padded for it, rather than into the picture's exact buffer.
bool MovieFile::prepareScaledFrame() {
    if (mScaled != nullptr) return true;
    mScaled = av_frame_alloc();
    if (mScaled == nullptr) return false;
    mScaled->format = AV_PIX_FMT_BGRA;
    mScaled->width = mWidth;
    mScaled->height = mHeight;
    if (av_frame_get_buffer(mScaled, 0) < 0) {
        av_frame_free(&mScaled);
        return false;
    }
    return true;
}

void MovieFile::takePicture(MoviePicture* out) {
    out->seconds = pictureSeconds(mFrame);
    const size_t stride = (size_t)mWidth * 4;
    out->pixels.resize(stride * mHeight);
    mScaler = sws_getCachedContext(mScaler, mFrame->width, mFrame->height, (AVPixelFormat)mFrame->format, mWidth,
                                   mHeight, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (mScaler != nullptr && prepareScaledFrame() &&
        sws_scale(mScaler, mFrame->data, mFrame->linesize, 0, mFrame->height, mScaled->data,
                  mScaled->linesize) > 0) {
        // Copied from the last row up: the picture lies bottom-up in the texture, which is how
        // the GUI's movie texture rectangle reads it.
        for (int row = 0; row < mHeight; ++row)
            std::memcpy(out->pixels.data() + stride * (size_t)(mHeight - 1 - row),
                        mScaled->data[0] + (size_t)mScaled->linesize[0] * row, stride);
    }
    av_frame_unref(mFrame);
}

bool MovieFile::rewind() {
    if (mFormat == nullptr)
        return false;
    int64_t start = mFormat->start_time != AV_NOPTS_VALUE ? mFormat->start_time : 0;
    if (av_seek_frame(mFormat, -1, start, AVSEEK_FLAG_BACKWARD) < 0 &&
        avformat_seek_file(mFormat, -1, INT64_MIN, start, INT64_MAX, 0) < 0)
        return false;
    avcodec_flush_buffers(mVideo);
    if (mSound != nullptr) {
        avcodec_flush_buffers(mSound);
        swr_close(mResampler);
        swr_init(mResampler);
    }
    mFileDone = mVideoDrained = mSoundDrained = false;
    mBadPackets = 0;
    mNextSeconds = 0.0;
    return true;
}
