// Gives JavaScript tests the simulated Windows that the add-on runs on: its
// inputs, its state, failures on demand, and toast activations delivered the
// way COM delivers them, on native threads other than the JavaScript thread.
#include <napi.h>

#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/com_interfaces.h"
#include "platform/registry_names.h"
#include "platform/clicks/click_list.h"
#include "platform/simulated/simulated_windows.h"
#include "platform/windows_operations.h"

namespace bramlith::simulated {
namespace {

// The length goes along with the pointer, so a NUL inside the text reaches JavaScript as a
// character and does not end the string. Registry data depends on this: its terminating NUL shows
// in the result.
Napi::String Utf16(Napi::Env env, std::u16string_view text) {
  return Napi::String::New(env, text.data(), text.size());
}

// A JavaScript array of the items, each made into a value by `convert`.
template <typename Item, typename Convert>
Napi::Array ToArray(Napi::Env env, const std::vector<Item>& items, Convert convert) {
  // Runs on the JavaScript thread, converting in order, so item i lands at index i; no items give
  // an empty array. The values are copies: a later change to the simulated state does not reach an
  // array already returned.
  Napi::Array result = Napi::Array::New(env, items.size());
  for (uint32_t i = 0; i < items.size(); ++i) result.Set(i, convert(items[i]));
  return result;
}

// Also turns interface ids into text for `parameterisedIids`: a CLSID and an IID are both plain
// GUIDs, so one conversion serves both.
std::u16string ClsidText(REFCLSID clsid) {
  std::u16string text;
  platform::StringFromCLSID(clsid, &text);
  return text;
}

// The add-on does not hold the event loop for its stored callbacks here
// (nothing outside the process clicks), so a control that has just handed it
// a click or an event holds the loop until the add-on has run all it queued:
// a script that clicks and ends still sees its callback run.
class QueuedTurn {
 public:
  // Must be called on the JavaScript thread, which alone may ref or unref the function. Callers
  // hold before they raise the event: `CallJs` cannot run until the control has returned to the
  // loop, and by then the add-on has counted what it queued.
  static void Hold(napi_env env) {
    QueuedTurn* turn = Of(env);
    // Without a turn the control still does its work; the loop is just not held for it.
    if (turn == nullptr) return;
    // The loop is referenced on the step from 0 to 1 and released on the step back to 0. Two
    // controls called in one script take the count 0, 1, 2 with one ref; their two chains of turns
    // bring it to 1, then 0, and the second one unrefs.
    if (turn->pending_++ == 0) napi_ref_threadsafe_function(env, turn->function_);
    // If the turn cannot be queued, no `CallJs` will come to balance the count, so it is taken
    // back here; otherwise the loop would stay held for good.
    if (napi_call_threadsafe_function(turn->function_, turn, napi_tsfn_nonblocking) != napi_ok) turn->Ran(env);
  }

 private:
  // One per environment. Not in the environment's instance data: the add-on's
  // fresh start runs in the environment that asks for it, which may be this
  // module's.
  static QueuedTurn* Of(napi_env env) {
    // Each worker thread that loads the module has an environment of its own, so the map is shared
    // between threads and needs the lock.
    static std::mutex lock;
    // Allocated and left allocated: an environment's cleanup hook may run late in the process's
    // end, when a static map could already have been destroyed.
    static auto* turns = new std::unordered_map<napi_env, QueuedTurn*>();
    std::lock_guard guard(lock);
    if (auto found = turns->find(env); found != turns->end()) return found->second;
    auto* turn = new QueuedTurn();
    // No JavaScript function is given, as `CallJs` does the work natively. The queue size 0 means
    // no limit, so a nonblocking call is not refused for a full queue; the 1 is the initial thread
    // count, for the JavaScript thread itself.
    if (napi_create_threadsafe_function(env, nullptr, nullptr, Utf16(env, u"bramlithQueuedTurn"), 0, 1, nullptr,
                                        nullptr, nullptr, CallJs, &turn->function_) != napi_ok) {
      // Nothing was entered in the map, so the next `Hold` in this environment tries again.
      delete turn;
      return nullptr;
    }
    // A new threadsafe function holds the loop from its creation. It is released at once, so that
    // loading the turn does not keep a process alive and the count of 0 matches an unreferenced
    // function.
    napi_unref_threadsafe_function(env, turn->function_);
    turns->emplace(env, turn);
    // Hooks run in reverse order of their adding, so this one, added after the function was made,
    // runs before Node's own clean-up of the function.
    napi_add_env_cleanup_hook(env, [](void* data) {
      auto* ending = static_cast<QueuedTurn*>(data);
      {
        std::lock_guard guard(lock);
        // The entry must go with its environment: a later one could be given the same address and
        // would then find a deleted turn. The hook is handed the turn and not the key, hence the
        // search by value.
        std::erase_if(*turns, [ending](const auto& entry) { return entry.second == ending; });
      }
      delete ending;  // Node releases the function itself as the environment ends
    }, turn);
    return turn;
  }
  static void CallJs(napi_env env, napi_value, void*, void* data) {
    // Node passes a null environment when it empties the queue of a function being torn down. The
    // turn may already be deleted by the cleanup hook, so `data` must not be read before this
    // test.
    if (env == nullptr) return;
    auto* turn = static_cast<QueuedTurn*>(data);
    // Another turn while the add-on has queued what it has not yet run.
    if (ItemsInFlight() > 0 && napi_call_threadsafe_function(turn->function_, turn, napi_tsfn_nonblocking) == napi_ok) {
      return;
    }
    turn->Ran(env);
  }
  // Ends one hold. While the environment lives, each counted `Hold` is matched by one call of
  // this, either when its chain of turns ends or at once when queueing failed.
  void Ran(napi_env env) {
    if (--pending_ == 0) napi_unref_threadsafe_function(env, function_);
  }

  napi_threadsafe_function function_ = nullptr;
  // Holds not yet ended. A plain integer is enough, as `Hold`, `CallJs` and `Ran` all run on the
  // environment's JavaScript thread.
  uint32_t pending_ = 0;
};

// `ToBoolean` converts as JavaScript does, so a missing argument counts as false.
void SetPackagedFromJs(const Napi::CallbackInfo& info) { SetPackaged(info[0].ToBoolean()); }

void SetExecutablePathFromJs(const Napi::CallbackInfo& info) {
  // `As` views the value as a string without converting it, so the caller must pass a real string
  // here, unlike the boolean controls, which take any value.
  SetExecutablePath(info[0].As<Napi::String>().Utf16Value());
}

// The machine and user around the process, as diagnose() reads them.
void SetElevatedFromJs(const Napi::CallbackInfo& info) { SetElevated(info[0].ToBoolean()); }
void SetSessionIdFromJs(const Napi::CallbackInfo& info) { SetSessionId(info[0].As<Napi::Number>().Uint32Value()); }
void SetUserNotificationStateFromJs(const Napi::CallbackInfo& info) {
  SetUserNotificationState(info[0].As<Napi::Number>().Int32Value());
}
void SetApartmentFromJs(const Napi::CallbackInfo& info) { SetApartment(info[0].As<Napi::Number>().Int32Value()); }

// (key, name, text), or (key, name, null) to delete the value.
void SetRegistryTextFromJs(const Napi::CallbackInfo& info) {
  std::optional<std::u16string> text;
  // Whatever is not a string, an omitted argument included, leaves `text` without a value and so
  // deletes. An empty string is a value and is stored as one.
  if (info[2].IsString()) text = info[2].As<Napi::String>().Utf16Value();
  SetRegistryText(info[0].As<Napi::String>().Utf16Value(), info[1].As<Napi::String>().Utf16Value(),
                  std::move(text));
}

void FailFromJs(const Napi::CallbackInfo& info) {
  // The number of arguments decides: a test that wants no skipping leaves the third one out and
  // does not pass undefined in its place.
  unsigned skip = info.Length() > 2 ? info[2].As<Napi::Number>().Uint32Value() : 0;
  // The code may be given signed or unsigned, as the conversion keeps the low 32 bits: 0x80070005,
  // which JavaScript holds as 2147942405, arrives as -2147024891, the same HRESULT.
  FailOperation(info[0].As<Napi::String>().Utf8Value(), info[1].As<Napi::Number>().Int32Value(),
                skip);
}

Napi::Value CallCountFromJs(const Napi::CallbackInfo& info) {
  // Takes the operation's name as `fail` does, in UTF-8, where the texts of Windows itself are
  // passed as UTF-16.
  return Napi::Number::New(info.Env(), CallCount(info[0].As<Napi::String>().Utf8Value()));
}

Napi::Value RegistryFromJs(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  return ToArray(env, RegistryValues(), [env](const RegistryValue& value) {
    Napi::Object entry = Napi::Object::New(env);
    entry.Set("key", Utf16(env, value.key));
    entry.Set("name", Utf16(env, value.name));
    entry.Set("type", value.type);
    // Cast because a `size_t` has no JavaScript number of its own; a double holds whole numbers
    // exactly up to 2^53.
    entry.Set("size", static_cast<double>(value.data.size()));
    entry.Set("data", Utf16(env, value.Units()));  // with its terminating NUL, as stored
    entry.Set("text", Utf16(env, value.Text()));
    return entry;
  });
}

Napi::Value ClassRegistrationsFromJs(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  return ToArray(env, ClassRegistrations(), [env](const ClassRegistration& registration) {
    Napi::Object entry = Napi::Object::New(env);
    entry.Set("clsid", Utf16(env, ClsidText(registration.clsid)));
    entry.Set("cookie", registration.cookie);
    entry.Set("context", registration.context);
    entry.Set("flags", registration.flags);
    entry.Set("suspended", registration.suspended);
    return entry;
  });
}

Napi::Value ServerProcessCountFromJs(const Napi::CallbackInfo& info) {
  return Napi::Number::New(info.Env(), ServerProcessCount());
}

// activate([click, ...]): one native thread per click, all released at once.
// Returns their HRESULTs.
Napi::Value ActivateFromJs(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  // All JavaScript values are read here, on the JavaScript thread, since the native threads may
  // not touch them. From then on each click owns its texts natively.
  const std::vector<Click> clicks = clicks::ReadClickList(info[0].As<Napi::Array>());
  // One number sizes the latch, the threads and the results. Were there fewer threads than the
  // latch expects, those waiting on it would never go on. An empty list starts no thread and
  // returns an empty array.
  const auto count = static_cast<uint32_t>(clicks.size());
  // Sized in full before any thread starts and not resized afterwards, so each thread can write
  // its own element without a lock.
  std::vector<HRESULT> results(count, S_OK);
  // Held before the threads start; the turn it queues waits until this function has returned, and
  // so until every click has been delivered.
  QueuedTurn::Hold(env);
  {
    std::latch start(count);
    std::vector<std::thread> threads;
    for (uint32_t i = 0; i < count; ++i) {
      // The references stay valid because the threads are joined before `start`, `clicks` and
      // `results` go out of scope. The index is copied, as the loop goes on changing `i`.
      threads.emplace_back([&, i] {
        // With three clicks, the first two threads to get here wait and the third releases them
        // all, so that the deliveries overlap as closely as they can.
        start.arrive_and_wait();
        results[i] = DeliverClick(clicks[i]);
      });
    }
    // Every thread must be joined before the vector is destroyed, or the process would terminate.
    // The JavaScript thread is blocked meanwhile, so a delivery that waited for a JavaScript
    // callback to finish would deadlock here.
    for (auto& thread : threads) thread.join();
  }
  // HRESULTs come back as signed numbers: E_FAIL, 0x80004005, reads as -2147467259 in a test.
  return ToArray(env, results, [env](HRESULT hr) { return Napi::Number::New(env, hr); });
}

// clickInBackground([click, ...], threads): each of `threads` native threads
// delivers every click in order while JavaScript goes on; the threads are
// never joined, so that a process can end under them. Returns at once.
void ClickInBackgroundFromJs(const Napi::CallbackInfo& info) {
  // Shared, because this function returns while the threads still read the clicks: each thread's
  // copy of the pointer keeps the list alive until the last of them is done.
  auto clicks = std::make_shared<std::vector<Click>>(clicks::ReadClickList(info[0].As<Napi::Array>()));
  const uint32_t threads = info[1].As<Napi::Number>().Uint32Value();
  for (uint32_t t = 0; t < threads; ++t) {
    // With 2 threads and 3 clicks, 6 deliveries are made, and their results are dropped. No
    // `QueuedTurn` is held, so these clicks do not keep the process from ending.
    std::thread([clicks] {
      for (const Click& click : *clicks) DeliverClick(click);
    }).detach();
  }
}

// Bound values as an object of key -> value.
Napi::Object ValuesObject(Napi::Env env, const BindingValues& values) {
  // No values give an empty object, which a reader can tell from the null that stands for no data
  // at all.
  Napi::Object object = Napi::Object::New(env);
  for (const auto& [key, value] : values) object.Set(Utf16(env, key), Utf16(env, value));
  return object;
}

Napi::Value TextOrNull(Napi::Env env, const std::optional<std::u16string>& text) {
  // Absent and empty stay distinct: no value gives null, an empty text gives an empty string.
  return text ? Napi::Value(Utf16(env, *text)) : env.Null();
}

// ToastNotificationPriority as sendNotification's option names it.
const char* PriorityName(int32_t priority) { return priority == 1 ? "high" : "default"; }

// Builds the record for both `shownToasts` and `shownToastAt`, so that a toast has the same shape
// from either. A null field means that the property has no value in the record.
Napi::Object ShownToastObject(Napi::Env env, const ShownToast& toast) {
  Napi::Object entry = Napi::Object::New(env);
  entry.Set("applicationId", Utf16(env, toast.applicationId));
  entry.Set("defaultNotifier", toast.defaultNotifier);
  entry.Set("xml", Utf16(env, toast.xml));
  entry.Set("windowsTag", TextOrNull(env, toast.windowsTag));
  entry.Set("group", TextOrNull(env, toast.group));
  entry.Set("data", toast.data ? Napi::Value(ValuesObject(env, *toast.data)) : env.Null());
  // The condition asks whether a value is present, not what it is, so a stored false comes out as
  // false and not as null.
  entry.Set("suppressPopup", toast.suppressPopup ? Napi::Value(Napi::Boolean::New(env, *toast.suppressPopup))
                                                 : env.Null());
  // A double is exact for whole numbers up to 2^53; a larger time is rounded to the nearest one
  // that it can hold, so compare such times with the same rounding applied.
  entry.Set("expirationTime", toast.expirationTime
                                  ? Napi::Value(Napi::Number::New(env, static_cast<double>(*toast.expirationTime)))
                                  : env.Null());
  // A priority of 1 reads "high" and any other stored number "default"; null is kept for a toast
  // whose priority has no value.
  entry.Set("priority", toast.priority ? Napi::Value(Napi::String::New(env, PriorityName(*toast.priority)))
                                       : env.Null());
  entry.Set("present", toast.present);
  return entry;
}

Napi::Value ShownToastsFromJs(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  return ToArray(env, ShownToasts(), [env](const ShownToast& toast) { return ShownToastObject(env, toast); });
}

Napi::Value ShownToastCountFromJs(const Napi::CallbackInfo& info) {
  // Lets a test follow the number of toasts, and fetch one with `shownToastAt`, without converting
  // every record as `shownToasts` does.
  return Napi::Number::New(info.Env(), static_cast<double>(ShownToastCount()));
}

// shownToastAt(index): one record, or undefined.
Napi::Value ShownToastAtFromJs(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  // Kept in a local so that the record outlives the building of its object. An index with no
  // record gives no value, and so undefined.
  std::optional<ShownToast> toast = ShownToastAt(info[0].As<Napi::Number>().Uint32Value());
  return toast ? Napi::Value(ShownToastObject(env, *toast)) : env.Undefined();
}

Napi::Value ScheduledFromJs(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  return ToArray(env, ScheduledToasts(), [env](const ScheduledToast& toast) {
    Napi::Object entry = Napi::Object::New(env);
    entry.Set("applicationId", Utf16(env, toast.applicationId));
    entry.Set("xml", Utf16(env, toast.xml));
    // Subject to the same rounding above 2^53 as a shown toast's expiration time.
    entry.Set("deliveryTime", static_cast<double>(toast.deliveryTime));
    entry.Set("id", Utf16(env, toast.id));
    entry.Set("windowsTag", TextOrNull(env, toast.windowsTag));
    entry.Set("group", TextOrNull(env, toast.group));
    entry.Set("suppressPopup", toast.suppressPopup ? Napi::Value(Napi::Boolean::New(env, *toast.suppressPopup))
                                                   : env.Null());
    return entry;
  });
}

Napi::Value DeliverScheduledFromJs(const Napi::CallbackInfo& info) {
  return Napi::Number::New(info.Env(), DeliverScheduled(info[0].As<Napi::Number>().Uint32Value()));
}

Napi::Value RemovalsFromJs(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  return ToArray(env, HistoryRemovals(), [env](const HistoryRemoval& removal) {
    Napi::Object entry = Napi::Object::New(env);
    entry.Set("withId", removal.withId);
    entry.Set("applicationId", Utf16(env, removal.applicationId));
    entry.Set("windowsTag", TextOrNull(env, removal.windowsTag));
    // The group of a removal is a plain text, so unlike the tag it cannot come out as null.
    entry.Set("group", Utf16(env, removal.group));
    return entry;
  });
}

Napi::Value UpdatesFromJs(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  return ToArray(env, ToastUpdates(), [env](const ToastUpdate& update) {
    // Indexed by the numeric value of `outcome`, so the names must stay in the order of its
    // enumerators, and a new enumerator needs a name here too. Being static, the table needs no
    // capture in the lambda.
    static constexpr const char* kOutcomes[] = {"applied", "ignoredAsOlder", "notFound"};
    Napi::Object entry = Napi::Object::New(env);
    entry.Set("applicationId", Utf16(env, update.applicationId));
    entry.Set("windowsTag", Utf16(env, update.windowsTag));
    entry.Set("group", Utf16(env, update.group));
    entry.Set("data", ValuesObject(env, update.data));
    entry.Set("sequenceNumber", update.sequenceNumber);
    entry.Set("outcome", kOutcomes[static_cast<int>(update.outcome)]);
    return entry;
  });
}

// dismiss(index, reason) and failShown(index, hresult): the event raised on
// a native thread; its handler's HRESULT, S_FALSE when none is attached.
Napi::Value DismissFromJs(const Napi::CallbackInfo& info) {
  // Held before the event is raised, so the handler's queued JavaScript callback runs even if the
  // script ends right after this call.
  QueuedTurn::Hold(info.Env());
  return Napi::Number::New(info.Env(), DismissShown(info[0].As<Napi::Number>().Uint32Value(),
                                                    info[1].As<Napi::Number>().Int32Value()));
}

Napi::Value FailShownFromJs(const Napi::CallbackInfo& info) {
  // As for `dismiss`, the hold comes first. The failure code may be passed signed or unsigned, as
  // for `fail`.
  QueuedTurn::Hold(info.Env());
  return Napi::Number::New(info.Env(), FailShown(info[0].As<Napi::Number>().Uint32Value(),
                                                 info[1].As<Napi::Number>().Int32Value()));
}

// toastActivated(index): the toast's Activated event, as a click raises it.
Napi::Value ToastActivatedFromJs(const Napi::CallbackInfo& info) {
  // Raises the event on one shown toast, picked by its index, whereas `activate` delivers clicks
  // made up by the test.
  QueuedTurn::Hold(info.Env());
  return Napi::Number::New(info.Env(), ActivateShown(info[0].As<Napi::Number>().Uint32Value()));
}

void SetNotificationSettingFromJs(const Napi::CallbackInfo& info) {
  SetNotificationSetting(info[0].As<Napi::Number>().Int32Value());
}

void SetNotificationModeFromJs(const Napi::CallbackInfo& info) {
  // An explicit null takes the mode away, leaving no value; anything else is read as a number, so
  // undefined does not do the same.
  SetNotificationMode(info[0].IsNull() ? std::nullopt
                                       : std::optional<int32_t>(info[0].As<Napi::Number>().Int32Value()));
}

Napi::Value HistoryClearingsFromJs(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  return ToArray(env, HistoryClearings(), [env](const HistoryClearing& clearing) {
    Napi::Object entry = Napi::Object::New(env);
    entry.Set("withId", clearing.withId);
    entry.Set("applicationId", Utf16(env, clearing.applicationId));
    return entry;
  });
}

Napi::Value LiveRuntimeObjectsFromJs(const Napi::CallbackInfo& info) {
  // Objects and strings are added up: 3 objects and 2 strings give 5. A test that compares the
  // number before and after thus notices either kind left behind.
  return Napi::Number::New(info.Env(), LiveRuntimeObjects() + LiveStrings());
}

Napi::Value StartsFromJs(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  // Here an empty text itself stands for nothing and becomes null, unlike in `TextOrNull`, where
  // the two differ.
  auto textOrNull = [env](const std::u16string& text) -> Napi::Value {
    return text.empty() ? env.Null() : Utf16(env, text);
  };
  return ToArray(env, ServerStarts(), [env, textOrNull](const ServerStart& start) {
    Napi::Object entry = Napi::Object::New(env);
    entry.Set("clsid", textOrNull(start.clsid));
    entry.Set("commandLine", textOrNull(start.commandLine));
    return entry;
  });
}

// startAfresh(keepRegistry, keepCentre)
void StartAfreshFromJs(const Napi::CallbackInfo& info) {
  // Missing arguments count as false, so a call with none keeps neither the registry nor the
  // centre. The environment goes along because the add-on's fresh-start handler runs in the one
  // that asks.
  StartAfresh(info.Env(), info[0].ToBoolean(), info[1].ToBoolean());
}

Napi::Object Init(Napi::Env env, Napi::Object exports) {
  exports.Set("starts", Napi::Function::New(env, StartsFromJs));
  exports.Set("openedUris", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                Napi::Env env = info.Env();
                return ToArray(env, OpenedUris(), [env](const std::u16string& uri) { return Utf16(env, uri); });
              }));
  exports.Set("sounds", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                Napi::Env env = info.Env();
                return ToArray(env, PlayedSounds(), [env](const PlayedSound& sound) {
                  Napi::Object entry = Napi::Object::New(env);
                  // Copied, so the buffer belongs to JavaScript and stays valid whatever becomes
                  // of the native record.
                  entry.Set("bytes", Napi::Buffer<uint8_t>::Copy(env, sound.bytes.data(), sound.bytes.size()));
                  entry.Set("loop", sound.loop);
                  entry.Set("stoppedBy",
                            sound.stoppedBy.empty() ? env.Null() : Napi::String::New(env, sound.stoppedBy));
                  return entry;
                });
              }));
  exports.Set("startAfresh", Napi::Function::New(env, StartAfreshFromJs));
  exports.Set("setPackaged", Napi::Function::New(env, SetPackagedFromJs));
  exports.Set("setExecutablePath", Napi::Function::New(env, SetExecutablePathFromJs));
  exports.Set("setElevated", Napi::Function::New(env, SetElevatedFromJs));
  exports.Set("setSessionId", Napi::Function::New(env, SetSessionIdFromJs));
  exports.Set("setUserNotificationState", Napi::Function::New(env, SetUserNotificationStateFromJs));
  exports.Set("setApartment", Napi::Function::New(env, SetApartmentFromJs));
  exports.Set("createWindow", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                // The handle becomes a number by the same cast as in `windows`, so a test can
                // compare the two directly.
                return Napi::Number::New(info.Env(), static_cast<double>(AddWindow(info[0].ToBoolean().Value())));
              }));
  exports.Set("windows", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                Napi::Env env = info.Env();
                // Read once, so that the foreground window, the list and the allowed processes
                // describe the same moment.
                const WindowState state = Windows();
                Napi::Object result = Napi::Object::New(env);
                // Handle 0 means that no window is in the foreground, and is given as null.
                result.Set("foreground", state.foreground == 0 ? env.Null()
                                                                : Napi::Number::New(env, static_cast<double>(state.foreground)));
                result.Set("all", ToArray(env, state.all, [env](const WindowState::Window& window) {
                             Napi::Object entry = Napi::Object::New(env);
                             entry.Set("handle", Napi::Number::New(env, static_cast<double>(window.handle)));
                             entry.Set("minimized", window.minimized);
                             return entry;
                           }));
                result.Set("allowedProcesses", ToArray(env, state.allowedProcesses, [env](uint32_t id) {
                             return Napi::Number::New(env, id);
                           }));
                return result;
              }));
  exports.Set("setFile", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                // Stays without a value when the second argument is not a buffer. An empty buffer
                // gives an empty file content instead, which is a different thing to pass on.
                std::optional<std::vector<uint8_t>> bytes;
                if (info[1].IsBuffer()) {
                  auto buffer = info[1].As<Napi::Buffer<uint8_t>>();
                  // The bytes are copied, since the buffer's memory belongs to JavaScript and may
                  // be collected or changed after the call.
                  bytes.emplace(buffer.Data(), buffer.Data() + buffer.Length());
                }
                SetFile(info[0].As<Napi::String>().Utf16Value(), std::move(bytes));
              }));
  exports.Set("enterMultithreadedApartment", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                return Napi::Number::New(info.Env(), EnterMultithreadedApartment());
              }));
  exports.Set("setRegistryValue", Napi::Function::New(env, SetRegistryTextFromJs));
  exports.Set("fail", Napi::Function::New(env, FailFromJs));
  exports.Set("callCount", Napi::Function::New(env, CallCountFromJs));
  exports.Set("registry", Napi::Function::New(env, RegistryFromJs));
  // Where the values that the simulated centre reads back are written.
  Napi::Object names = Napi::Object::New(env);
  // The prefix ends in a backslash, so a test appends the id directly: with Demo it gets
  // SOFTWARE\Classes\AppUserModelId\Demo, the key that `AppUserModelIdKey` builds.
  names.Set("appUserModelIdKeyPrefix", Utf16(env, registry_name::kAppUserModelIdKeyPrefix));
  names.Set("displayName", Utf16(env, registry_name::kDisplayName));
  names.Set("iconUri", Utf16(env, registry_name::kIconUri));
  exports.Set("registryNames", names);
  exports.Set("classRegistrations", Napi::Function::New(env, ClassRegistrationsFromJs));
  exports.Set("serverProcessCount", Napi::Function::New(env, ServerProcessCountFromJs));
  exports.Set("activate", Napi::Function::New(env, ActivateFromJs));
  exports.Set("clickInBackground", Napi::Function::New(env, ClickInBackgroundFromJs));
  exports.Set("shownToasts", Napi::Function::New(env, ShownToastsFromJs));
  exports.Set("shownToastCount", Napi::Function::New(env, ShownToastCountFromJs));
  exports.Set("shownToastAt", Napi::Function::New(env, ShownToastAtFromJs));
  exports.Set("historyClearings", Napi::Function::New(env, HistoryClearingsFromJs));
  exports.Set("removals", Napi::Function::New(env, RemovalsFromJs));
  exports.Set("scheduled", Napi::Function::New(env, ScheduledFromJs));
  exports.Set("deliverScheduled", Napi::Function::New(env, DeliverScheduledFromJs));
  exports.Set("updates", Napi::Function::New(env, UpdatesFromJs));
  exports.Set("setNotificationSetting", Napi::Function::New(env, SetNotificationSettingFromJs));
  exports.Set("setNotificationMode", Napi::Function::New(env, SetNotificationModeFromJs));
  exports.Set("dismiss", Napi::Function::New(env, DismissFromJs));
  exports.Set("toastActivated", Napi::Function::New(env, ToastActivatedFromJs));
  exports.Set("failShown", Napi::Function::New(env, FailShownFromJs));
  // The instances of parameterised interfaces that the add-on declares, by
  // signature, for a test that derives each IID again.
  Napi::Object parameterised = Napi::Object::New(env);
  // Windows Runtime derives such an IID from the signature text by a hash, so signature and IID
  // must change together. The signature is the property's name and the IID, as text in braces, its
  // value.
  parameterised.Set(kSignatureIMapStringString, Utf16(env, ClsidText(kIidIMapStringString)));
  parameterised.Set(kSignatureIReferenceDateTime, Utf16(env, ClsidText(kIidIReferenceDateTime)));
  parameterised.Set(kSignatureIToastDismissedHandler, Utf16(env, ClsidText(kIidIToastDismissedHandler)));
  parameterised.Set(kSignatureIToastFailedHandler, Utf16(env, ClsidText(kIidIToastFailedHandler)));
  parameterised.Set(kSignatureIToastActivatedHandler, Utf16(env, ClsidText(kIidIToastActivatedHandler)));
  parameterised.Set(kSignatureIToastNotificationView, Utf16(env, ClsidText(kIidIToastNotificationView)));
  parameterised.Set(kSignatureIScheduledToastNotificationView,
                    Utf16(env, ClsidText(kIidIScheduledToastNotificationView)));
  exports.Set("parameterisedIids", parameterised);
  exports.Set("liveRuntimeObjects", Napi::Function::New(env, LiveRuntimeObjectsFromJs));
  return exports;
}

}  // namespace
}  // namespace bramlith::simulated

// Stands outside the namespaces because the macro below pastes the function's name into an
// identifier of its own, which a qualified name would not allow.
static Napi::Object InitControlModule(Napi::Env env, Napi::Object exports) {
  return bramlith::simulated::Init(env, exports);
}

// Node calls the registered function for each environment that loads the module, so a worker gets
// its own exports, and its own `QueuedTurn` on the first hold.
NODE_API_MODULE(simulated_windows, InitControlModule)
