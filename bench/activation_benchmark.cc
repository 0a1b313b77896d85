// Measures how fast activations reach JavaScript: the add-on's whole path
// (COM activation on a native thread, dispatch, thread-safe call) beside a
// bare Node-API thread-safe function called from a native thread.
#include <napi.h>

#include <chrono>
#include <thread>
#include <vector>

#include "bench/native_side.h"
#include "platform/clicks/click.h"
#include "platform/com_ptr.h"

namespace {

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Runs the work for 0..count-1 on a native thread (between its Start and its
// Done there) while the JavaScript thread goes on, writing the moment (steady clock, ns) each one was started
// into `started`, which JavaScript reads once every callback has arrived.
template <typename Work>
void RunOnNativeThread(Napi::Float64Array started, uint32_t pauseMicroseconds, Work work) {
  double* moments = started.Data();
  const size_t count = started.ElementLength();
  std::thread([moments, count, pauseMicroseconds, work = std::move(work)]() mutable {
    work.Start();
    for (uint32_t i = 0; i < count; ++i) {
      if (pauseMicroseconds > 0) std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds));
      moments[i] = static_cast<double>(Now());
      work(i);
    }
    work.Done();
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
    work.clicks.emplace_back(tags.Get(i).As<Napi::String>().Utf16Value(), std::vector<std::pair<bramlith::clicks::Click::Text, bramlith::clicks::Click::Text>>{});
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

// nativeHeapBytes(): bytes in use from the C heap; NaN where not measured.
Napi::Value NativeHeapBytes(const Napi::CallbackInfo& info) {
  return Napi::Number::New(info.Env(), bramlith::bench::NativeHeapBytes());
}

Napi::Object Init(Napi::Env env, Napi::Object exports) {
  exports.Set("activate", Napi::Function::New(env, Activate));
  exports.Set("callOnceEach", Napi::Function::New(env, CallOnceEach));
  exports.Set("nativeHeapBytes", Napi::Function::New(env, NativeHeapBytes));
  exports.Set("callBare", Napi::Function::New(env, CallBare));
  return exports;
}

}  // namespace

NODE_API_MODULE(activation_benchmark, Init)
