#pragma once
// With NODE_DEBUG=bramlith (or BRAMLITH_TRACE=1) in the environment, every
// failing Windows step writes one line to stderr, naming the step, what it
// was given and its HRESULT with its name, so that a user can tell why a
// call returned what it did. Off by default; when off, a step costs one test
// of a flag read once.
#include <string_view>

#include "platform/sdk.h"

namespace bramlith {

bool TracingEnabled();
void WriteTrace(const char* step, HRESULT hr, std::u16string_view detail);
// One line that is not a failing step (a click the add-on had to drop).
void WriteTraceNote(const char* note);

// Returns hr, tracing it first if it is a failure. `detail` says which one
// (a registry key, a class name).
inline HRESULT Traced(HRESULT hr, const char* step, std::u16string_view detail = {}) {
  if (FAILED(hr) && TracingEnabled()) WriteTrace(step, hr, detail);
  return hr;
}
// A step whose callee traced its own failure.
inline HRESULT Traced(HRESULT hr) { return hr; }

}  // namespace bramlith

// Runs a Windows step and returns its failure from the caller, traced under
// the step's name when one is given (in the manner of WIL's
// RETURN_IF_FAILED): BRAMLITH_RETURN_IF_FAILED(call, "step"[, detail]), or
// BRAMLITH_RETURN_IF_FAILED(call) for a call that traces itself.
#define BRAMLITH_RETURN_IF_FAILED(...)                                       \
  do {                                                                       \
    if (const HRESULT bramlithStep = ::bramlith::Traced(__VA_ARGS__); FAILED(bramlithStep)) { \
      return bramlithStep;                                                   \
    }                                                                        \
  } while (false)
