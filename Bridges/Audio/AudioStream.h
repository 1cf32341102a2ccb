#pragma once
// A stream: a long file played from a looping DirectSound buffer of four segments, each segment
// refilled from the decoder once it has played. Each open stream runs two threads: the
// notification thread turns the buffer's position events into refill requests (a semaphore),
// the refill thread performs them. Both are told to end with WM_QUIT, so load returns only once
// both have their message queues (the platform refuses a message posted before that).
//
// Threads: open, play, pause, resume and close run on the engine's thread. The refill thread
// reads `voice`, `writeOffset`, the sample record and the decoder, and writes `writeOffset` and
// the pending-bytes fields, always under voiceLock; the engine thread changes them only under
// voiceLock (play) or after both threads have ended (stopStream).
#include <cstdint>

#include "Bridges/Audio/Sound.h"
#include "OS/Win32/WinTypes.h"

class AudioStream final : public Sound {
public:
    static constexpr uint32_t mSEGMENT_COUNT = 4;
    static constexpr LONG mMAX_REFILL_REQUESTS = 10;

    AudioStream();
    ~AudioStream();  // stops the stream

    int load(const char* name, float seconds, int flags) override;
    // Takes a voice, fills the whole buffer and plays it looping; the voice or -1.
    int play();
    void pause();
    void resume();
    // Ends both threads (waiting for them), frees the voice and unloads the decoder. Harmless
    // when repeated.
    void stopStream();

    HANDLE notifyEvent;
    HANDLE notifyThread;
    uint32_t notifyThreadId;
    HANDLE refillSemaphore;
    HANDLE refillThread;
    uint32_t refillThreadId;
    int32_t voice;
    uint32_t writeOffset;
    uint32_t bufferSize;
    uint32_t segmentCount;

private:
    static DWORD WINAPI notifyThreadMain(LPVOID stream);
    static DWORD WINAPI refillThreadMain(LPVOID stream);
    // Refills the segment at writeOffset; takes voiceLock.
    void refillSegment();
    // With voiceLock held: `bytes` of sound from the decoder into `destination`. Bytes decoded
    // but not yet used carry over to the next segment; a looping file starts over at its end;
    // past the end of one that does not loop, silence.
    void fillFromDecoder(uint8_t* destination, uint32_t bytes);

    // Decoded bytes in sampleData->data not yet copied to the buffer.
    uint32_t pendingOffset;
    uint32_t pendingBytes;
    // Released by each thread once it has its message queue; exists only during load.
    HANDLE threadsReady;
};
