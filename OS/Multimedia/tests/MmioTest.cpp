// The mmio RIFF functions over a custom I/O procedure, and PlaySoundA on the mixer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "OS/DirectSound/MixerControl.h"
#include "OS/DirectSound/tests/SignalAnalysis.h"
#include "OS/Multimedia/Multimedia.h"
#include "OS/Multimedia/tests/TestMedia.h"

namespace {

// A file in memory; the procedure counts its reads so tests see the buffering.
struct MemoryFile {
    std::vector<uint8_t> bytes;
    size_t position = 0;
    int reads = 0;
};

LRESULT CALLBACK memoryProcedure(LPSTR infoPointer, UINT message, LPARAM lParam1, LPARAM lParam2) {
    auto* info = reinterpret_cast<MMIOINFO*>(infoPointer);
    auto* file = reinterpret_cast<MemoryFile*>(info->adwInfo[0]);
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
        if (target < 0) return -1;
        file->position = static_cast<size_t>(target);
        info->lDiskOffset = static_cast<LONG>(target);
        return 0;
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
        info.adwInfo[0] = reinterpret_cast<DWORD_PTR>(&file_);
        info.cchBuffer = bufferSize;
        return mmioOpenA(nullptr, &info, MMIO_READ | MMIO_ALLOCBUF);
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

TEST(PlaySound, PlaysAWavFileOnTheMixer) {
    ASSERT_TRUE(DirectSoundMixerUseManualClock(TRUE));
    const std::string wav = TestMedia::synth("beep.wav", "-r 22050 -c 1 -b 16", "0.5 sine 440 vol 0.5");
    ASSERT_FALSE(wav.empty());
    ASSERT_TRUE(PlaySoundA(wav.c_str(), nullptr, SND_ASYNC | SND_FILENAME));
    std::vector<int16_t> out(44100 * 2);
    DirectSoundMixerRender(out.data(), 22050);
    std::vector<double> left = SignalAnalysis::channel(out, 0, 0, 22050);
    EXPECT_NEAR(SignalAnalysis::frequency(left, 44100.0), 440.0, 1.0);
    EXPECT_NEAR(SignalAnalysis::peak(left), 0.5 * 32767, 0.02 * 32767);
    // The sound ends by itself after half a second.
    DirectSoundMixerRender(out.data(), 22050);
    EXPECT_EQ(SignalAnalysis::peak(SignalAnalysis::channel(out, 0, 100, 22050 - 100)), 0.0);
    EXPECT_FALSE(PlaySoundA(TestMedia::path("missing.wav").c_str(), nullptr, SND_ASYNC));
    EXPECT_FALSE(PlaySoundA(TestMedia::randomBytes("noise.wav", 4096, 7).c_str(), nullptr, SND_ASYNC));
    EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0));
}

}  // namespace
