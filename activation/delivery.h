#pragma once
// What becomes of an item on its environment's JavaScript thread: a click
// calls its tag's or its launch callback, an event its toast's callback, a
// release lets a callback go; and a click that an environment did not run is
// sent on to one that can.
#include "activation/activation_item.h"
#include "activation/environment.h"

namespace bramlith {

// Runs an item on the thread of its environment, as the environment's
// dispatcher (its JavaScript function) hands it over.
void RunItem(Environment& environment, napi_value dispatcher, ActivationItemPtr item);

// An item still queued when its environment ended: a click goes on, the rest
// is moot (Node freed what it held). Any thread.
void RunOrphaned(ActivationItemPtr item);

// Sends on a click that the environment `refused` (none when it is gone) did
// not run: to the launch callback of an environment that is still alive, or
// into the held clicks. That environment is then taken for ending and gets
// no click any more. None is lost and none runs twice. Any thread.
void Redeliver(ActivationItemPtr item, EnvironmentRef refused);

}  // namespace bramlith
