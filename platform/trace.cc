/*
 * Decides whether tracing is on and writes the trace lines to stderr. TracingEnabled reads the
 * environment on its first call and keeps the answer. The two write functions do not ask it
 * themselves, so callers test it first, as Traced does in the header.
 */
#include "platform/trace.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "generated/result_names.h"
#include "text/conversion.h"

namespace bramlith {
namespace {

// Whether a NODE_DEBUG entry names this module: case aside, with "*" for
// any run of characters, as Node matches its own.
bool Matches(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern.front() == '*') {
    // Lets the star take nothing, then one more character each time. The bound includes the name's
    // end, so "bram*" matches "bramlith" once the star has taken all of "lith".
    for (size_t skip = 0; skip <= name.size(); ++skip) {
      if (Matches(pattern.substr(1), name.substr(skip))) return true;
    }
    return false;
  }
  // Only the pattern is lowered, so `name` must be given in lower case.
  return !name.empty() && std::tolower(static_cast<unsigned char>(pattern.front())) == name.front() &&
         Matches(pattern.substr(1), name.substr(1));
}

bool NodeDebugNamesUs(const char* setting) {
  std::string_view list = setting != nullptr ? setting : "";
  while (!list.empty()) {
    const size_t comma = list.find(',');
    std::string_view entry = list.substr(0, comma);
    while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    if (!entry.empty() && Matches(entry, "bramlith")) return true;
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return false;
}

const char* NameOf(HRESULT hr) {
  for (const ResultName& known : kResultNames) {
    if (known.code == hr) return known.name;
  }
  return nullptr;
}

int ProcessId() {
#ifdef _WIN32
  return static_cast<int>(_getpid());
#else
  return static_cast<int>(getpid());
#endif
}

}  // namespace

bool TracingEnabled() {
  // Initialised once, even with several threads; later changes to the environment have no effect.
  // An empty BRAMLITH_TRACE or "0" leaves the decision to NODE_DEBUG.
  static const bool enabled = [] {
    const char* setting = std::getenv("BRAMLITH_TRACE");
    const bool ownSwitch = setting != nullptr && *setting != '\0' && std::strcmp(setting, "0") != 0;
    return ownSwitch || NodeDebugNamesUs(std::getenv("NODE_DEBUG"));
  }();
  return enabled;
}

// As Node's debuglog writes: "BRAMLITH <pid>: <what>". A step named by its
// function ("RegSetKeyValueW") failed; one said in words says why.
void WriteTrace(const char* step, HRESULT hr, std::u16string_view detail) {
  const std::string given = WideToUtf8(detail);
  const bool function = std::strchr(step, ' ') == nullptr;
  // Null for a code not in the table; the line then shows the hex value alone.
  const char* name = NameOf(hr);
  std::fprintf(stderr, "BRAMLITH %d: %s%s: 0x%08X%s%s%s%s\n", ProcessId(), step, function ? " failed" : "",
               static_cast<unsigned>(hr), name != nullptr ? " " : "", name != nullptr ? name : "",
               given.empty() ? "" : ", for ", given.c_str());
}

void WriteTraceNote(const char* note) { std::fprintf(stderr, "BRAMLITH %d: %s\n", ProcessId(), note); }

}  // namespace bramlith
