#pragma once
// The end of an environment, on its thread: everything it stored is let go
// there, and nothing may route to it any more.
#include "activation/environment.h"

namespace bramlith {

// From the environment's cleanup hook, before its dispatcher closes.
void ReleaseEnvironment(Environment& environment);

}  // namespace bramlith
