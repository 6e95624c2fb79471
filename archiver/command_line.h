// The four command lines the archiver takes:
//   C [switches] target [sources...]     create
//   X [-pn] archive [-t<folder>]          extract
//   L archive                             list
//   T archive                             test
#pragma once

#include "sealed_stream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qzm {

struct CreateRequest {
    Cipher cipher = Cipher::None;
    std::uint8_t level = 2;
    std::uint64_t volumeKiB = 0; // 0: one volume
    bool recurse = false;
    std::string target;
    std::vector<std::string> sources;
};

struct ExtractRequest {
    bool keepPaths = false;
    std::string archive;
    bool toCurrentFolder = true;
    std::string destination;
};

struct ListRequest {
    std::string archive;
};

struct TestRequest {
    std::string archive;
};

struct Request {
    enum class Verb { Create, Extract, List, Test } verb = Verb::List;
    CreateRequest create;
    ExtractRequest extract;
    ListRequest list;
    TestRequest test;
    // Lines saying which of several repeated switches took effect.
    std::vector<std::string> notes;
};

// Throws Failure with one plain line naming the problem.
Request ParseCommandLine(const std::vector<std::string>& args);

extern const char* const kUsage;

// Exit statuses.
inline constexpr int kStatusDone = 0;
inline constexpr int kStatusFailed = 1; // some or all of the work failed
inline constexpr int kStatusBadCommandLine = 2;
inline constexpr int kStatusWrongPassphrase = 3;

} // namespace qzm
