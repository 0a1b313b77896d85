#pragma once
// How a callback that has left the table is let go: on the JavaScript thread
// of the environment that stored it, since only that thread may release it.
#include "activation/callback_table.h"
#include "activation/environment.h"
#include "activation/stored_callback.h"

namespace bramlith {

// Lets `callback` go from the thread of `current`: at once when `owner` is
// that environment, else queued to its thread through `admission` (taken to
// it under the table's lock; none needed for `current` itself).
// `held`: whether the callback holds its environment's event loop.
void LetGo(Environment* current, Environment* owner, Admission admission, StoredCallback callback,
           bool held = true);

// Lets a launch callback that nothing carries any more go, on the thread of
// `current`, its environment's (or of none, when it went with its
// environment), and frees it.
void LetGoLaunch(Environment* current, LaunchCallback* launch);

}  // namespace bramlith
