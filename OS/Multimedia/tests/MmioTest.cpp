// The mmio RIFF functions over a custom I/O procedure, and PlaySoundA on the mixer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <thread>

#include "OS/DirectSound/MixerControl.h"
#include "OS/DirectSound/tests/SignalAnalysis.h"
#include "OS/Multimedia/Multimedia.h"
#include "OS/Multimedia/tests/TestMedia.h"

namespace {

// A file in memory; the procedure counts its reads so tests see the buffering. `seekAnswer`
// other than -2 is what a successful seek answers instead of the new position.
struct MemoryFile {
    std::vector<uint8_t> bytes;
    size_t position = 0;
    int reads = 0;
    LRESULT seekAnswer = -2;
};

// adwInfo's words are 32 bits, so the file's pointer is spread over the first two.
static_assert(sizeof(MemoryFile*) <= 2 * sizeof(DWORD), "a pointer fits in adwInfo[0] and [1]");

void keepFile(MMIOINFO& info, MemoryFile* file) { memcpy(info.adwInfo, &file, sizeof file); }

MemoryFile* keptFile(const MMIOINFO& info) {
    MemoryFile* file;
    memcpy(&file, info.adwInfo, sizeof file);
    return file;
}

LRESULT CALLBACK memoryProcedure(LPSTR infoPointer, UINT message, LPARAM lParam1, LPARAM lParam2) {
    auto* info = reinterpret_cast<MMIOINFO*>(infoPointer);
    MemoryFile* file = keptFile(*info);
    switch (message) {
    case MMIOM_READ: {
        ++file->reads;
        const size_t left = file->bytes.size() - std::min(file->position, file->bytes.size());
        const size_t count = std::min(left, static_cast<size_t>(lParam2));
        memcpy(reinterpret_cast<void*>(lParam1), file->bytes.data() + file->position, count);
        file->position += count;
        info->lDiskOffset = static_cast<LONG>(file->position);
        return static_cast<LRESULT>(count);
    }
    case MMIOM_SEEK: {
        long target = lParam2 == SEEK_CUR ? long(file->position) + lParam1
                      : lParam2 == SEEK_END ? long(file->bytes.size()) + lParam1
                                            : lParam1;
        if (target < 0 || target > long(file->bytes.size())) return -1;
        file->position = static_cast<size_t>(target);
        info->lDiskOffset = static_cast<LONG>(target);
        return file->seekAnswer == -2 ? target : file->seekAnswer;
    }
    case MMIOM_OPEN:
    case MMIOM_CLOSE:
        return 0;
    default:
        return -1;
    }
}

void append(std::vector<uint8_t>& bytes, const char* id, const std::vector<uint8_t>& body) {
    bytes.insert(bytes.end(), id, id + 4);
    const uint32_t size = static_cast<uint32_t>(body.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(size >> (8 * i)));
    bytes.insert(bytes.end(), body.begin(), body.end());
    if (size & 1) bytes.push_back(0);
}

// RIFF "TEST" holding "odd " (3 bytes, padded), "LIST"/"info" with "abcd", then "data" (10 bytes).
std::vector<uint8_t> riffFixture() {
    std::vector<uint8_t> inner;
    inner.insert(inner.end(), {'T', 'E', 'S', 'T'});
    append(inner, "odd ", {1, 2, 3});
    std::vector<uint8_t> list = {'i', 'n', 'f', 'o'};
    append(list, "abcd", {9, 9});
    append(inner, "LIST", list);
    append(inner, "data", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    std::vector<uint8_t> riff;
    append(riff, "RIFF", inner);
    return riff;
}

class MmioTest : public ::testing::Test {
protected:
    HMMIO open(LONG bufferSize) {
        MMIOINFO info{};
        info.pIOProc = memoryProcedure;
        keepFile(info, &file_);
        info.cchBuffer = bufferSize;
        return mmioOpenA(nullptr, &info, bufferSize > 0 ? MMIO_READ | MMIO_ALLOCBUF : MMIO_READ);
    }
    MemoryFile file_{riffFixture()};
};

TEST_F(MmioTest, DescendFindsChunksAcrossPadBytesAndStaysInsideTheParent) {
    for (LONG bufferSize : {4, 7, 8192}) {
        file_.position = 0;
        HMMIO handle = open(bufferSize);
        ASSERT_NE(handle, nullptr);
        MMCKINFO riff{};
        ASSERT_EQ(mmioDescend(handle, &riff, nullptr, 0), MMSYSERR_NOERROR);
        EXPECT_EQ(riff.ckid, FOURCC_RIFF);
        EXPECT_EQ(riff.fccType, mmioFOURCC('T', 'E', 'S', 'T'));
        EXPECT_EQ(riff.dwDataOffset, 8u);
        MMCKINFO chunk{};
        chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
        ASSERT_EQ(mmioDescend(handle, &chunk, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR) << bufferSize;
        EXPECT_EQ(chunk.cksize, 10u);
        char data[10];
        EXPECT_EQ(mmioRead(handle, data, 10), 10);
        EXPECT_EQ(data[9], 9);
        EXPECT_EQ(mmioRead(handle, data, 10), 0);
        // A chunk that exists only inside the LIST is not found at the RIFF's level.
        ASSERT_EQ(mmioSeek(handle, riff.dwDataOffset + 4, SEEK_SET), LONG(riff.dwDataOffset + 4));
        chunk.ckid = mmioFOURCC('a', 'b', 'c', 'd');
        EXPECT_EQ(mmioDescend(handle, &chunk, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
        // FINDLIST descends into the list, whose chunk is then found.
        ASSERT_NE(mmioSeek(handle, riff.dwDataOffset + 4, SEEK_SET), -1);
        MMCKINFO list{};
        list.fccType = mmioFOURCC('i', 'n', 'f', 'o');
        ASSERT_EQ(mmioDescend(handle, &list, &riff, MMIO_FINDLIST), MMSYSERR_NOERROR);
        ASSERT_EQ(mmioDescend(handle, &chunk, &list, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
        EXPECT_EQ(chunk.cksize, 2u);
        // Ascending out of the list lands on the "data" header.
        ASSERT_EQ(mmioAscend(handle, &list, 0), MMSYSERR_NOERROR);
        MMCKINFO next{};
        ASSERT_EQ(mmioDescend(handle, &next, &riff, 0), MMSYSERR_NOERROR);
        EXPECT_EQ(next.ckid, mmioFOURCC('d', 'a', 't', 'a'));
        EXPECT_EQ(mmioClose(handle, 0), MMSYSERR_NOERROR);
    }
}

// Reading through the buffer directly, as the WAV decoder does.
TEST_F(MmioTest, InfoAndAdvanceWalkTheBuffer) {
    HMMIO handle = open(4);
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(mmioSeek(handle, 0, SEEK_END), LONG(file_.bytes.size()));
    ASSERT_EQ(mmioSeek(handle, 2, SEEK_SET), 2);
    MMIOINFO info;
    ASSERT_EQ(mmioGetInfo(handle, &info, 0), MMSYSERR_NOERROR);
    std::vector<uint8_t> read;
    for (;;) {
        if (info.pchNext == info.pchEndRead) {
            if (mmioAdvance(handle, &info, MMIO_READ) != MMSYSERR_NOERROR || info.pchNext == info.pchEndRead) break;
        }
        read.push_back(static_cast<uint8_t>(*info.pchNext++));
    }
    EXPECT_EQ(mmioSetInfo(handle, &info, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(read, std::vector<uint8_t>(file_.bytes.begin() + 2, file_.bytes.end()));
    EXPECT_EQ(mmioSeek(handle, 0, SEEK_CUR), LONG(file_.bytes.size()));
    mmioClose(handle, 0);
}

// A seek's position is what the procedure answers, with or without a buffer, from any origin.
TEST_F(MmioTest, SeekTakesThePositionThatTheProcedureAnswers) {
    const LONG size = LONG(file_.bytes.size());
    for (LONG bufferSize : {0, 4, 8192}) {
        file_.seekAnswer = -2;
        file_.position = 0;
        HMMIO handle = open(bufferSize);
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(mmioSeek(handle, -3, SEEK_END), size - 3) << bufferSize;
        char tail[4] = {};
        EXPECT_EQ(mmioRead(handle, tail, 4), 3);
        EXPECT_EQ(memcmp(tail, file_.bytes.data() + size - 3, 3), 0);
        EXPECT_EQ(mmioSeek(handle, 0, SEEK_CUR), size);
        EXPECT_EQ(mmioSeek(handle, 5, SEEK_SET), 5);
        EXPECT_EQ(mmioSeek(handle, 2, SEEK_CUR), 7);
        EXPECT_EQ(mmioRead(handle, tail, 1), 1);
        EXPECT_EQ(tail[0], char(file_.bytes[7]));
        // The procedure's failure is the seek's.
        EXPECT_EQ(mmioSeek(handle, 1, SEEK_END), -1);
        EXPECT_EQ(mmioSeek(handle, size + 1, SEEK_SET), -1);
        // A procedure that answers a successful seek with 0 has put the file at 0 as far as mmio
        // knows, whatever its own lDiskOffset says.
        file_.seekAnswer = 0;
        EXPECT_EQ(mmioSeek(handle, 0, SEEK_END), 0) << bufferSize;
        EXPECT_EQ(mmioSeek(handle, 10, SEEK_SET), 0) << bufferSize;
        EXPECT_EQ(mmioSeek(handle, 0, SEEK_CUR), 0) << bufferSize;
        EXPECT_EQ(mmioClose(handle, 0), MMSYSERR_NOERROR);
    }
    // Skipping a chunk past a small buffer needs the procedure; landing back at 0 ends the
    // search instead of reading the same chunks round and round.
    file_.seekAnswer = 0;
    file_.position = 0;
    HMMIO handle = open(4);
    ASSERT_NE(handle, nullptr);
    MMCKINFO riff{};
    ASSERT_EQ(mmioDescend(handle, &riff, nullptr, 0), MMSYSERR_NOERROR);
    MMCKINFO chunk{};
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    EXPECT_EQ(mmioDescend(handle, &chunk, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
    mmioClose(handle, 0);
}

// A chunk header that claims more bytes than the file holds ends the search instead of reading
// beyond the file.
TEST_F(MmioTest, ChunkRunningPastTheEndIsNotFound) {
    file_.bytes.resize(20);  // "RIFF", size, "TEST", "odd " header only
    HMMIO handle = open(8192);
    MMCKINFO riff{};
    ASSERT_EQ(mmioDescend(handle, &riff, nullptr, 0), MMSYSERR_NOERROR);
    MMCKINFO chunk{};
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    EXPECT_EQ(mmioDescend(handle, &chunk, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
    mmioClose(handle, 0);
    MMIOINFO info{};
    EXPECT_EQ(mmioOpenA(const_cast<LPSTR>("/nonexistent/file.wav"), &info, MMIO_READ), nullptr);
    EXPECT_NE(info.wErrorRet, 0u);
}

// A named file longer than the largest LONG position reads as ending there: the positions never
// overflow (a sparse file, so nothing is written).
TEST(MmioFile, ReadingStopsAtTheLargestPosition) {
    if (sizeof(off_t) < 8)
        GTEST_SKIP() << "without large-file offsets this program opens no file beyond 2 GB: nothing can overflow";
    const std::string file = TestMedia::path("beyond2gb.bin");
    const int descriptor = open(file.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE(descriptor, 0);
    const bool sized = ftruncate(descriptor, off_t(0x80000000LL) + 4096) == 0;
    close(descriptor);
    ASSERT_TRUE(sized);
    for (const DWORD flags : {DWORD(MMIO_READ), DWORD(MMIO_READ | MMIO_ALLOCBUF)}) {
        HMMIO handle = mmioOpenA(const_cast<LPSTR>(file.c_str()), nullptr, flags);
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(mmioSeek(handle, 0x7FFFFFF0, SEEK_SET), 0x7FFFFFF0);
        char bytes[64];
        EXPECT_EQ(mmioRead(handle, bytes, sizeof bytes), 15) << flags;
        EXPECT_EQ(mmioSeek(handle, 0, SEEK_CUR), 0x7FFFFFFF) << flags;
        EXPECT_EQ(mmioRead(handle, bytes, sizeof bytes), 0) << flags;
        mmioClose(handle, 0);
    }
    unlink(file.c_str());
}

// Whether the mixer starts playing a buffer within `seconds`: an asynchronous PlaySoundA reads
// and starts its sound on a thread of its own.
bool mixerStartsPlaying(double seconds = 2.0) {
    for (int i = 0; i < seconds * 200; ++i) {
        DirectSoundMixerStatistics statistics{};
        DirectSoundMixerGetStatistics(&statistics);
        if (statistics.playingBuffers > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(PlaySound, PlaysAWavFileOnTheMixer) {
    ASSERT_TRUE(DirectSoundMixerUseManualClock(TRUE));
    const std::string wav = TestMedia::built("beep.wav");
    ASSERT_TRUE(TestMedia::exists(wav));
    ASSERT_TRUE(PlaySoundA(wav.c_str(), nullptr, SND_ASYNC | SND_FILENAME));
    ASSERT_TRUE(mixerStartsPlaying());
    std::vector<int16_t> out(44100 * 2);
    DirectSoundMixerRender(out.data(), 22050);
    std::vector<double> left = SignalAnalysis::channel(out, 0, 0, 22050);
    EXPECT_NEAR(SignalAnalysis::frequency(left, 44100.0), 440.0, 1.0);
    EXPECT_NEAR(SignalAnalysis::peak(left), 0.5 * 32767, 0.02 * 32767);
    // The sound ends by itself after half a second.
    DirectSoundMixerRender(out.data(), 22050);
    EXPECT_EQ(SignalAnalysis::peak(SignalAnalysis::channel(out, 0, 100, 22050 - 100)), 0.0);
    // Read on the calling thread, a file that cannot be played says so.
    EXPECT_FALSE(PlaySoundA(TestMedia::path("missing.wav").c_str(), nullptr, SND_SYNC));
    EXPECT_FALSE(PlaySoundA(TestMedia::randomBytes("noise.wav", 4096, 7).c_str(), nullptr, SND_SYNC));
    // In the background, it plays nothing.
    EXPECT_TRUE(PlaySoundA(TestMedia::path("missing.wav").c_str(), nullptr, SND_ASYNC));
    EXPECT_FALSE(mixerStartsPlaying(0.3));
    EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0));
}

// A WAV header whose "data" chunk claims `dataBytes`, in a sparse file of that size.
std::string largeWavFile(const char* name, uint32_t dataBytes) {
    std::vector<uint8_t> header(44);
    memcpy(&header[0], "RIFFxxxxWAVEfmt ", 16);
    TestMedia::put32(header, 4, 36 + dataBytes);
    TestMedia::put32(header, 16, 16);
    const uint8_t format[16] = {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0};  // PCM 22050 Hz
    memcpy(&header[20], format, 16);
    memcpy(&header[36], "data", 4);
    TestMedia::put32(header, 40, dataBytes);
    const std::string file = TestMedia::writeFile(name, header);
    if (truncate(file.c_str(), 44 + off_t(dataBytes)) != 0) return "";
    return file;
}

// What is not a regular file could block the reader for ever (a FIFO without a writer, a
// terminal) or never end (/dev/zero), and a regular file may be huge: neither call waits for
// them. In the background the call returns at once; on the calling thread such a file is refused
// at once; and the thread that reads in the background is free for the next sound.
TEST(PlaySound, FilesThatBlockOrNeverEndAreNotWaitedFor) {
    ASSERT_TRUE(DirectSoundMixerUseManualClock(TRUE));
    const std::string fifo = TestMedia::path("playsound.fifo");
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = largeWavFile("huge.wav", 17u << 20);
    ASSERT_FALSE(huge.empty());
    const struct {
        const char* what;
        std::string name;
    } cases[] = {{"a FIFO without a writer", fifo}, {"an endless device", "/dev/zero"}, {"over 16 MB", huge}};
    for (const auto& c : cases) {
        for (const DWORD flags : {DWORD(SND_ASYNC), DWORD(SND_SYNC)}) {
            const auto started = std::chrono::steady_clock::now();
            std::future<BOOL> call =
                std::async(std::launch::async, [&c, flags] { return PlaySoundA(c.name.c_str(), nullptr, flags); });
            const bool returned = call.wait_for(std::chrono::milliseconds(500)) == std::future_status::ready;
            EXPECT_TRUE(returned) << c.what << (flags ? ", in the background" : ", on the calling thread");
            if (!returned) {
                // A writer that comes and goes ends the reader's wait for one.
                const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0) close(writer);
            }
            const BOOL result = call.get();
            EXPECT_EQ(result, flags == SND_ASYNC ? TRUE : FALSE) << c.what;
            EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 0.5)
                << c.what;
        }
    }
    const std::string wav = TestMedia::built("beep.wav");
    ASSERT_TRUE(PlaySoundA(wav.c_str(), nullptr, SND_ASYNC));
    EXPECT_TRUE(mixerStartsPlaying()) << "the background reader is still busy";
    EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0));
    unlink(fifo.c_str());
    unlink(huge.c_str());
}

}  // namespace
