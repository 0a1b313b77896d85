#pragma once
// Whether a stored callback keeps the host's event loop alive. On Windows a
// click may come from outside the process at any moment, so an application
// that waits for one must not end; on the simulated Windows only the process
// itself clicks, so a test that waits for a click awaits it, and a test file
// ends by itself.
namespace bramlith::platform {

bool StoredCallbacksHoldTheLoop();

}  // namespace bramlith::platform
