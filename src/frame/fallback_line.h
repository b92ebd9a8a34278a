// The line of a failure before the catalogue is in force; for frame.cpp and
// its tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace prosta::frame::detail {

// "Runtime error nnn at XXXXXXXX", its terminating zero byte, then CR LF.
std::size_t ComposeFallbackLine(int errorNumber, std::uintptr_t address, char (&out)[64]);

}  // namespace prosta::frame::detail
