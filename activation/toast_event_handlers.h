#pragma once
// The handlers the add-on attaches to a toast's Dismissed and Failed events.
// Agile, so that Windows calls them on its own threads instead of
// marshalling them to the apartment that attached them (an Electron main
// thread is single-threaded); each hands its event on to the JavaScript
// thread of the toast's environment and holds nothing of it.
#include <cstdint>

#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"

namespace bramlith {

// For the toast of the tag store `watch`; null when memory runs out.
ComPtr<IToastDismissedHandler> NewDismissedHandler(uint32_t watch);
ComPtr<IToastFailedHandler> NewFailedHandler(uint32_t watch);

}  // namespace bramlith
