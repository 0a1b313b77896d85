// Plays Windows in another process: activates a toast through COM's local
// server, as Windows does when the user clicks a toast.
//
//   activate_client.exe {CLSID} ARGUMENTS [ID=VALUE ...]
//
// Prints the HRESULT of the activation (in decimal) and exits 0 when it
// succeeded.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"

namespace {

HRESULT Activate(const wchar_t* clsid_text, const wchar_t* arguments, int input_count, wchar_t** inputs) {
  CLSID clsid;
  HRESULT hr = ::CLSIDFromString(clsid_text, &clsid);
  if (FAILED(hr)) return hr;

  std::vector<std::u16string> texts;  // id, value, id, value, ...
  for (int i = 0; i < input_count; ++i) {
    std::wstring entry = inputs[i];
    const size_t equals = entry.find(L'=');
    texts.emplace_back(entry.begin(), equals == std::wstring::npos ? entry.end() : entry.begin() + equals);
    texts.emplace_back(equals == std::wstring::npos ? entry.end() : entry.begin() + equals + 1, entry.end());
  }
  std::vector<bramlith::NOTIFICATION_USER_INPUT_DATA> input;
  for (size_t i = 0; i < texts.size(); i += 2) input.push_back({texts[i].c_str(), texts[i + 1].c_str()});

  bramlith::ComPtr<bramlith::INotificationActivationCallback> activator;
  hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, bramlith::IidOf<bramlith::INotificationActivationCallback>,
                          activator.PutVoid());
  if (FAILED(hr)) return hr;
  return activator->Activate(u"Wine.Test.Client", reinterpret_cast<const char16_t*>(arguments),
                             input.empty() ? nullptr : input.data(), static_cast<ULONG>(input.size()));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fputs("usage: activate_client.exe {CLSID} ARGUMENTS [ID=VALUE ...]\n", stderr);
    return 2;
  }
  HRESULT hr = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (SUCCEEDED(hr)) {
    hr = Activate(argv[1], argv[2], argc - 3, argv + 3);
    ::CoUninitialize();
  }
  std::printf("%ld\n", static_cast<long>(hr));
  return SUCCEEDED(hr) ? 0 : 1;
}
