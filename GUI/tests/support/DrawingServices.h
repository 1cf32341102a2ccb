#pragma once
// A test fixture that points the library's services at a RecordingRenderer and a MemoryFiles set
// for the length of one test, and puts the previous table back afterwards. Objects that use the
// services are best made members of the derived fixture or locals of the test.
#include <gtest/gtest.h>

#include "GUI/Library/Services.h"
#include "MemoryFiles.h"
#include "RecordingRenderer.h"

class DrawingServices : public ::testing::Test {
protected:
    void SetUp() override {
        savedServices = services;
        savedInUse = servicesInUse;
        services = GUIEngineServices{};
        services.version = GUIEngineServices::VERSION;
        services.size = GUIEngineServices::SIZE;
        renderer.install(services);
        files.install(services);
        servicesInUse = &services;
    }
    void TearDown() override { EXPECT_TRUE(renderer.errors().empty()) << renderer.errors().front(); }
    // Objects of the derived fixture give their textures back while they are destroyed, which
    // happens after TearDown: the table is put back only once they are gone.
    ~DrawingServices() override {
        services = savedServices;
        servicesInUse = savedInUse;
    }

    RecordingRenderer renderer;
    MemoryFiles files;

private:
    GUIEngineServices savedServices = {};
    GUIEngineServices* savedInUse = nullptr;
};
