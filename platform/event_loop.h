#pragma once
// Whether a stored callback keeps the host's event loop alive. On Windows a
// click may come from outside the process at any moment, so an application
// that waits for one must not end; on the simulated Windows only the process
// itself clicks, so a test that waits for a click awaits it, and a test file
// ends by itself.
namespace bramlith::platform {

bool StoredCallbacksHoldTheLoop();

// The add-on tells of each click or event it queued for a JavaScript thread,
// and of each it has run there (or dropped), so that the simulated Windows
// can hold the loop until what it handed over has run.
void ItemQueued();
void ItemRun();

}  // namespace bramlith::platform
