#pragma once
// The COM and Windows Runtime vocabulary that the logic is written in: the
// Windows SDK's own types on Windows, a layout-compatible subset elsewhere.
#ifdef _WIN32
#include <windows.h>
#include <objbase.h>
#include <activation.h>
#include <inspectable.h>
#include <winstring.h>
#else
#include "platform/simulated/sdk_subset.h"
#endif

#include <cstdint>
#include <cstring>

namespace bramlith {

// Identifiers are compared over all 16 bytes.
inline bool SameGuid(const GUID& a, const GUID& b) {
  return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

// Codes that not every SDK names.
inline constexpr HRESULT kIllegalMethodCall = static_cast<HRESULT>(0x8000000E);
inline constexpr HRESULT kArithmeticOverflow = static_cast<HRESULT>(0x80070216);

// HRESULT_FROM_WIN32: a positive Win32 code c becomes 0x80070000 | (c & 0xFFFF).
constexpr HRESULT FoldWin32Error(int32_t code) {
  return code <= 0 ? static_cast<HRESULT>(code)
                   : static_cast<HRESULT>(0x80070000u | (static_cast<uint32_t>(code) & 0xFFFFu));
}

}  // namespace bramlith
