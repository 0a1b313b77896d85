#pragma once
// A JavaScript environment of plain C++ for the native tests of the callback
// table: the Node-API calls that activation/ makes, answered in memory. A
// test sees what a user would (which functions were called, with what) and
// what a leak would leave (callbacks still kept, the event loop still held),
// and plays Node: it runs what the environment's dispatcher has queued, lets
// JavaScript become unable to run, and ends the environment.
#include <node_api.h>

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct napi_value__ {
  enum class Kind { kUndefined, kString, kNumber, kObject, kArray, kFunction, kError };
  Kind kind = Kind::kUndefined;
  std::string text;  // a string's, an error's message
  double number = 0;
  int function = 0;                                             // a function's name
  std::vector<napi_value> elements;                             // an array's
  std::vector<std::pair<std::string, std::string>> properties;  // an object's, as text
};

struct napi_threadsafe_function__ {
  napi_env env;
  napi_value function;
  void* context;
  napi_threadsafe_function_call_js callJs;
  napi_finalize finalize;
  void* finalizeData;
  std::mutex lock;
  std::deque<void*> queue;
  bool closing = false;
  bool referenced = true;
};

namespace fake {

// A call of a function: its name and its arguments as text (an object as
// {id=value,...}).
struct Call {
  int function;
  std::vector<std::string> arguments;
  bool operator==(const Call&) const = default;
};

}  // namespace fake

struct napi_env__ {
  // What a test looks at.
  std::vector<fake::Call> calls;
  int liveAsyncContexts = 0;
  bool canRunJs = true;  // false: as in a Worker that is being terminated
  // Functions kept by the add-on's list of kept functions.
  size_t KeptFunctions() const;
  // Whether the dispatcher keeps the event loop alive.
  bool LoopHeld() const;

  // What Node does: runs the items queued so far, in order, returning how
  // many; ends the environment (its cleanup hooks, then the dispatcher's
  // finaliser, then what was still queued, without an environment).
  size_t RunQueued();
  void End();

  // A function named `name` for the add-on to keep and call.
  napi_value Function(int name);

  // The environment's state.
  napi_value New(napi_value__::Kind kind);
  std::deque<napi_value__> values;
  void* instanceData = nullptr;
  std::vector<std::pair<void (*)(void*), void*>> cleanupHooks;
  napi_value exception = nullptr;
  napi_threadsafe_function dispatcher = nullptr;
  napi_extended_error_info lastError{};
  bool ended = false;
};
