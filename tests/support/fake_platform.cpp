/*
 * Answers the platform's handle calls from one shared FakeSystem. GetStdHandle gives out fixed
 * numbers, and the other calls recognise a handle by comparing it with them. Script a test after
 * FreshProcess, since the reset wipes earlier settings.
 */
#include "fake_platform.h"

#include <algorithm>

#include "console/console.h"

namespace prosta::testing {

FakeSystem& Fake() {
  static FakeSystem system;
  return system;
}

// Assigns into the same static object, so references taken earlier stay valid and see the new
// state.
FakeSystem& FreshProcess() {
  Fake() = FakeSystem{};
  console::ResetConsole();
  return Fake();
}

}  // namespace prosta::testing

namespace prosta::platform {

namespace {
constexpr Handle kInput = 100;
constexpr Handle kOutput = 101;
constexpr Handle kError = 102;
}  // namespace

Handle GetStdHandle(StandardHandle which) {
  auto& fake = testing::Fake();
  switch (which) {
    case StandardHandle::Input: return fake.inputAvailable ? kInput : kInvalidHandle;
    case StandardHandle::Output: return fake.outputAvailable ? kOutput : kInvalidHandle;
    case StandardHandle::Error: return kError;
  }
  return kInvalidHandle;
}

IoResult ReadFile(Handle handle, char* buffer, std::size_t capacity) {
  auto& fake = testing::Fake();
  if (handle != kInput) return IoResult{0, 9};  // EBADF
  // Counted before the failure lookup, so a failed read uses up its number but no input: with a
  // failure at 0, call 1 delivers from the same position.
  const int call = fake.readCalls++;
  if (auto failure = fake.readFailures.find(call); failure != fake.readFailures.end()) {
    return IoResult{0, failure->second};
  }
  // Ten bytes with a readBlock of 4 arrive as 4, 4 and 2; then a count of 0 with code 0 means end
  // of input.
  const std::size_t count = std::min({capacity, fake.readBlock, fake.input.size() - fake.inputPosition});
  std::copy_n(fake.input.data() + fake.inputPosition, count, buffer);
  fake.inputPosition += count;
  return IoResult{count, 0};
}

IoResult WriteFile(Handle handle, const char* bytes, std::size_t count) {
  auto& fake = testing::Fake();
  if (handle != kOutput) return IoResult{0, 9};
  // Taken before the send is logged, so the first is 0.
  const int call = static_cast<int>(fake.sends.size());
  fake.sends.emplace_back(bytes, count);
  if (auto failure = fake.writeFailures.find(call); failure != fake.writeFailures.end()) {
    return IoResult{0, failure->second};
  }
  fake.delivered.append(bytes, count);
  return IoResult{count, 0};
}

FileType GetFileType(Handle handle) {
  auto& fake = testing::Fake();
  if (handle == kOutput) return fake.outputType;
  if (handle == kInput || handle == kError) return FileType::Other;
  return FileType::Unknown;
}

}  // namespace prosta::platform
