#include "platform/trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "text/conversion.h"

namespace bramlith {

bool TracingEnabled() {
  static const bool enabled = [] {
    const char* setting = std::getenv("BRAMLITH_TRACE");
    return setting != nullptr && *setting != '\0' && std::strcmp(setting, "0") != 0;
  }();
  return enabled;
}

void WriteTrace(const char* step, HRESULT hr, std::u16string_view detail) {
  const std::string where = WideToUtf8(detail);
  std::fprintf(stderr, "bramlith: %s%s%s failed: 0x%08X\n", step, where.empty() ? "" : " ",
               where.c_str(), static_cast<unsigned>(hr));
}

void WriteTraceNote(const char* note) { std::fprintf(stderr, "bramlith: %s\n", note); }

}  // namespace bramlith
