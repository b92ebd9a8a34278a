// Process services on POSIX: signals in place of structured faults, the
// loaded modules from the dynamic linker, and the exit.
#include <link.h>
#if defined(__aarch64__)
#include <asm/sigcontext.h>
#endif
#include <ucontext.h>
#include <unistd.h>
#include <csignal>

#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "platform/platform.h"

namespace prosta::platform {

namespace {

// The handler and the module table are written once at start-up, before any
// fault can arrive, and only read afterwards.
FaultHandler installedHandler = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// Big enough for the report's fixed buffers and the failure objects.
constexpr std::size_t kAlternateStackSize = std::size_t{64} * 1024;
alignas(16) char alternateStack
    [kAlternateStackSize];  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

constexpr std::size_t kMaxModules = 32;
constexpr std::size_t kNameCapacity = 261;

struct Module {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  char fileName[kNameCapacity] = {};
};

struct ModuleTable {
  Module modules[kMaxModules];
  std::size_t count = 0;
};
ModuleTable moduleTable;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void CopyFileName(const char* path, char (&out)[kNameCapacity]) {
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '/') name = p + 1;
  }
  std::size_t length = 0;
  while (name[length] != '\0' && length + 1 < kNameCapacity) {
    out[length] = name[length];
    ++length;
  }
  out[length] = '\0';
}

int NoteModule(dl_phdr_info* info, std::size_t /*size*/, void* data) {
  auto& table = *static_cast<ModuleTable*>(data);
  if (table.count == kMaxModules) return 1;
  std::uintptr_t low = UINTPTR_MAX;
  std::uintptr_t high = 0;
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD) continue;
    const std::uintptr_t begin = info->dlpi_addr + header.p_vaddr;
    low = begin < low ? begin : low;
    high = begin + header.p_memsz > high ? begin + header.p_memsz : high;
  }
  if (low >= high) return 0;
  Module& module = table.modules[table.count++];
  module.start = low;
  module.end = high;
  const bool isProgram = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
  if (isProgram) {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    path[length > 0 ? length : 0] = '\0';
    CopyFileName(length > 0 ? path : program_invocation_name, module.fileName);
  } else {
    CopyFileName(info->dlpi_name, module.fileName);
  }
  return 0;
}

// Where the fault happened: the faulting instruction and the stack pointer,
// from the machine state the signal carries. Elsewhere the fault's address
// stands in for the instruction, and the stack is unknown (0).
struct MachineState {
  std::uintptr_t instruction = 0;
  std::uintptr_t stack = 0;
};

MachineState ReadMachineState([[maybe_unused]] const siginfo_t* info, const void* context) {
  const auto* machine = &static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
  return {static_cast<std::uintptr_t>(machine->gregs[REG_RIP]),
          static_cast<std::uintptr_t>(machine->gregs[REG_RSP])};
#elif defined(__i386__)
  return {static_cast<std::uintptr_t>(machine->gregs[REG_EIP]),
          static_cast<std::uintptr_t>(machine->gregs[REG_ESP])};
#elif defined(__aarch64__)
  return {static_cast<std::uintptr_t>(machine->pc), static_cast<std::uintptr_t>(machine->sp)};
#else
  (void)machine;
  return {reinterpret_cast<std::uintptr_t>(info->si_addr), 0};
#endif
}

// 0 for a read, 1 for a write, where the processor tells.
std::uint32_t AccessFlag(const void* context) {
#if defined(__x86_64__) || defined(__i386__)
  const auto* machine = &static_cast<const ucontext_t*>(context)->uc_mcontext;
  return (machine->gregs[REG_ERR] & 2) != 0 ? 1U : 0U;  // bit 1 of the page-fault error code
#elif defined(__aarch64__)
  // The fault's syndrome comes as one of the records after the registers;
  // its bit 6 is set for a write.
  const auto* machine = &static_cast<const ucontext_t*>(context)->uc_mcontext;
  const auto* record = reinterpret_cast<const unsigned char*>(machine->__reserved);
  const unsigned char* const end = record + sizeof machine->__reserved;
  while (record + sizeof(_aarch64_ctx) <= end) {
    const auto* head = reinterpret_cast<const _aarch64_ctx*>(record);
    if (head->magic == 0 || head->size < sizeof(_aarch64_ctx)) break;
    if (head->magic == ESR_MAGIC) {
      return (reinterpret_cast<const esr_context*>(record)->esr & (1U << 6)) != 0 ? 1U : 0U;
    }
    record += head->size;
  }
  return 0;
#else
  (void)context;
  return 0;
#endif
}

// A general-protection fault arrives without an address; the instruction at
// the fault tells whether it was one that only the system may execute.
bool IsPrivilegedInstruction(std::uintptr_t instruction) {
#if defined(__x86_64__) || defined(__i386__)
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the address comes from the processor
  const auto opcode = *reinterpret_cast<const unsigned char*>(instruction);
  switch (opcode) {
    case 0xF4:  // hlt
    case 0xFA:
    case 0xFB:  // cli, sti
    case 0xE4:
    case 0xE5:
    case 0xE6:
    case 0xE7:  // in, out with an immediate port
    case 0xEC:
    case 0xED:
    case 0xEE:
    case 0xEF: return true;  // in, out through dx
    default: return false;
  }
#else
  (void)instruction;
  return false;
#endif
}

std::uint32_t FloatingPointCode(int code) {
  switch (code) {
    case FPE_INTDIV: return fault_code::kIntegerDivideByZero;
    case FPE_INTOVF: return fault_code::kIntegerOverflow;
    case FPE_FLTDIV: return fault_code::kFloatDivideByZero;
    case FPE_FLTOVF: return fault_code::kFloatOverflow;
    case FPE_FLTUND: return fault_code::kFloatUnderflow;
    case FPE_FLTRES: return fault_code::kFloatInexactResult;
    case FPE_FLTINV: return fault_code::kFloatInvalidOperation;
    case FPE_FLTSUB: return fault_code::kArrayBoundsExceeded;
    default: return SIGFPE;
  }
}

void OnSignal(int signal, siginfo_t* info, void* context) {
  const MachineState machine = ReadMachineState(info, context);
  FaultRecord record;
  record.faultAddress = machine.instruction;
  switch (signal) {
    case SIGFPE: record.code = FloatingPointCode(info->si_code); break;
    case SIGILL:
      record.code = info->si_code == ILL_PRVOPC || info->si_code == ILL_PRVREG
                        ? fault_code::kPrivilegedInstruction
                        : static_cast<std::uint32_t>(signal);
      break;
    case SIGSEGV:
    case SIGBUS: {
      record.accessedAddress = reinterpret_cast<std::uintptr_t>(info->si_addr);
      record.accessFlag = AccessFlag(context);
      const std::uintptr_t stack = machine.stack;
      // A touch just below the stack pointer is the stack running into its guard.
      const bool nearStack = record.accessedAddress + std::uintptr_t{64} * 1024 >= stack &&
                             record.accessedAddress <= stack + 4096;
      if (signal == SIGSEGV && info->si_code == SI_KERNEL && IsPrivilegedInstruction(record.faultAddress)) {
        record.code = fault_code::kPrivilegedInstruction;
      } else if (nearStack && stack != 0) {
        record.code = fault_code::kStackOverflow;
      } else {
        record.code = fault_code::kAccessViolation;
      }
      break;
    }
    default: record.code = static_cast<std::uint32_t>(signal); break;
  }
  if (installedHandler != nullptr) installedHandler(record);
  _exit(1);
}

}  // namespace

void IgnoreBrokenPipe() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, &action, nullptr);
}

void InstallFaultHandler(FaultHandler handler) {
  installedHandler = handler;
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);

  struct sigaction action {};
  action.sa_sigaction = OnSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigfillset(&action.sa_mask);
  for (const int signal : {SIGFPE, SIGILL, SIGSEGV, SIGBUS, SIGTRAP, SIGABRT, SIGSYS}) {
    sigaction(signal, &action, nullptr);
  }
}

void CaptureModules() {
  moduleTable.count = 0;
  dl_iterate_phdr(NoteModule, &moduleTable);
}

ModuleInfo FindModule(std::uintptr_t address) {
  for (std::size_t i = 0; i < moduleTable.count; ++i) {
    const Module& module = moduleTable.modules[i];
    if (address >= module.start && address < module.end)
      return ModuleInfo{true, module.start, module.fileName};
  }
  return ModuleInfo{};
}

// No last-chance filter here: the report follows at once.
void OfferFailure(std::uintptr_t /*failureAddress*/) {}

// Terminals take the program's bytes as they are.
void ConvertForConsole(char* /*text*/) {}

void ExitProcess(int status) {
  _exit(status);
}

}  // namespace prosta::platform
