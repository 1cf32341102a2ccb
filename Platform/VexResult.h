#pragma once
// Result object of the base library and of the containers. A status code whose top bit is set
// means success; any other code is a failure. An empty result reads as success.
#include <cstdint>

#include "Platform/Export.h"

class PLATFORM_API VexResult {
public:
    enum : uint32_t {
        VEX_SUCCESS = 0x80000000u,
        VEX_FAILED = 0x40000001u,
        VEX_FILE_NOT_FOUND = 0x40000002u,
        VEX_END_OF_STREAM = 0x40000003u,
        VEX_INVALID_ARGUMENT = 0x40000004u,
        VEX_NAME_NOT_FOUND = 0x40000005u,
    };

    VexResult() : code_(VEX_SUCCESS) {}
    VexResult(const VexResult& other) = default;
    VexResult(uint32_t code) : code_(code) {}
    VexResult& operator=(const VexResult& other) = default;
    VexResult& operator=(uint32_t code) {
        code_ = code;
        return *this;
    }

    // Every caller passes query mode 1; other modes answer the same.
    bool success(int mode) const {
        (void)mode;
        return (code_ & 0x80000000u) != 0;
    }
    bool fail(int mode) const { return !success(mode); }
    uint32_t code() const { return code_; }

private:
    uint32_t code_;
};
