// The WAV and Ogg decoders through their plug-ins' exports, and the stream bridge.
#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <cstring>

#include "Bridges/Audio/SoundCodecs/SoundDecoder.h"
#include "Bridges/Audio/SoundCodecs/StreamBridge.h"
#include "OS/Multimedia/tests/TestMedia.h"
#include "Platform/DynamicLinkLibrary.h"
#include "Platform/FileInputStream.h"
#include "Platform/Memory.h"
#include "Streams/MemoryInputStream.h"

namespace {

// Loads one codec library by name and hands out decoders made by its exports. A decoder must go
// back through destroy() of the same Plugin, so that the library that created it also frees it.
class Plugin {
public:
    explicit Plugin(const char* extension) {
        char name[64];
        snprintf(name, sizeof(name), "SoundCodec%s.dll", extension);
        // The constructor cannot report a failure through gtest's ASSERT macros in a useful way,
        // so it only records the outcome. An export that is not found leaves its pointer null, and
        // ready() then returns false.
        loaded_ = library_.initialize(name).success(1);
        void* address = nullptr;
        if (library_.getFunctionAddress(&address, "CreateInstance").success(1))
            create_ = reinterpret_cast<SoundDecoderCreateInstance>(address);
        if (library_.getFunctionAddress(&address, "DestroyInstance").success(1))
            destroy_ = reinterpret_cast<SoundDecoderDestroyInstance>(address);
    }
    // openStream() calls create_ without checking it, so a test that wants a clean failure instead
    // of a call through null asserts this first.
    bool ready() const { return loaded_ && create_ && destroy_; }

    // An opened decoder over the file, or null (the stream is then deleted here, as the audio
    // library does).
    SoundDecoder* open(const std::string& file, AudioSampleData* out, float seconds) {
        // The stream is on the heap because it has to outlive this call: once a decoder has opened
        // over it, nothing in this class deletes it.
        auto* input = new FileInputStream;
        if (input->initialize(file.c_str()).fail(1)) {
            delete input;
            return nullptr;
        }
        return openStream(input, out, seconds);
    }
    SoundDecoder* openStream(InputStream* input, AudioSampleData* out, float seconds) {
        SoundDecoder* decoder = create_();
        // Callers pass an uninitialised local, so clearing it gives a null buffer and size 0
        // wherever open() writes nothing.
        memset(out, 0, sizeof(*out));
        if (decoder->open(input, out, seconds)) return decoder;
        // The decoder goes before the stream, since it was given the stream's pointer and could
        // still use it while being destroyed.
        destroy_(decoder);
        delete input;
        return nullptr;
    }
    void destroy(SoundDecoder* decoder) { destroy_(decoder); }

private:
    DynamicLinkLibrary library_;
    bool loaded_ = false;
    SoundDecoderCreateInstance create_ = nullptr;
    SoundDecoderDestroyInstance destroy_ = nullptr;
};

// A file the build made (TestMedia.cmake).
std::string built(const char* name) {
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns a string. The test goes on with the path even when the file is absent.
    const std::string file = TestMedia::built(name);
    EXPECT_TRUE(TestMedia::exists(file)) << file << ": the build makes the test media";
    return file;
}

TEST(WavDecoder, BufferSizeFollowsSecondsAndFormat) {
    Plugin plugin("wav");
    ASSERT_TRUE(plugin.ready());
    // Taken after the plug-in has loaded, so the comparison at the end covers just the decoders
    // and their buffers.
    const MemoryCounters before = memoryTagCounters("SoundCodecWav");
    const std::string stereo = built("stereo.wav");
    // 44100 frames of 4 bytes make 176400 bytes a second, so 0.25 s gives 44100. Zero seconds asks
    // for no buffer at all: size 0 and a null pointer, though the format is still filled in.
    struct Case {
        float seconds;
        uint32_t size;
    } cases[] = {{1.0f, 176400}, {0.25f, 44100}, {0.0f, 0}};
    for (const Case& c : cases) {
        AudioSampleData data;
        SoundDecoder* decoder = plugin.open(stereo, &data, c.seconds);
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(data.size, c.size);
        EXPECT_EQ(data.data == nullptr, c.size == 0);
        EXPECT_EQ(data.format.wFormatTag, WAVE_FORMAT_PCM);
        EXPECT_EQ(data.format.nChannels, 2);
        EXPECT_EQ(data.format.nSamplesPerSec, 44100u);
        EXPECT_EQ(data.format.nBlockAlign, 4);
        EXPECT_FALSE(decoder->isLooping());
        plugin.destroy(decoder);
    }
    EXPECT_EQ(memoryTagCounters("SoundCodecWav").liveBytes, before.liveBytes);
}

// 1000 data bytes through a 400-byte buffer: 400, 400, 200, then 0; rewind starts over.
TEST(WavDecoder, ReadsInBufferSizedStepsAndRewinds) {
    Plugin plugin("wav");
    std::vector<uint8_t> bytes(1000);
    // The step of 7 runs through all 256 byte values before repeating, and i / 256 shifts each
    // further run. The three steps therefore start differently (0, 241 and 227 at offsets 0, 400
    // and 800), and a step read from the wrong place shows up.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
    const std::string file = TestMedia::makeWav("thousand.wav", 1, 8000, 8, bytes);
    AudioSampleData data;
    // Mono 8-bit at 8000 Hz is 8000 bytes a second, so 0.05 s gives the 400-byte buffer.
    SoundDecoder* decoder = plugin.open(file, &data, 0.05f);
    ASSERT_NE(decoder, nullptr);
    ASSERT_EQ(data.size, 400u);
    const uint8_t* pcm = bytes.data();
    EXPECT_EQ(decoder->read(&data), 400);
    EXPECT_EQ(memcmp(data.data, pcm, 400), 0);
    EXPECT_EQ(decoder->read(&data), 400);
    EXPECT_EQ(memcmp(data.data, pcm + 400, 400), 0);
    EXPECT_EQ(decoder->read(&data), 200);
    EXPECT_EQ(memcmp(data.data, pcm + 800, 200), 0);
    EXPECT_EQ(decoder->read(&data), 0);
    EXPECT_TRUE(decoder->rewind());
    EXPECT_EQ(decoder->read(&data), 400);
    EXPECT_EQ(memcmp(data.data, pcm, 400), 0);
    plugin.destroy(decoder);
}

TEST(WavDecoder, CueChunkMeansLooping) {
    Plugin plugin("wav");
    const std::string plain = built("plain.wav");
    const std::string looping = TestMedia::withChunk("cued.wav", plain, "cue ", TestMedia::cueChunkBody());
    AudioSampleData data;
    // Zero seconds leaves the buffer to loadAll(), which sets data.size to the length of the whole
    // PCM.
    SoundDecoder* decoder = plugin.open(looping, &data, 0.0f);
    ASSERT_NE(decoder, nullptr);
    EXPECT_TRUE(decoder->isLooping());
    // The cue chunk lies after "data": the whole PCM still loads.
    ASSERT_TRUE(decoder->loadAll(&data));
    EXPECT_EQ(data.size, 4410u);
    plugin.destroy(decoder);
}

// Files that are not PCM RIFF WAVE are refused; a truncated one gives what it holds.
TEST(WavDecoder, RefusesWhatItCannotDecode) {
    Plugin plugin("wav");
    const std::string plain = built("base.wav");
    std::vector<uint8_t> otherForm = TestMedia::readFile(plain);
    // Bytes 8 to 11 of a RIFF file name its form; the rest of the file stays valid.
    memcpy(&otherForm[8], "AVI ", 4);
    std::vector<uint8_t> shortFormat = TestMedia::readFile(plain);
    shortFormat[16] = 12;  // "fmt " of 12 bytes
    std::vector<uint8_t> adpcm = TestMedia::readFile(plain);
    // The low byte of the format tag, where 1 is PCM. Only the tag changes, so the refusal must
    // come from reading it.
    adpcm[20] = 2;
    // The last entry stops at 11 bytes, one short of the 12-byte RIFF header.
    const std::string refused[] = {
        built("alaw.wav"),
        TestMedia::writeFile("otherform.wav", otherForm),
        TestMedia::writeFile("shortformat.wav", shortFormat),
        TestMedia::writeFile("adpcm.wav", adpcm),
        TestMedia::randomBytes("random.wav", 4096, 99),
        TestMedia::writeFile("empty.wav", {}),
        TestMedia::writeFile("header.wav", std::vector<uint8_t>(otherForm.begin(), otherForm.begin() + 11)),
    };
    for (const std::string& file : refused) {
        AudioSampleData data;
        EXPECT_EQ(plugin.open(file, &data, 1.0f), nullptr) << file;
    }
    std::vector<uint8_t> cut = TestMedia::readFile(plain);
    // The PCM is 17640 bytes, 4410 frames of 4 bytes, at the end of the file; what remains is the
    // offset where it starts.
    const size_t header = cut.size() - 22050 * 4 / 5;
    // A file that ends inside a sample frame gives its whole frames only.
    for (size_t extra : {0, 1, 3}) {
        // The chunk header still claims the full length, so the decoder has to go by where the
        // file ends. With 3 extra bytes, 1003 / 4 is 250 whole frames, again 1000 bytes.
        cut.resize(header + 1000 + extra);  // 250 frames and `extra` bytes
        AudioSampleData data;
        SoundDecoder* decoder = plugin.open(TestMedia::writeFile("cut.wav", cut), &data, 0.0f);
        ASSERT_NE(decoder, nullptr);
        ASSERT_TRUE(decoder->loadAll(&data)) << extra;
        EXPECT_EQ(data.size, 1000u) << extra;
        plugin.destroy(decoder);
    }
}

// Random and damaged input never crashes either decoder.
TEST(Decoders, SurviveRandomAndDamagedInput) {
    Plugin wavPlugin("wav"), oggPlugin("ogg");
    const std::string plain = built("fuzzbase.wav");
    const std::string ogg = built("fuzzbase.ogg");
    // A fixed seed gives the same damage on every run, so a crash can be reproduced.
    std::mt19937 generator(5);
    for (int round = 0; round < 200; ++round) {
        const bool isOgg = round % 2;
        std::vector<uint8_t> bytes = TestMedia::readFile(isOgg ? ogg : plain);
        // One to eight bytes are overwritten, by round number: one in round 0, eight in round 7.
        for (int flips = 0; flips < 1 + round % 8; ++flips)
            bytes[generator() % bytes.size()] = uint8_t(generator());
        // Every third round also cuts the file, possibly to nothing. Multiples of 3 are both odd
        // and even, so both formats get cut.
        if (round % 3 == 0) bytes.resize(generator() % bytes.size());
        auto* input = new MemoryInputStream;
        input->initialize(false, bytes.data(), bytes.size());
        AudioSampleData data;
        Plugin& plugin = isOgg ? oggPlugin : wavPlugin;
        SoundDecoder* decoder = plugin.openStream(input, &data, 0.1f);
        // A refusal is a valid outcome, and openStream() has already deleted the input.
        if (!decoder) continue;
        // Results are ignored on purpose: damaged data may give any count, and the test asks only
        // that reading, rewinding and reading again survive.
        for (int i = 0; i < 20; ++i) decoder->read(&data);
        decoder->rewind();
        decoder->read(&data);
        plugin.destroy(decoder);
    }
}

TEST(OggDecoder, MonoFormatAndBufferFromTheNominalBitRate) {
    Plugin plugin("ogg");
    ASSERT_TRUE(plugin.ready());
    const std::string mono = built("mono22.ogg");
    AudioSampleData data;
    SoundDecoder* decoder = plugin.open(mono, &data, 0.0f);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(data.format.nBlockAlign, 2);
    // 22050 samples a second of 2 bytes each.
    EXPECT_EQ(data.format.nAvgBytesPerSec, 44100u);
    EXPECT_EQ(data.size, 0u);
    EXPECT_EQ(data.data, nullptr);
    // Unlike WAV, an Ogg file loops with no marker in it, and loadAll() refuses it, so its PCM
    // comes through read().
    EXPECT_TRUE(decoder->isLooping());
    EXPECT_FALSE(decoder->loadAll(&data));
    plugin.destroy(decoder);

    // A managed 160 kbit/s file: 1.0 s gives 160000 - 160000 % 11024 bytes.
    const std::string stereo = built("managed.ogg");
    decoder = plugin.open(stereo, &data, 1.0f);
    ASSERT_NE(decoder, nullptr);
    // The unit 11024 is 44100 / 8, cut to 5512, times 2 channels. Fourteen units fit in 160000,
    // which gives 154336.
    EXPECT_EQ(data.size, 154336u);
    plugin.destroy(decoder);
}

// Reading past the end goes on with the first samples; every read is full.
TEST(OggDecoder, ReadsWrapSeamlesslyAndRewindStartsOver) {
    Plugin plugin("ogg");
    const std::string file = built("second22.ogg");
    OggVorbis_File vorbis;
    ASSERT_EQ(ov_fopen(file.c_str(), &vorbis), 0);
    std::vector<uint8_t> pcm;
    char block[4096];
    int section;
    // The reference PCM comes straight from libvorbisfile as signed 16-bit little-endian. ov_read
    // returns 0 at the end and a negative value on an error, and either stops the loop.
    for (long n; (n = ov_read(&vorbis, block, sizeof(block), 0, 2, 1, &section)) > 0;)
        pcm.insert(pcm.end(), block, block + n);
    ov_clear(&vorbis);

    AudioSampleData data;
    SoundDecoder* decoder = plugin.open(file, &data, 0.3f);
    ASSERT_NE(decoder, nullptr);
    std::vector<uint8_t> decoded;
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(decoder->read(&data), static_cast<int>(data.size));
        decoded.insert(decoded.end(), data.data, data.data + data.size);
    }
    // Without more than one full pass decoded, the cyclic comparison below would never reach the
    // wrap.
    ASSERT_GT(decoded.size(), pcm.size());
    for (size_t i = 0; i < decoded.size(); ++i) ASSERT_EQ(decoded[i], pcm[i % pcm.size()]) << "byte " << i;
    EXPECT_TRUE(decoder->rewind());
    ASSERT_EQ(decoder->read(&data), static_cast<int>(data.size));
    EXPECT_EQ(memcmp(data.data, pcm.data(), data.size), 0);
    plugin.destroy(decoder);
}

// The whole file decoded directly with libvorbisfile.
std::vector<uint8_t> decodeWhole(const std::string& file) {
    OggVorbis_File vorbis;
    std::vector<uint8_t> pcm;
    if (ov_fopen(file.c_str(), &vorbis) != 0) return pcm;
    char block[4096];
    int section;
    for (long n; (n = ov_read(&vorbis, block, sizeof(block), 0, 2, 1, &section)) > 0;)
        pcm.insert(pcm.end(), block, block + n);
    ov_clear(&vorbis);
    return pcm;
}

// A chained file (one Ogg file after another) plays from its first link, in that link's format:
// a later link in that format plays on, one with another rate or channel count ends the sound
// there, and the decoder starts over with the first link. Never are a link's samples read in
// another format.
TEST(OggDecoder, ChainedLinkInAnotherFormatEndsTheSound) {
    Plugin plugin("ogg");
    ASSERT_TRUE(plugin.ready());
    struct Case {
        const char* what;
        const char* second;  // the second link, after second22.ogg (22.05 kHz mono)
        bool playsOn;
    } cases[] = {
        {"another rate", "mono44.ogg", false},
        {"another channel count", "stereo22.ogg", false},
        {"another rate and channel count", "managed.ogg", false},
        {"the same format", "mono22.ogg", true},
    };
    const std::string first = built("second22.ogg");
    for (const Case& c : cases) {
        std::vector<uint8_t> chained = TestMedia::readFile(first);
        const std::vector<uint8_t> second = TestMedia::readFile(built(c.second));
        chained.insert(chained.end(), second.begin(), second.end());
        const std::string file = TestMedia::writeFile("chained.ogg", chained);
        std::vector<uint8_t> expected = decodeWhole(first);
        if (c.playsOn) {
            const std::vector<uint8_t> more = decodeWhole(built(c.second));
            expected.insert(expected.end(), more.begin(), more.end());
        }
        AudioSampleData data;
        SoundDecoder* decoder = plugin.open(file, &data, 0.3f);
        ASSERT_NE(decoder, nullptr) << c.what;
        EXPECT_EQ(data.format.nSamplesPerSec, 22050u) << c.what;
        EXPECT_EQ(data.format.nChannels, 1) << c.what;
        std::vector<uint8_t> decoded;
        while (decoded.size() < 2 * (expected.size() + second.size() * 40)) {
            ASSERT_EQ(decoder->read(&data), static_cast<int>(data.size)) << c.what;
            decoded.insert(decoded.end(), data.data, data.data + data.size);
        }
        size_t at = 0;
        while (at < decoded.size() && decoded[at] == expected[at % expected.size()]) ++at;
        EXPECT_EQ(at, decoded.size()) << c.what << ": differs at byte " << at << " of " << decoded.size()
                                      << ", the first link has " << decodeWhole(first).size();
        plugin.destroy(decoder);
    }
}

// Ogg's CRC (polynomial 0x04C11DB7, not reflected) over a page with its CRC field zeroed.
uint32_t oggPageCrc(const uint8_t* page, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        // The CRC field counts as zero here, so a page can be passed with its old checksum still
        // in place.
        const uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc ^= uint32_t(byte) << 24;
        // The top bit leaves first, and a 1 leaving it mixes in the polynomial. For the single
        // byte 1, seven shifts bring the bit to the top and the eighth leaves 0x04C11DB7.
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// A file that states no nominal bit rate gets a buffer of `seconds` of PCM.
TEST(OggDecoder, NoNominalBitRateSizesFromThePcmRate) {
    Plugin plugin("ogg");
    std::vector<uint8_t> bytes = TestMedia::readFile(built("second22.ogg"));
    // First page: 27-byte header, its segment table, then the identification packet, whose
    // nominal bit rate sits 20 bytes into the packet.
    const size_t segments = bytes[26];
    size_t pageSize = 27 + segments;
    // The segment table's values add up to the length of the page body. A 30-byte packet in one
    // segment gives a page of 27 + 1 + 30 = 58 bytes, with the nominal rate at offset 48.
    for (size_t i = 0; i < segments; ++i) pageSize += bytes[27 + i];
    const size_t nominal = 27 + segments + 20;
    // Confirms that the packet starts where computed, before bytes in it are overwritten.
    ASSERT_EQ(memcmp(&bytes[27 + segments + 1], "vorbis", 6), 0);
    for (int32_t value : {0, -1}) {
        for (int i = 0; i < 4; ++i) bytes[nominal + i] = uint8_t(uint32_t(value) >> (8 * i));
        // libogg drops a page whose checksum does not match, so the CRC is renewed after each
        // change, over the first page only.
        TestMedia::put32(bytes, 22, oggPageCrc(bytes.data(), pageSize));
        AudioSampleData data;
        SoundDecoder* decoder = plugin.open(TestMedia::writeFile("nonominal.ogg", bytes), &data, 1.0f);
        ASSERT_NE(decoder, nullptr) << value;
        // 44100 bytes of PCM, cut to whole units of (rate / 8) x channels = 2756 bytes.
        EXPECT_EQ(data.size, 44100u - 44100u % 2756u);
        // Sixteen units of 2756 make 44096 bytes, and one read has to fill them all.
        EXPECT_EQ(decoder->read(&data), static_cast<int>(data.size));
        plugin.destroy(decoder);
    }
}

// A read at the end reports the bytes really read, never the whole request.
TEST(StreamBridge, ShortReadAtTheEndCountsWhatWasRead) {
    const uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    MemoryInputStream input;
    input.initialize(false, bytes, sizeof(bytes));
    uint8_t buffer[8];
    EXPECT_EQ(StreamBridge::readBytes(buffer, 1, 8, &input), 8u);
    // Only 9 and 10 are left, so they land in the first two places of the buffer and the rest
    // keeps its earlier bytes.
    EXPECT_EQ(StreamBridge::readBytes(buffer, 1, 8, &input), 2u);
    EXPECT_EQ(buffer[1], 10);
    EXPECT_EQ(StreamBridge::readBytes(buffer, 1, 8, &input), 0u);
    // Origin 2 counts from the end: 10 - 3 is position 7.
    EXPECT_EQ(StreamBridge::seekStream(&input, -3, 2), 0);
    EXPECT_EQ(StreamBridge::tellStream(&input), 7);
    // Origin 1 counts from the current position: 7 - 30 lies before the start, so the seek is
    // refused with -1.
    EXPECT_EQ(StreamBridge::seekStream(&input, -30, 1), -1);
}

}  // namespace
