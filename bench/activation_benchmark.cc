// Measures how fast activations reach JavaScript: the add-on's whole path
// (COM activation on a native thread, dispatch, thread-safe call) beside a
// bare Node-API thread-safe function called from a native thread.
#include <napi.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <objbase.h>
#else
#include <malloc.h>
#endif

#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"
#include "registration/activator_clsid.h"
#ifndef _WIN32
#include "platform/simulated/simulated_windows.h"
#endif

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
  std::vector<std::u16string> arguments;
  bramlith::ComPtr<IClassFactory> factory;
  void Start() {
#ifdef _WIN32
    // In the multithreaded apartment, as COM's own threads are.
    ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ::CoGetClassObject(bramlith::ActivatorClsid, CLSCTX_LOCAL_SERVER, nullptr, bramlith::IidOf<IClassFactory>,
                       factory.PutVoid());
#endif
  }
  void operator()(uint32_t i) {
    bramlith::ComPtr<bramlith::INotificationActivationCallback> activator;
    factory->CreateInstance(nullptr, bramlith::IidOf<bramlith::INotificationActivationCallback>, activator.PutVoid());
    activator->Activate(u"Benchmark", arguments[i].c_str(), nullptr, 0);
  }
  void Done() {
    factory.Reset();
#ifdef _WIN32
    ::CoUninitialize();
#endif
  }
};

void Activate(const Napi::CallbackInfo& info) {
  Napi::Array tags = info[0].As<Napi::Array>();
  Activations work;
  for (uint32_t i = 0; i < tags.Length(); ++i) work.arguments.push_back(tags.Get(i).As<Napi::String>().Utf16Value());
#ifndef _WIN32
  bramlith::simulated::GetClassObject(bramlith::ActivatorClsid, bramlith::IidOf<IClassFactory>,
                                      work.factory.PutVoid());
#endif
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

// nativeHeapBytes(): bytes in use from the C heap (glibc), where the
// add-on's native state lives; V8's heap is apart. Linux only: NaN elsewhere.
Napi::Value NativeHeapBytes(const Napi::CallbackInfo& info) {
#ifdef _WIN32
  return Napi::Number::New(info.Env(), std::nan(""));
#else
  return Napi::Number::New(info.Env(), static_cast<double>(::mallinfo2().uordblks));
#endif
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
