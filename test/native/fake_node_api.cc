/*
 * Plays the Node-API functions the add-on calls on plain C++ values, so that native tests run
 * without Node. Values live in the environment, and references and scopes are mere casts with no
 * lifetime of their own. Work from other threads waits in the dispatcher's queue, guarded by its
 * lock, until the test calls RunQueued on its own thread. Calls to JavaScript functions are not
 * run but recorded as text for the test to compare. End plays the teardown: cleanup hooks, then
 * the finalizer, then the items still queued.
 */
#include "test/native/fake_node_api.h"

#include <cstring>
#include <string>

using Kind = napi_value__::Kind;

namespace {

// Keeps the status for napi_get_last_error_info, as each call on an environment replaces the last
// error.
napi_status Done(napi_env env, napi_status status) {
  env->lastError.error_code = status;
  env->lastError.error_message = status == napi_ok ? nullptr : "refused by the fake environment";
  return status;
}

// The form in which tests compare arguments: a number 0 is "0", an object without properties "{}",
// one with two "{a=1,b=2}". Kinds without a form of their own give "?".
std::string Text(napi_value value) {
  switch (value->kind) {
    case Kind::kString:
      return value->text;
    case Kind::kNumber:
      return std::to_string(static_cast<long long>(value->number));
    case Kind::kObject: {
      std::string text = "{";
      for (const auto& [key, entry] : value->properties)
        text += (text.size() > 1 ? "," : "") + key + "=" + entry;
      return text + "}";
    }
    default:
      return "?";
  }
}

}  // namespace

// Looks only into arrays, where the add-on keeps its callbacks. A slot that was emptied or
// overwritten with undefined no longer counts, and functions that are merely passed around never
// do.
size_t napi_env__::KeptFunctions() const {
  size_t kept = 0;
  for (const napi_value__& value : values) {
    if (value.kind != Kind::kArray) continue;
    for (napi_value element : value.elements) kept += element != nullptr && element->kind == Kind::kFunction;
  }
  return kept;
}

bool napi_env__::LoopHeld() const {
  return dispatcher != nullptr && !dispatcher->closing && dispatcher->referenced;
}

// The address of the new element is the handle, so `values` must be a container that keeps
// addresses as it grows. Nothing here removes an element, so handles last as long as the
// environment.
napi_value napi_env__::New(Kind kind) {
  values.emplace_back();
  values.back().kind = kind;
  return &values.back();
}

napi_value napi_env__::Function(int name) {
  napi_value function = New(Kind::kFunction);
  function->function = name;
  return function;
}

// Returns how many items were handed to the add-on, including those it could not turn into a
// JavaScript call. Items queued meanwhile are run in the same pass.
size_t napi_env__::RunQueued() {
  if (dispatcher == nullptr) return 0;
  size_t ran = 0;
  for (;;) {
    void* item = nullptr;
    {
      // Held only to take the item: the callback below may queue or release on the same
      // dispatcher, which would deadlock on this mutex.
      std::lock_guard<std::mutex> guard(dispatcher->lock);
      // After a release the remaining items stay queued, for End to hand back.
      if (dispatcher->queue.empty() || dispatcher->closing) return ran;
      item = dispatcher->queue.front();
      dispatcher->queue.pop_front();
    }
    dispatcher->callJs(this, dispatcher->function, dispatcher->context, item);
    ++ran;
  }
}

void napi_env__::End() {
  // Set before the hooks run, so that one that tries to call JavaScript is refused.
  canRunJs = false;
  // In reverse order of their registration, as Node runs them.
  for (auto hook = cleanupHooks.rbegin(); hook != cleanupHooks.rend(); ++hook) hook->first(hook->second);
  cleanupHooks.clear();
  ended = true;
  // Detached first, so that LoopHeld and RunQueued find no dispatcher from here on.
  if (napi_threadsafe_function dispatcher = std::exchange(this->dispatcher, nullptr)) {
    // The finalizer comes before the leftover items, which still receive `context`; it must
    // therefore stay usable after the finalizer has run.
    dispatcher->finalize(this, dispatcher->finalizeData, nullptr);
    for (;;) {
      void* item = nullptr;
      {
        std::lock_guard<std::mutex> guard(dispatcher->lock);
        if (dispatcher->queue.empty()) break;
        item = dispatcher->queue.front();
        dispatcher->queue.pop_front();
      }
      // A null environment tells the callback that it may only free the item, not call JavaScript.
      dispatcher->callJs(nullptr, nullptr, dispatcher->context, item);
    }
    // No thread may use the function beyond this point.
    delete dispatcher;
  }
}

extern "C" {

// Bypasses Done, which would overwrite the very error being asked for.
napi_status napi_get_last_error_info(napi_env env, const napi_extended_error_info** result) {
  *result = &env->lastError;
  return napi_ok;
}

napi_status napi_get_instance_data(napi_env env, void** data) {
  *data = env->instanceData;
  return Done(env, napi_ok);
}

// The finalizer is not kept, so End does not call it; the add-on's data has to be freed by a
// cleanup hook.
napi_status napi_set_instance_data(napi_env env, void* data, napi_finalize, void*) {
  env->instanceData = data;
  return Done(env, napi_ok);
}

napi_status napi_add_env_cleanup_hook(napi_env env, void (*hook)(void*), void* arg) {
  env->cleanupHooks.emplace_back(hook, arg);
  return Done(env, napi_ok);
}

napi_status napi_create_string_latin1(napi_env env, const char* text, size_t length, napi_value* result) {
  *result = env->New(Kind::kString);
  (*result)->text = length == NAPI_AUTO_LENGTH ? std::string(text) : std::string(text, length);
  return Done(env, napi_ok);
}

// No encoding is checked or converted: the bytes are kept as given, so both functions can share
// one body.
napi_status napi_create_string_utf8(napi_env env, const char* text, size_t length, napi_value* result) {
  return napi_create_string_latin1(env, text, length, result);
}

napi_status napi_create_int32(napi_env env, int32_t value, napi_value* result) {
  *result = env->New(Kind::kNumber);
  (*result)->number = value;
  return Done(env, napi_ok);
}

napi_status napi_create_object(napi_env env, napi_value* result) {
  *result = env->New(Kind::kObject);
  return Done(env, napi_ok);
}

napi_status napi_create_array(napi_env env, napi_value* result) {
  *result = env->New(Kind::kArray);
  return Done(env, napi_ok);
}

napi_status napi_define_properties(napi_env env, napi_value object, size_t count,
                                   const napi_property_descriptor* properties) {
  for (size_t i = 0; i < count; ++i)
    object->properties.emplace_back(Text(properties[i].name), Text(properties[i].value));
  return Done(env, napi_ok);
}

napi_status napi_get_undefined(napi_env env, napi_value* result) {
  *result = env->New(Kind::kUndefined);
  return Done(env, napi_ok);
}

// Refused while JavaScript cannot run, unlike the functions that only create values.
napi_status napi_set_element(napi_env env, napi_value array, uint32_t index, napi_value value) {
  if (!env->canRunJs) return Done(env, napi_pending_exception);
  // Growing leaves null in the slots that were skipped, which napi_get_element reads as undefined.
  if (array->elements.size() <= index) array->elements.resize(index + 1);
  array->elements[index] = value;
  return Done(env, napi_ok);
}

napi_status napi_get_element(napi_env env, napi_value array, uint32_t index, napi_value* result) {
  *result = index < array->elements.size() && array->elements[index] != nullptr ? array->elements[index]
                                                                                : env->New(Kind::kUndefined);
  return Done(env, napi_ok);
}

// The reference is the value's own address. That is enough because values are not collected here,
// and it is why deleting a reference has nothing to do.
napi_status napi_create_reference(napi_env env, napi_value value, uint32_t, napi_ref* result) {
  *result = reinterpret_cast<napi_ref>(value);
  return Done(env, napi_ok);
}

napi_status napi_delete_reference(napi_env env, napi_ref) { return Done(env, napi_ok); }

napi_status napi_get_reference_value(napi_env env, napi_ref ref, napi_value* result) {
  *result = reinterpret_cast<napi_value>(ref);
  return Done(env, napi_ok);
}

// Any non-null token will do, as closing a scope frees no values.
napi_status napi_open_handle_scope(napi_env env, napi_handle_scope* result) {
  *result = reinterpret_cast<napi_handle_scope>(env);
  return Done(env, napi_ok);
}

napi_status napi_close_handle_scope(napi_env env, napi_handle_scope) { return Done(env, napi_ok); }

napi_status napi_async_init(napi_env env, napi_value, napi_value, napi_async_context* result) {
  // Counted so that tests can see a context left behind. Each also gets its own allocation, so a
  // memory checker notices one that is destroyed twice or never.
  ++env->liveAsyncContexts;
  *result = reinterpret_cast<napi_async_context>(new int(0));
  return Done(env, napi_ok);
}

napi_status napi_async_destroy(napi_env env, napi_async_context context) {
  --env->liveAsyncContexts;
  delete reinterpret_cast<int*>(context);
  return Done(env, napi_ok);
}

napi_status napi_open_callback_scope(napi_env env, napi_value, napi_async_context,
                                     napi_callback_scope* result) {
  *result = reinterpret_cast<napi_callback_scope>(env);
  return Done(env, napi_ok);
}

napi_status napi_close_callback_scope(napi_env env, napi_callback_scope) { return Done(env, napi_ok); }

napi_status napi_create_uint32(napi_env env, uint32_t value, napi_value* result) {
  *result = env->New(Kind::kNumber);
  (*result)->number = value;
  return Done(env, napi_ok);
}

// The one script the add-on runs makes its dispatcher; it is played here:
// the script's value makes, from the list of kept functions, a function
// that calls them as the script's does.
constexpr int kDispatcherFactory = -1;
// Negative names keep these two apart from the functions that tests name with positive numbers.
constexpr int kDispatcher = -2;

// The script's text is not looked at: whatever is run yields the factory.
napi_status napi_run_script(napi_env env, napi_value, napi_value* result) {
  *result = env->Function(kDispatcherFactory);
  return Done(env, napi_ok);
}

napi_status napi_call_function(napi_env env, napi_value, napi_value function, size_t argc,
                               const napi_value* argv, napi_value* result) {
  // A Worker being terminated refuses with nothing pending, as Node does.
  if (!env->canRunJs) return Done(env, napi_pending_exception);
  // The list of kept functions becomes the dispatcher's first element, which later calls look
  // their slot up in. It is the same array, not a copy, so later stores are seen.
  if (function->function == kDispatcherFactory) {
    *result = env->Function(kDispatcher);
    (*result)->elements.push_back(argv[0]);
    return Done(env, napi_ok);
  }
  std::vector<napi_value> arguments(argv, argv + argc);
  // A dispatcher call carries the shape, the slot, one argument and perhaps a second.
  if (function->function == kDispatcher) {
    napi_value functions = function->elements[0];
    const auto shape = static_cast<int>(argv[0]->number);
    const auto slot = static_cast<size_t>(argv[1]->number);
    // Throws when the slot lies beyond the list, instead of calling something arbitrary.
    function = functions->elements.at(slot);
    // Without a fourth argument an empty object takes its place, recorded as "{}".
    napi_value second = argc > 3 ? argv[3] : env->New(Kind::kObject);
    // With "t" as the argument and no second, shape 2 records {"t"}, shape 1 {"t", "{}"} and shape
    // 0 {"{}", "t"}.
    arguments = shape == 2   ? std::vector<napi_value>{argv[2]}
                : shape == 1 ? std::vector<napi_value>{argv[2], second}
                             : std::vector<napi_value>{second, argv[2]};
    // Shape 0 is called once: its slot is emptied, while the function already taken from it is
    // still recorded below.
    if (shape == 0) functions->elements[slot] = nullptr;
  }
  fake::Call call{function->function, {}};
  for (napi_value argument : arguments) call.arguments.push_back(Text(argument));
  env->calls.push_back(std::move(call));
  return Done(env, napi_ok);
}

napi_status napi_is_exception_pending(napi_env env, bool* result) {
  *result = env->exception != nullptr;
  return Done(env, napi_ok);
}

napi_status napi_get_and_clear_last_exception(napi_env env, napi_value* result) {
  *result = std::exchange(env->exception, nullptr);
  // With nothing pending the answer is undefined, as in Node, and not a null handle.
  if (*result == nullptr) *result = env->New(Kind::kUndefined);
  return Done(env, napi_ok);
}

napi_status napi_throw(napi_env env, napi_value error) {
  if (!env->canRunJs) return Done(env, napi_pending_exception);
  env->exception = error;
  return Done(env, napi_ok);
}

napi_status napi_throw_error(napi_env env, const char*, const char* message) {
  // As with napi_throw, a terminating environment takes no exception, so none is left pending.
  if (!env->canRunJs) return Done(env, napi_pending_exception);
  env->exception = env->New(Kind::kError);
  env->exception->text = message;
  return Done(env, napi_ok);
}

// The error is accepted and dropped; it is not recorded for the test.
napi_status napi_fatal_exception(napi_env env, napi_value) { return Done(env, napi_ok); }

napi_status napi_create_threadsafe_function(napi_env env, napi_value function, napi_value, napi_value, size_t,
                                            size_t, void* finalizeData, napi_finalize finalize, void* context,
                                            napi_threadsafe_function_call_js callJs,
                                            napi_threadsafe_function* result) {
  *result = new napi_threadsafe_function__{env,          function, context, callJs, finalize,
                                           finalizeData, {},       {},      false,  true};
  // The environment tracks one dispatcher, the latest created. It starts referenced, so it holds
  // the event loop until napi_unref_threadsafe_function is called.
  env->dispatcher = *result;
  return Done(env, napi_ok);
}

// Called from any thread, so it touches only what the lock guards and leaves the environment's
// last error alone.
napi_status napi_call_threadsafe_function(napi_threadsafe_function function, void* data,
                                          napi_threadsafe_function_call_mode) {
  std::lock_guard<std::mutex> guard(function->lock);
  // The item was not taken, so it still belongs to the caller.
  if (function->closing) return napi_closing;
  function->queue.push_back(data);
  return napi_ok;
}

napi_status napi_release_threadsafe_function(napi_threadsafe_function function,
                                             napi_threadsafe_function_release_mode) {
  std::lock_guard<std::mutex> guard(function->lock);
  // Either release mode closes at once. The function itself and its queued items stay until End
  // frees them.
  function->closing = true;
  return napi_ok;
}

napi_status napi_ref_threadsafe_function(napi_env env, napi_threadsafe_function function) {
  // Read by LoopHeld; no lock is taken, since Node allows this call only on the environment's own
  // thread.
  function->referenced = true;
  return Done(env, napi_ok);
}

napi_status napi_unref_threadsafe_function(napi_env env, napi_threadsafe_function function) {
  function->referenced = false;
  return Done(env, napi_ok);
}

}  // extern "C"
