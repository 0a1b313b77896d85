// Measures how fast activations reach JavaScript: the add-on's whole path
// (COM activation on a native thread, dispatch, thread-safe call) beside a
// bare Node-API thread-safe function called from a native thread.
#include <napi.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "bench/native_side.h"
#include "platform/clicks/click.h"
#include "platform/com_ptr.h"
#include "text/conversion.h"

namespace {

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Runs the work for 0..count-1 on a native thread (between its Start and its
// Done there) while the JavaScript thread goes on, writing the moment (steady
// clock, ns) each one was started into `started`, which JavaScript reads once
// every callback has arrived. The array is kept until the thread has stopped,
// whatever JavaScript does meanwhile (a round that fails lets it go): a
// reference, deleted on the JavaScript thread once the thread releases its
// thread-safe function, which holds the event loop until then.
template <typename Work>
void RunOnNativeThread(Napi::Float64Array started, uint32_t pauseMicroseconds, Work work) {
  double* moments = started.Data();
  const size_t count = started.ElementLength();
  using Kept = Napi::Reference<Napi::Float64Array>;
  auto* kept = new Kept(Napi::Persistent(started));
  Napi::ThreadSafeFunction keeping = Napi::ThreadSafeFunction::New(
      started.Env(), Napi::Function(), "BenchmarkThread", 0, 1, kept, [](Napi::Env, Kept* array) { delete array; });
  std::thread([moments, count, pauseMicroseconds, keeping, work = std::move(work)]() mutable {
    work.Start();
    for (uint32_t i = 0; i < count; ++i) {
      if (pauseMicroseconds > 0) std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds));
      moments[i] = static_cast<double>(Now());
      work(i);
    }
    work.Done();
    keeping.Release();
  }).detach();
}

// activate(tags, pauseMicroseconds, started): one COM activation per tag,
// as Windows makes it: the class object obtained once, an activator created
// for each click.
struct Activations {
  std::vector<bramlith::clicks::Click> clicks;
  bramlith::ComPtr<IClassFactory> factory;
  void Start() { bramlith::bench::EnterClickingThread(&factory); }
  void operator()(uint32_t i) { bramlith::clicks::ClickThrough(factory.Get(), clicks[i], u"Benchmark"); }
  void Done() {
    factory.Reset();
    bramlith::bench::LeaveClickingThread();
  }
};

void Activate(const Napi::CallbackInfo& info) {
  Napi::Array tags = info[0].As<Napi::Array>();
  Activations work;
  for (uint32_t i = 0; i < tags.Length(); ++i) {
    work.clicks.emplace_back(tags.Get(i).As<Napi::String>().Utf16Value(),
                             std::vector<std::pair<bramlith::clicks::Click::Text, bramlith::clicks::Click::Text>>{});
  }
  RunOnNativeThread(info[2].As<Napi::Float64Array>(), info[1].As<Napi::Number>().Uint32Value(),
                    std::move(work));
}

// callBare(callback, pauseMicroseconds, started): callback(i) through one
// bare thread-safe function, called from a native thread.
struct BareCalls {
  Napi::ThreadSafeFunction function;
  void operator()(uint32_t i) {
    function.NonBlockingCall([i](Napi::Env env, Napi::Function callback) {
      callback.Call({Napi::Number::New(env, i)});
    });
  }
  void Start() {}
  void Done() { function.Release(); }
};

void CallBare(const Napi::CallbackInfo& info) {
  BareCalls work{Napi::ThreadSafeFunction::New(info.Env(), info[0].As<Napi::Function>(), "Bare", 0, 1)};
  RunOnNativeThread(info[2].As<Napi::Float64Array>(), info[1].As<Napi::Number>().Uint32Value(),
                    std::move(work));
}

// callOnceEach(callbacks, pauseMicroseconds, started): callbacks[i]() through
// a thread-safe function of its own, made here, called once from a native
// thread and released: the floor of a design with one function per toast.
struct OneCallEach {
  std::vector<Napi::ThreadSafeFunction> functions;
  void operator()(uint32_t i) {
    functions[i].NonBlockingCall();
    functions[i].Release();
  }
  void Start() {}
  void Done() {}
};

void CallOnceEach(const Napi::CallbackInfo& info) {
  Napi::Array callbacks = info[0].As<Napi::Array>();
  OneCallEach work;
  for (uint32_t i = 0; i < callbacks.Length(); ++i) {
    work.functions.push_back(
        Napi::ThreadSafeFunction::New(info.Env(), callbacks.Get(i).As<Napi::Function>(), "OneCall", 0, 1));
  }
  RunOnNativeThread(info[2].As<Napi::Float64Array>(), info[1].As<Napi::Number>().Uint32Value(),
                    std::move(work));
}

// The honest floors of what the add-on promises, in raw Node-API: each
// click looked up by its text in a hash map under a lock, then queued on
// one thread-safe function per environment, and its callback called with
// `undefined` as this, a fresh input object and its own async context.
//
// floorTags(callbacks, pauseMicroseconds, started): callbacks[i] kept by a
// reference and an async context of its own under the text "tag-i", found,
// taken out, called once with (input, text) and let go. floorLaunch(callback, count,
// pauseMicroseconds, started): a lookup that finds nothing, then the one
// callback, by its one reference and context, called with the click's text.
struct Kept {
  napi_ref function = nullptr;
  napi_async_context context = nullptr;
};

struct Floor {
  std::mutex lock;
  std::unordered_map<std::string, Kept> tags;
  Kept launch;
  bool launchFloor = false;
  napi_threadsafe_function dispatcher = nullptr;
};

struct FloorClick {
  Floor* floor;
  std::string text;
  Kept kept;
};

void CallKept(napi_env env, const Kept& kept, size_t argc, napi_value* argv) {
  napi_value function = nullptr;
  napi_value receiver = nullptr;
  napi_get_reference_value(env, kept.function, &function);
  napi_get_undefined(env, &receiver);
  napi_callback_scope scope = nullptr;
  napi_open_callback_scope(env, nullptr, kept.context, &scope);
  napi_call_function(env, receiver, function, argc, argv, nullptr);
  napi_close_callback_scope(env, scope);
}

void RunFloorClick(napi_env env, napi_value, void*, void* data) {
  std::unique_ptr<FloorClick> click(static_cast<FloorClick*>(data));
  if (env == nullptr) return;
  napi_value input = nullptr;
  napi_value text = nullptr;
  napi_create_object(env, &input);
  napi_create_string_utf8(env, click->text.data(), click->text.size(), &text);
  if (click->floor->launchFloor) {
    napi_value arguments[2] = {text, input};
    CallKept(env, click->floor->launch, 2, arguments);
    return;
  }
  // As the add-on calls a tag's callback: (userInput, launchArguments).
  napi_value arguments[2] = {input, text};
  CallKept(env, click->kept, 2, arguments);
  napi_async_destroy(env, click->kept.context);
  napi_delete_reference(env, click->kept.function);
}

// Each click arrives as UTF-16, as Windows hands it over, and is converted
// as the add-on converts it, so that a burst measures the JavaScript thread.
struct FloorClicks {
  Floor* floor;
  std::vector<std::u16string> texts;
  void operator()(uint32_t i) {
    auto click = std::make_unique<FloorClick>(FloorClick{floor, bramlith::WideToUtf8(texts[i]), {}});
    {
      std::lock_guard<std::mutex> guard(floor->lock);
      auto found = floor->tags.find(click->text);
      if (found != floor->tags.end()) {
        click->kept = found->second;
        floor->tags.erase(found);
      }
    }
    if (napi_call_threadsafe_function(floor->dispatcher, click.get(), napi_tsfn_nonblocking) == napi_ok) {
      click.release();
    }
  }
  void Start() {}
  void Done() { napi_release_threadsafe_function(floor->dispatcher, napi_tsfn_release); }
};

Kept Keep(napi_env env, napi_value function) {
  Kept kept;
  napi_value name = nullptr;
  napi_create_string_latin1(env, "Floor", NAPI_AUTO_LENGTH, &name);
  napi_create_reference(env, function, 1, &kept.function);
  napi_async_init(env, nullptr, name, &kept.context);
  return kept;
}

// A floor for one run; never freed, like the add-on's table.
Floor* NewFloor(napi_env env) {
  auto* floor = new Floor();
  napi_value name = nullptr;
  napi_create_string_latin1(env, "Floor", NAPI_AUTO_LENGTH, &name);
  napi_create_threadsafe_function(env, nullptr, nullptr, name, 0, 1, nullptr, nullptr, nullptr, RunFloorClick,
                                  &floor->dispatcher);
  return floor;
}

void FloorTags(const Napi::CallbackInfo& info) {
  Napi::Array callbacks = info[0].As<Napi::Array>();
  FloorClicks work{NewFloor(info.Env()), {}};
  for (uint32_t i = 0; i < callbacks.Length(); ++i) {
    const std::string text = "tag-" + std::to_string(i);
    work.texts.push_back(bramlith::Utf8ToWide(text));
    work.floor->tags.emplace(text, Keep(info.Env(), callbacks.Get(i)));
  }
  RunOnNativeThread(info[2].As<Napi::Float64Array>(), info[1].As<Napi::Number>().Uint32Value(),
                    std::move(work));
}

void FloorLaunch(const Napi::CallbackInfo& info) {
  FloorClicks work{NewFloor(info.Env()), {}};
  work.floor->launchFloor = true;
  work.floor->launch = Keep(info.Env(), info[0]);
  const uint32_t count = info[1].As<Napi::Number>().Uint32Value();
  for (uint32_t i = 0; i < count; ++i) work.texts.push_back(bramlith::Utf8ToWide("launch-" + std::to_string(i)));
  RunOnNativeThread(info[3].As<Napi::Float64Array>(), info[2].As<Napi::Number>().Uint32Value(),
                    std::move(work));
}

// nativeHeapBytes(): bytes in use from the C heap; NaN where not measured.
Napi::Value NativeHeapBytes(const Napi::CallbackInfo& info) {
  return Napi::Number::New(info.Env(), bramlith::bench::NativeHeapBytes());
}

Napi::Object Init(Napi::Env env, Napi::Object exports) {
  exports.Set("activate", Napi::Function::New(env, Activate));
  exports.Set("callOnceEach", Napi::Function::New(env, CallOnceEach));
  exports.Set("nativeHeapBytes", Napi::Function::New(env, NativeHeapBytes));
  exports.Set("callBare", Napi::Function::New(env, CallBare));
  exports.Set("floorTags", Napi::Function::New(env, FloorTags));
  exports.Set("floorLaunch", Napi::Function::New(env, FloorLaunch));
  return exports;
}

}  // namespace

NODE_API_MODULE(activation_benchmark, Init)
