// The whole dialogue over in-memory standard handles, with any standard input
// and with a failing read or send. Input: a flags byte (bit 0: standard output
// is a character device), the size of each read of the handle, the read and
// the send that fail (255: none), the system's code for them, then standard
// input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "dialogue/dialogue.h"
#include "failures/failures.h"
#include "fake_platform.h"

namespace {

// Bounds the work of one input: the dialogue asks at most 261 questions.
constexpr std::size_t kInputLimit = 4096;

struct Setup {
  prosta::platform::FileType outputType = prosta::platform::FileType::Other;
  std::size_t readBlock = 128;
  int failingRead = -1;
  int failingSend = -1;
  std::int32_t code = 0;
};

struct Outcome {
  std::string failure;  // the class, empty for a normal end
  std::int32_t ioCode = 0;
  std::string delivered;
  std::vector<std::string> sends;
  int readCalls = 0;
};

std::string_view currentInput;

[[noreturn]] void Fail(const char* what, const Outcome& outcome) {
  std::fprintf(stderr, "%s: failure \"%s\" code %d, %zu bytes delivered, %zu sends\n", what,
               outcome.failure.c_str(), outcome.ioCode, outcome.delivered.size(), outcome.sends.size());
  std::abort();
}

// As the frame ends a run: pending output goes out, and a send that fails
// then is what the run reports.
Outcome Run(const Setup& setup) {
  auto& fake = prosta::testing::FreshProcess();
  fake.input = std::string(currentInput);
  fake.readBlock = setup.readBlock;
  fake.outputType = setup.outputType;
  if (setup.failingRead >= 0) fake.readFailures[setup.failingRead] = setup.code;
  if (setup.failingSend >= 0) fake.writeFailures[setup.failingSend] = setup.code;

  Outcome outcome;
  try {
    prosta::dialogue::RunDialogue();
  } catch (const prosta::failures::EInOutError& failure) {
    outcome.failure = failure.ClassName();
    outcome.ioCode = failure.IOCode;
  } catch (const prosta::failures::Exception& failure) {
    outcome.failure = failure.ClassName();
  }
  prosta::console::DrainOutput();
  if (const std::int32_t code = prosta::console::TakeIOError(); code != 0) {
    outcome.failure = "EInOutError";
    outcome.ioCode = code;
  }
  outcome.delivered = fake.delivered;
  outcome.sends = fake.sends;
  outcome.readCalls = fake.readCalls;

  if (!outcome.failure.empty() && outcome.failure != "EInOutError" && outcome.failure != "EZeroDivide" &&
      outcome.failure != "EInvalidOp" && outcome.failure != "EOverflow") {
    Fail("a failure the dialogue cannot raise", outcome);
  }
  std::string sent;
  for (std::size_t i = 0; i < outcome.sends.size(); ++i) {
    if (outcome.sends[i].empty() || outcome.sends[i].size() > 128) Fail("send of a wrong size", outcome);
    if (static_cast<int>(i) != setup.failingSend) sent += outcome.sends[i];
  }
  if (sent != outcome.delivered) Fail("delivered bytes differ from the sends", outcome);
  return outcome;
}

void CheckReference(const Outcome& outcome) {
  if (!outcome.delivered.starts_with("Podaj wspolrzedna X punktu A: \r\n")) Fail("first prompt", outcome);
  if (outcome.failure.empty()) {
    if (!outcome.delivered.ends_with("\r\n\r\n\r\n\r\n*Nacisnij Enter, aby wyjsc z programu*")) {
      Fail("a normal end without the closing prompt", outcome);
    }
  } else if (!outcome.delivered.ends_with("\r\n")) {
    Fail("output cut inside a line before a failure", outcome);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5 || size > kInputLimit + 5) return 0;
  currentInput = std::string_view(reinterpret_cast<const char*>(data) + 5, size - 5);
  Setup setup;
  setup.outputType =
      (data[0] & 1U) != 0 ? prosta::platform::FileType::Character : prosta::platform::FileType::Other;
  setup.readBlock = 1 + data[1] % 140U;

  // Without faults: the same bytes whatever the device.
  const Outcome reference = Run(setup);
  CheckReference(reference);
  Setup other = setup;
  other.outputType = setup.outputType == prosta::platform::FileType::Other
                         ? prosta::platform::FileType::Character
                         : prosta::platform::FileType::Other;
  const Outcome onOtherDevice = Run(other);
  if (onOtherDevice.delivered != reference.delivered || onOtherDevice.failure != reference.failure ||
      onOtherDevice.ioCode != reference.ioCode) {
    Fail("the device kind changed the run", onOtherDevice);
  }

  const std::int32_t code = 1 + data[4] % 120;
  if (data[3] != 255) {
    Setup failing = setup;
    failing.failingSend = data[3] % 64;
    failing.code = code;
    const Outcome outcome = Run(failing);
    const auto n = static_cast<std::size_t>(failing.failingSend);
    if (outcome.sends.size() > n) {
      if (outcome.failure != "EInOutError" || outcome.ioCode != code) {
        Fail("a failed send not reported", outcome);
      }
      // Everything before the failed send arrived, in order, and the send held the next bytes.
      std::size_t before = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if (outcome.sends[i] != reference.sends[i]) Fail("sends before the failure differ", outcome);
        before += outcome.sends[i].size();
      }
      if (reference.delivered.compare(before, outcome.sends[n].size(), outcome.sends[n]) != 0) {
        Fail("the failed send held other bytes", outcome);
      }
    } else if (outcome.delivered != reference.delivered || outcome.failure != reference.failure) {
      Fail("a send failure that never came changed the run", outcome);
    }
  }
  if (data[2] != 255) {
    Setup failing = setup;
    failing.failingRead = data[2] % 64;
    failing.code = code;
    const Outcome outcome = Run(failing);
    if (outcome.readCalls > failing.failingRead) {
      const bool expected =
          (outcome.failure == "EInOutError" && (outcome.ioCode == code || outcome.ioCode == 106)) ||
          outcome.failure == "EOverflow";
      if (!expected) Fail("a failed read not reported", outcome);
      if (!reference.delivered.starts_with(outcome.delivered)) {
        Fail("output differs before the failed read", outcome);
      }
    } else if (outcome.delivered != reference.delivered || outcome.failure != reference.failure) {
      Fail("a read failure that never came changed the run", outcome);
    }
  }
  return 0;
}
