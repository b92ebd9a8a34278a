// An in-memory stand-in for the standard handles, linked into tests in place
// of the real platform layer. Tests script what reads deliver and which calls
// fail, and look at every send the streams made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace prosta::testing {

struct FakeSystem {
  // Standard input: reads deliver these bytes, at most readBlock bytes a read,
  // then end of input.
  std::string input;
  std::size_t inputPosition = 0;
  std::size_t readBlock = 1U << 20;
  // Read call n (counted from 0) fails with the code instead of delivering.
  std::map<int, std::int32_t> readFailures;
  int readCalls = 0;

  bool inputAvailable = true;
  bool outputAvailable = true;
  platform::FileType outputType = platform::FileType::Other;

  // Every WriteFile request on standard output, in order, failed ones included.
  std::vector<std::string> sends;
  // Send n (counted from 0) fails with the code; none of its bytes arrive.
  std::map<int, std::int32_t> writeFailures;
  std::string delivered;  // the bytes that reached standard output
};

FakeSystem& Fake();

// A fresh process: standard input empty, every handle present, the console's
// streams not open and no code pending. Returns the system to script.
FakeSystem& FreshProcess();

}  // namespace prosta::testing
