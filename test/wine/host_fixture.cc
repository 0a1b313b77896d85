// Test-only Node-API module for the Windows tests: what Windows does when the
// user clicks a toast (a COM call from another thread), and what the test
// runtime component recorded, under the names of the simulated centre.
#include <napi.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/clicks/click_list.h"
#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"
#include "registration/activator_clsid.h"

namespace {

HRESULT ActivateThroughCom(const bramlith::clicks::Click& click) {
  HRESULT hr = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (FAILED(hr)) return hr;
  {
    bramlith::ComPtr<IClassFactory> factory;
    hr = ::CoGetClassObject(bramlith::ActivatorClsid, CLSCTX_LOCAL_SERVER, nullptr,
                            bramlith::IidOf<IClassFactory>, factory.PutVoid());
    if (SUCCEEDED(hr)) hr = bramlith::clicks::ClickThrough(factory.Get(), click, u"Wine.Test.Sender");
  }
  ::CoUninitialize();
  return hr;
}

// clickAll([args, ...]): each activation on a thread of its own, one after
// the other; an entry of null passes a null arguments pointer. Returns their
// HRESULTs. (Released all at once, the threads' first COM calls were seen to
// hang Wine's COM now and then, so they take turns here; the simulated
// Windows runs them at once.)
Napi::Value ClickAll(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  const std::vector<bramlith::clicks::Click> clicks =
      bramlith::clicks::ReadClickList(info[0].As<Napi::Array>());
  Napi::Array results = Napi::Array::New(env, clicks.size());
  for (uint32_t i = 0; i < clicks.size(); ++i) {
    HRESULT hr = S_OK;
    std::thread([&] {
      hr = ActivateThroughCom(clicks[i]);
    }).join();
    results.Set(i, Napi::Number::New(env, hr));
  }
  return results;
}

// clickInBackground([args, ...], threads): each of `threads` native threads
// delivers every click in order while JavaScript goes on, taking turns with
// the others as clickAll's do; the threads are never joined, so that an
// environment can end under them. Returns at once.
void ClickInBackground(const Napi::CallbackInfo& info) {
  static std::mutex* turns = new std::mutex();  // outlives the threads, like the process
  auto clicks = std::make_shared<std::vector<bramlith::clicks::Click>>(
      bramlith::clicks::ReadClickList(info[0].As<Napi::Array>()));
  const uint32_t threads = info[1].As<Napi::Number>().Uint32Value();
  for (uint32_t t = 0; t < threads; ++t) {
    std::thread([clicks] {
      for (const bramlith::clicks::Click& click : *clicks) {
        std::lock_guard<std::mutex> turn(*turns);
        ActivateThroughCom(click);
      }
    }).detach();
  }
}

// An export of the test runtime component, once Windows has loaded it for
// the add-on; null before.
template <typename Function>
Function ComponentExport(const char* name) {
  HMODULE component = ::GetModuleHandleW(L"bramlith_test_runtime.dll");
  return component != nullptr
             ? reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(component, name)))
             : nullptr;
}

// What the test runtime component recorded (shownToasts, historyClearings,
// removals, updates, liveRuntimeObjects), as on the simulated Windows.
Napi::Value RuntimeRecord(const Napi::CallbackInfo& info, const char* field) {
  Napi::Env env = info.Env();
  auto records = ComponentExport<const char16_t* (*)()>("BramlithTestRuntimeRecords");
  std::u16string json = records != nullptr ? std::u16string(records())
                                           : u"{\"shownToasts\":[],\"historyClearings\":[],\"removals\":[],"
                                             u"\"updates\":[],\"scheduled\":[],\"liveRuntimeObjects\":0}";
  Napi::Object parser = env.Global().Get("JSON").As<Napi::Object>();
  Napi::Value parsed =
      parser.Get("parse").As<Napi::Function>().Call(parser, {Napi::String::New(env, json)});
  return parsed.As<Napi::Object>().Get(field);
}

// A GetProcAddress that answers, then sets xmm0-xmm3 to NaN, as the x64
// calling convention lets any function do with them.
FARPROC(WINAPI* realGetProcAddress)(HMODULE, LPCSTR) = nullptr;

FARPROC WINAPI ClobberingGetProcAddress(HMODULE module, LPCSTR name) {
  FARPROC found = realGetProcAddress(module, name);
  const double nan = __builtin_nan("");
  asm volatile("movsd %0, %%xmm0\n\tmovsd %0, %%xmm1\n\tmovsd %0, %%xmm2\n\tmovsd %0, %%xmm3"
               :
               : "m"(nan)
               : "xmm0", "xmm1", "xmm2", "xmm3");
  return found;
}

// clobberFloatRegistersOnBinding(path): the loaded module at `path` calls
// the GetProcAddress above instead of kernel32's from now on (its import
// table's entry is replaced). Returns whether the module imports it.
Napi::Value ClobberFloatRegistersOnBinding(const Napi::CallbackInfo& info) {
  const std::u16string path = info[0].As<Napi::String>().Utf16Value();
  auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleW(reinterpret_cast<const wchar_t*>(path.c_str())));
  bool found = false;
  if (base != nullptr) {
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name != 0 && !found;
         ++dll) {
      if (::lstrcmpiA(reinterpret_cast<const char*>(base + dll->Name), "kernel32.dll") != 0) continue;
      auto* name = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
      auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
      for (; name->u1.AddressOfData != 0; ++name, ++slot) {
        if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
        const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
        if (::lstrcmpA(reinterpret_cast<const char*>(byName->Name), "GetProcAddress") != 0) continue;
        DWORD protection = 0;
        ::VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &protection);
        realGetProcAddress = reinterpret_cast<decltype(realGetProcAddress)>(slot->u1.Function);
        slot->u1.Function = reinterpret_cast<ULONG_PTR>(&ClobberingGetProcAddress);
        ::VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
        found = true;
        break;
      }
    }
  }
  return Napi::Boolean::New(info.Env(), found);
}

// The delay-import descriptor of node.exe in a loaded image whose header
// lists none (GNU dlltool's library puts it in a data section): found by its
// shape, RVA-based attributes and the RVA of the name "node.exe".
const IMAGE_DELAYLOAD_DESCRIPTOR* FindNodeDescriptor(const BYTE* base, DWORD size) {
  static const char kName[] = "node.exe";
  const BYTE* end = base + size;
  // The name may stand more than once (in a message too): each is tried.
  for (const BYTE* name = std::search(base, end, kName, kName + sizeof kName); name != end;  // with its terminator
       name = std::search(name + 1, end, kName, kName + sizeof kName)) {
    const DWORD nameRva = static_cast<DWORD>(name - base);
    for (const BYTE* at = base; at + sizeof(IMAGE_DELAYLOAD_DESCRIPTOR) <= end; at += sizeof(DWORD)) {
      const auto* dll = reinterpret_cast<const IMAGE_DELAYLOAD_DESCRIPTOR*>(at);
      if (dll->Attributes.AllAttributes == 1 && dll->DllNameRVA == nameRva && dll->ImportAddressTableRVA != 0 &&
          dll->ImportAddressTableRVA < size) {
        return dll;
      }
    }
  }
  return nullptr;
}

// delayImportsBound(path): whether every entry of the loaded module's
// delay-import tables is bound (points outside the module, not at a thunk
// of its own), the tables listed in its header (lld's) or found by their
// shape (GNU ld's, which lists none); null when it has none at all.
Napi::Value DelayImportsBound(const Napi::CallbackInfo& info) {
  const std::u16string path = info[0].As<Napi::String>().Utf16Value();
  auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleW(reinterpret_cast<const wchar_t*>(path.c_str())));
  if (base == nullptr) return info.Env().Null();
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& table = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT];
  const DWORD size = nt->OptionalHeader.SizeOfImage;
  const auto* first = table.VirtualAddress != 0
                          ? reinterpret_cast<const IMAGE_DELAYLOAD_DESCRIPTOR*>(base + table.VirtualAddress)
                          : FindNodeDescriptor(base, size);
  if (first == nullptr) return info.Env().Null();
  const BYTE* end = base + size;
  bool bound = true;
  size_t entries = 0;
  for (auto* dll = first; dll->DllNameRVA != 0 && (table.VirtualAddress != 0 || dll == first); ++dll) {
    for (auto* entry = reinterpret_cast<const ULONG_PTR*>(base + dll->ImportAddressTableRVA); *entry != 0; ++entry) {
      const auto* target = reinterpret_cast<const BYTE*>(*entry);
      if (target >= base && target < end) bound = false;
      ++entries;
    }
  }
  return Napi::Boolean::New(info.Env(), bound && entries > 0);
}

// enterSingleThreadedApartment() and pumpMessages(): the JavaScript thread
// as a desktop runtime's main thread is, in a single-threaded apartment whose
// window messages (COM's calls into it among them) the runtime's loop
// dispatches now and then. Return the HRESULT, and the messages dispatched.
Napi::Value EnterSingleThreadedApartment(const Napi::CallbackInfo& info) {
  return Napi::Number::New(info.Env(), ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

Napi::Value PumpMessages(const Napi::CallbackInfo& info) {
  MSG message;
  uint32_t dispatched = 0;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
    ++dispatched;
  }
  return Napi::Number::New(info.Env(), dispatched);
}

// The windows createWindow made, in order (a thread has windows of Wine's own too).
std::vector<HWND>& TestWindowList() {
  static std::vector<HWND> windows;
  return windows;
}

// createWindow({ minimized }): a window of the test's own, shown (minimized
// when asked), as a desktop runtime makes one; its handle, a number.
Napi::Value CreateTestWindow(const Napi::CallbackInfo& info) {
  const bool minimized = info[0].IsObject() && info[0].As<Napi::Object>().Get("minimized").ToBoolean().Value();
  // A top-level window of a class of its own, as an application's is.
  static const ATOM windowClass = [] {
    WNDCLASSW description{};
    description.lpfnWndProc = ::DefWindowProcW;
    description.hInstance = ::GetModuleHandleW(nullptr);
    description.lpszClassName = L"BramlithTestWindow";
    return ::RegisterClassW(&description);
  }();
  HWND window = ::CreateWindowExW(0, MAKEINTATOM(windowClass), L"bramlith test window", WS_OVERLAPPEDWINDOW, 0, 0,
                                  200, 100, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) {
    Napi::Error::New(info.Env(), "CreateWindowExW failed: " + std::to_string(::GetLastError())).ThrowAsJavaScriptException();
    return info.Env().Undefined();
  }
  ::ShowWindow(window, minimized ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
  TestWindowList().push_back(window);
  return Napi::Number::New(info.Env(), static_cast<double>(reinterpret_cast<uintptr_t>(window)));
}

// windows(): the test's windows as the simulated centre gives them, and the
// foreground window (null when there is none).
Napi::Value TestWindows(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  Napi::Array all = Napi::Array::New(env);
  const HWND foreground = ::GetForegroundWindow();
  for (HWND window : TestWindowList()) {
    Napi::Object entry = Napi::Object::New(env);
    entry.Set("handle", static_cast<double>(reinterpret_cast<uintptr_t>(window)));
    entry.Set("minimized", ::IsIconic(window) != 0);
    all.Set(all.Length(), entry);
  }
  Napi::Object result = Napi::Object::New(env);
  result.Set("all", all);
  result.Set("foreground", foreground == nullptr ? env.Null()
                                                 : Napi::Number::New(env, static_cast<double>(reinterpret_cast<uintptr_t>(foreground))));
  return result;
}

// setRegistryValue(key, name, text): a per-user REG_SZ value written as
// another program would, or with null text deleted; the Win32 code.
Napi::Value SetRegistryValue(const Napi::CallbackInfo& info) {
  const std::u16string key = info[0].As<Napi::String>().Utf16Value();
  const std::u16string name = info[1].As<Napi::String>().Utf16Value();
  auto wide = [](const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); };
  LSTATUS status = ERROR_SUCCESS;
  if (info[2].IsString()) {
    const std::u16string text = info[2].As<Napi::String>().Utf16Value();
    status = ::RegSetKeyValueW(HKEY_CURRENT_USER, wide(key), wide(name), REG_SZ, text.c_str(),
                               static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
  } else {
    status = ::RegDeleteKeyValueW(HKEY_CURRENT_USER, wide(key), wide(name));
  }
  return Napi::Number::New(info.Env(), status);
}

// registryText(key, name): a per-user REG_SZ value's text, or null.
Napi::Value RegistryText(const Napi::CallbackInfo& info) {
  const std::u16string key = info[0].As<Napi::String>().Utf16Value();
  const std::u16string name = info[1].As<Napi::String>().Utf16Value();
  wchar_t text[1024];
  DWORD size = sizeof text;
  LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(key.c_str()),
                                  reinterpret_cast<const wchar_t*>(name.c_str()), RRF_RT_REG_SZ, nullptr, text, &size);
  if (status != ERROR_SUCCESS) return info.Env().Null();
  return Napi::String::New(info.Env(), reinterpret_cast<const char16_t*>(text));
}

// A toast event that the component's export `name` raises, given the shown
// toast's index and the event's value; its handler's HRESULT.
Napi::Function EventRaiser(Napi::Env env, const char* name) {
  return Napi::Function::New(env, [name](const Napi::CallbackInfo& info) {
    auto raise = ComponentExport<HRESULT (*)(uint32_t, int32_t)>(name);
    return Napi::Number::New(info.Env(), raise == nullptr ? E_FAIL
                                                          : raise(info[0].As<Napi::Number>().Uint32Value(),
                                                                  info[1].As<Napi::Number>().Int32Value()));
  });
}

Napi::Object Init(Napi::Env env, Napi::Object exports) {
  exports.Set("shownToasts", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                return RuntimeRecord(info, "shownToasts");
              }));
  exports.Set("historyClearings", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                return RuntimeRecord(info, "historyClearings");
              }));
  exports.Set("liveRuntimeObjects", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                return RuntimeRecord(info, "liveRuntimeObjects");
              }));
  exports.Set("removals", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                return RuntimeRecord(info, "removals");
              }));
  exports.Set("updates", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                return RuntimeRecord(info, "updates");
              }));
  exports.Set("scheduled", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                return RuntimeRecord(info, "scheduled");
              }));
  exports.Set("deliverScheduled", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                auto deliver = ComponentExport<HRESULT (*)(uint32_t)>("BramlithTestDeliverScheduled");
                return Napi::Number::New(info.Env(), deliver == nullptr ? E_FAIL
                                                     : deliver(info[0].As<Napi::Number>().Uint32Value()));
              }));
  // On a thread of the component, as Windows raises toast events.
  exports.Set("dismiss", EventRaiser(env, "BramlithTestDismiss"));
  exports.Set("failShown", EventRaiser(env, "BramlithTestFail"));
  // On the calling thread: the JavaScript thread's own apartment.
  exports.Set("dismissHere", EventRaiser(env, "BramlithTestDismissHere"));
  exports.Set("toastActivated", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                auto raise = ComponentExport<HRESULT (*)(uint32_t)>("BramlithTestActivated");
                return Napi::Number::New(info.Env(), raise == nullptr ? E_FAIL
                                                     : raise(info[0].As<Napi::Number>().Uint32Value()));
              }));
  // Takes effect once the component is loaded: after a first toast call.
  exports.Set("setNotificationSetting", Napi::Function::New(env, [](const Napi::CallbackInfo& info) {
                if (auto set = ComponentExport<void (*)(int32_t)>("BramlithTestSetNotificationSetting")) {
                  set(info[0].As<Napi::Number>().Int32Value());
                }
              }));
  exports.Set("clickAll", Napi::Function::New(env, ClickAll));
  exports.Set("setRegistryValue", Napi::Function::New(env, SetRegistryValue));
  exports.Set("registryText", Napi::Function::New(env, RegistryText));
  exports.Set("enterSingleThreadedApartment", Napi::Function::New(env, EnterSingleThreadedApartment));
  exports.Set("pumpMessages", Napi::Function::New(env, PumpMessages));
  exports.Set("createWindow", Napi::Function::New(env, CreateTestWindow));
  exports.Set("windows", Napi::Function::New(env, TestWindows));
  exports.Set("delayImportsBound", Napi::Function::New(env, DelayImportsBound));
  exports.Set("clobberFloatRegistersOnBinding", Napi::Function::New(env, ClobberFloatRegistersOnBinding));
  exports.Set("clickInBackground", Napi::Function::New(env, ClickInBackground));
  return exports;
}


}  // namespace

NODE_API_MODULE(wine_host_fixture, Init)
