#pragma once
// A folder of the test's own in the temporary folder, removed with all it holds at the end.
// Paths inside it are written with '/' and come back in the system's form.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "Engine/HostSystem.h"

class TestFolder {
public:
    explicit TestFolder(const char* name) {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && mPath.empty(); ++attempt) {
            std::string candidate = ::testing::TempDir() + name + "_" + std::to_string(random());
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) mPath = host::realPath(candidate);
        }
        if (mPath.empty()) ADD_FAILURE() << "could not make a folder in " << ::testing::TempDir();
    }
    ~TestFolder() {
        std::error_code error;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, error);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The folder's absolute path, links resolved.
    const std::string& path() const { return mPath; }
    // The path of `relative` inside the folder.
    std::string operator()(const std::string& relative) const {
        std::string path = mPath + host::PATH_SEPARATOR + relative;
        for (char& c : path)
            if (c == '/') c = host::PATH_SEPARATOR;
        return path;
    }

    // Writes a file, making the folders on its way.
    void write(const std::string& relative, const std::string& text) const {
        std::string path = (*this)(relative);
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, file) << path;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    void makeFolder(const std::string& relative) const {
        std::error_code error;
        std::filesystem::create_directories((*this)(relative), error);
        ASSERT_EQ(host::FileKind::FOLDER, host::fileKind((*this)(relative))) << relative;
    }

private:
    std::string mPath;
};
