// Process services on Windows: structured exceptions for processor faults,
// the system's last-chance filter, the module of an address and the exit.
#include <windows.h>

#include "platform/platform.h"

namespace prosta::platform {

namespace {

// Written once at start-up, before any fault can arrive.
FaultHandler installedHandler = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// Set while the program offers one of its own failures to the last-chance
// filter, which calls the program's filter in turn.
volatile LONG offering = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
// Set once a processor fault is being reported: the system has offered it.
volatile LONG inFault = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// The code under which the program's own failures are offered: an
// application code (customer bit set), not one of the system's.
constexpr DWORD kProgramFailure = 0xE0505253;

// The stack of the thread that reports a stack overflow.
constexpr SIZE_T kReporterStack = 64 * 1024;

constexpr std::size_t kNameCapacity = 261;
char moduleName[kNameCapacity];  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// The floating-point unit of SSE reports its traps together; the status and
// mask bits of its control register tell which one it was.
std::uint32_t DecodeMultipleTraps([[maybe_unused]] const EXCEPTION_POINTERS& info, std::uint32_t code) {
#if defined(_M_X64) || defined(__x86_64__)
  const DWORD control = info.ContextRecord->MxCsr;
  const DWORD raised = control & 0x3FU & ~(control >> 7U);
  if ((raised & 0x01U) != 0) return fault_code::kFloatInvalidOperation;
  if ((raised & 0x02U) != 0) return fault_code::kFloatDenormalOperand;
  if ((raised & 0x04U) != 0) return fault_code::kFloatDivideByZero;
  if ((raised & 0x08U) != 0) return fault_code::kFloatOverflow;
  if ((raised & 0x10U) != 0) return fault_code::kFloatUnderflow;
  if ((raised & 0x20U) != 0) return fault_code::kFloatInexactResult;
#endif
  return code;
}

FaultRecord ToFaultRecord(const EXCEPTION_POINTERS& info) {
  const EXCEPTION_RECORD& system = *info.ExceptionRecord;
  FaultRecord record;
  record.code = static_cast<std::uint32_t>(system.ExceptionCode);
  record.faultAddress = reinterpret_cast<std::uintptr_t>(system.ExceptionAddress);
  if (record.code == STATUS_FLOAT_MULTIPLE_TRAPS || record.code == STATUS_FLOAT_MULTIPLE_FAULTS) {
    record.code = DecodeMultipleTraps(info, record.code);
  }
  if (record.code == fault_code::kAccessViolation && system.NumberParameters >= 2) {
    record.accessFlag = static_cast<std::uint32_t>(system.ExceptionInformation[0]);
    record.accessedAddress = static_cast<std::uintptr_t>(system.ExceptionInformation[1]);
  }
  return record;
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info) {
  // The program's own failure, on its way back from the offer: go on.
  if (offering != 0) return EXCEPTION_EXECUTE_HANDLER;
  // One that the filter left to the system: so be it.
  if (info->ExceptionRecord->ExceptionCode == kProgramFailure) return EXCEPTION_CONTINUE_SEARCH;
  if (installedHandler == nullptr || inFault != 0) return EXCEPTION_CONTINUE_SEARCH;
  inFault = 1;
  installedHandler(ToFaultRecord(*info));
  ::ExitProcess(1);
}

// A stack overflow leaves too little stack to search for handlers, let alone
// to report: a thread of its own offers and reports it, while the faulting
// one waits for the end.
EXCEPTION_POINTERS* overflowPointers = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

DWORD WINAPI ReportStackOverflow(void* /*unused*/) {
  offering = 1;
  const LONG answer = ::UnhandledExceptionFilter(overflowPointers);
  offering = 0;
  if (answer == EXCEPTION_CONTINUE_SEARCH) return 0;
  inFault = 1;
  installedHandler(ToFaultRecord(*overflowPointers));
  ::ExitProcess(1);
}

LONG WINAPI OnStackOverflow(EXCEPTION_POINTERS* info) {
  if (info->ExceptionRecord->ExceptionCode != STATUS_STACK_OVERFLOW || installedHandler == nullptr ||
      inFault != 0) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  overflowPointers = info;
  const HANDLE reporter = ::CreateThread(nullptr, kReporterStack, ReportStackOverflow, nullptr, 0, nullptr);
  if (reporter == nullptr) return EXCEPTION_CONTINUE_SEARCH;
  ::WaitForSingleObject(reporter, INFINITE);
  // The filter left the fault to the system.
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

// Writes to a pipe without reader fail by themselves here.
void IgnoreBrokenPipe() {}

void InstallFaultHandler(FaultHandler handler) {
  installedHandler = handler;
  ::SetUnhandledExceptionFilter(OnUnhandledException);
  // First in line, before the search for handlers takes what stack is left.
  ::AddVectoredExceptionHandler(1, OnStackOverflow);
}

// The system answers at the time of the failure.
void CaptureModules() {}

ModuleInfo FindModule(std::uintptr_t address) {
  MEMORY_BASIC_INFORMATION region{};
  if (::VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof region) == 0)
    return ModuleInfo{};
  // Without a base the call would name the program whatever the address.
  if (region.AllocationBase == nullptr || region.Type != MEM_IMAGE) return ModuleInfo{};
  char path[kNameCapacity];
  const DWORD length = ::GetModuleFileNameA(static_cast<HMODULE>(region.AllocationBase), path,
                                            static_cast<DWORD>(sizeof path));
  if (length == 0) return ModuleInfo{};
  path[length < sizeof path ? length : sizeof path - 1] = '\0';
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '\\') name = p + 1;
  }
  std::size_t copied = 0;
  for (; name[copied] != '\0' && copied + 1 < kNameCapacity; ++copied) moduleName[copied] = name[copied];
  moduleName[copied] = '\0';
  return ModuleInfo{true, reinterpret_cast<std::uintptr_t>(region.AllocationBase), moduleName};
}

void OfferFailure(std::uintptr_t failureAddress) {
  if (inFault != 0) return;
  EXCEPTION_RECORD system{};
  system.ExceptionCode = kProgramFailure;
  system.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
  system.ExceptionAddress = reinterpret_cast<void*>(failureAddress);
  CONTEXT context{};
  ::RtlCaptureContext(&context);
  EXCEPTION_POINTERS pointers{&system, &context};
  offering = 1;
  const LONG answer = ::UnhandledExceptionFilter(&pointers);
  offering = 0;
  if (answer != EXCEPTION_CONTINUE_SEARCH) return;
  // Left to the system, as any exception that nobody handles.
  ::RaiseException(kProgramFailure, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  ::ExitProcess(1);
}

void ConvertForConsole(char* text) {
  ::CharToOemA(text, text);
}

void ExitProcess(int status) {
  ::ExitProcess(static_cast<UINT>(status));
}

}  // namespace prosta::platform
