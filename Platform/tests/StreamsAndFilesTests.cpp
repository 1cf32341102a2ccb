/*
 * Runs one shared list of checks over a file stream and a memory stream holding the same ten
 * digits, so that a difference between the two shows up as a failed expectation. The stream checks
 * form one sequence in which each step starts from the position left by the step before. Further
 * tests cover a file that can't be opened, the freeing of owned memory, and text written through
 * File and read back with stdio.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Platform/File.h"
#include "Platform/FileInputStream.h"
#include "Platform/Memory.h"
#include "Streams/MemoryInputStream.h"

namespace {

std::string temporaryPath(const char* name) {
    return std::string(testing::TempDir()) + name;
}

// Both streams must behave the same over the same bytes.
void checkStream(InputStream& stream) {
    char buffer[8] = {};
    size_t got = 0;
    // The next read starts again at '0', which shows that peek leaves the position alone.
    ASSERT_TRUE(stream.peek(buffer, 1, 3, &got).success(1));
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(std::string(buffer, 3), "012");

    // The count that comes back is in bytes, not items: two items of two bytes give 4.
    ASSERT_TRUE(stream.read(buffer, 2, 2, &got).success(1));
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");

    long position = -1;
    ASSERT_TRUE(stream.tell(&position).success(1));
    EXPECT_EQ(position, 4);

    // From 4 the skip leads to 6, so four bytes remain and the request for eight comes up short.
    ASSERT_TRUE(stream.skip(2).success(1));
    ASSERT_TRUE(stream.read(buffer, 1, 8, &got).success(1)) << "a short read at the end succeeds";
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");

    EXPECT_TRUE(stream.read(buffer, 1, 1, &got).fail(1)) << "nothing left to read";
    EXPECT_EQ(got, 0u);

    // Ten bytes less three is offset 7, the digit '7'. The seek also has to work after the failed
    // read at the end.
    ASSERT_TRUE(stream.seek(-3, File::SEEK_FROM_END).success(1));
    ASSERT_TRUE(stream.read(buffer, 1, 1, &got).success(1));
    EXPECT_EQ(buffer[0], '7');
    ASSERT_TRUE(stream.seek(1, File::SEEK_FROM_START).success(1));
    ASSERT_TRUE(stream.read(buffer, 1, 1, &got).success(1));
    EXPECT_EQ(buffer[0], '1');
    EXPECT_TRUE(stream.seek(-5, File::SEEK_FROM_START).fail(1));
}

}  // namespace

TEST(FileInputStream, ReadsPeeksSkipsAndSeeks) {
    const std::string path = temporaryPath("platform_stream.bin");
    FILE* out = fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    fputs("0123456789", out);
    fclose(out);

    FileInputStream stream;
    ASSERT_TRUE(stream.initialize(path.c_str()).success(1));
    checkStream(stream);
    remove(path.c_str());
}

TEST(FileInputStream, MissingFileFails) {
    FileInputStream stream;
    EXPECT_TRUE(stream.initialize("/nonexistent/file").fail(1));
    // Starts at 1 so that the last check proves a failed read sets the count to zero.
    size_t got = 1;
    char byte;
    EXPECT_TRUE(stream.read(&byte, 1, 1, &got).fail(1));
    EXPECT_EQ(got, 0u);
}

TEST(MemoryInputStream, BehavesLikeTheFileStreamAndFreesOwnedData) {
    MemoryInputStream borrowed;
    ASSERT_TRUE(borrowed.initialize(false, "0123456789", 10).success(1));
    checkStream(borrowed);

    // The counters are taken before the allocation, so they match again only if the stream's
    // destructor has freed the block.
    const MemoryCounters before = memoryTagCounters("Test::Owned");
    void* owned = mallocx(10, "Test::Owned");
    memcpy(owned, "0123456789", 10);
    {
        MemoryInputStream stream;
        ASSERT_TRUE(stream.initialize(true, owned, 10).success(1));
        checkStream(stream);
    }
    EXPECT_EQ(memoryTagCounters("Test::Owned").liveBytes, before.liveBytes);
}

TEST(File, CreatesTruncatesAndAppendsFormattedText) {
    const std::string path = temporaryPath("platform_file.txt");
    // The second round opens a file that already has text; without truncation "bucket 0" would
    // still be in it.
    for (int round = 0; round < 2; ++round) {
        File file;
        ASSERT_TRUE(file.specifyFilename(path.c_str()).success(1));
        ASSERT_TRUE(file.open(File::WRITE_ACCESS, File::READ_SHARE, File::ALWAYS_CREATE_NEW_FILE).success(1));
        ASSERT_TRUE(file.printf("bucket %d: %s\n", round, "x").success(1));
        ASSERT_TRUE(file.printf("end\n").success(1));
    }
    FILE* in = fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    // Zero filled and read one byte short, so the text is terminated for the comparison.
    char text[64] = {};
    fread(text, 1, sizeof(text) - 1, in);
    fclose(in);
    EXPECT_STREQ(text, "bucket 1: x\nend\n") << "a new file replaces the old one";
    remove(path.c_str());

    File unopened;
    EXPECT_TRUE(unopened.printf("lost").fail(1));
    EXPECT_TRUE(unopened.specifyFilename(std::string(5000, 'a').c_str()).fail(1));
}
