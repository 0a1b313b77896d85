/*
 * Gives the shared state its storage and starting values: no identity, no callbacks.
 */
#include "addon/state.h"

namespace bramlith {

std::u16string appUserModelId;
bool identityReady = false;
bool activatorRegistered = false;
ActivationCallbackMap activationCallbacks;
napi_threadsafe_function launchActivationCallback = nullptr;
std::mutex activationLock;

}  // namespace bramlith
