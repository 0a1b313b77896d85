// Plays Windows in another process: activates a toast through COM's local
// server, as Windows does when the user clicks a toast.
//
//   activate_client.exe {CLSID} ARGUMENTS [ID=VALUE ...]
//
// Prints the HRESULT of the activation (in decimal) and exits 0 when it
// succeeded.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "platform/clicks/click.h"
#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"

namespace {

HRESULT Activate(const wchar_t* clsid_text, const wchar_t* arguments, int input_count, wchar_t** inputs) {
  CLSID clsid;
  HRESULT hr = ::CLSIDFromString(clsid_text, &clsid);
  if (FAILED(hr)) return hr;

  auto text = [](const wchar_t* begin, const wchar_t* end) { return std::u16string(begin, end); };
  std::vector<std::pair<bramlith::clicks::Click::Text, bramlith::clicks::Click::Text>> input;
  for (int i = 0; i < input_count; ++i) {
    std::wstring entry = inputs[i];
    const size_t equals = std::min(entry.find(L'='), entry.size());
    const wchar_t* start = entry.c_str();
    input.emplace_back(text(start, start + equals),
                       text(start + std::min(equals + 1, entry.size()), start + entry.size()));
  }
  const bramlith::clicks::Click click(text(arguments, arguments + std::wcslen(arguments)), std::move(input));

  bramlith::ComPtr<IClassFactory> factory;
  hr = ::CoGetClassObject(clsid, CLSCTX_LOCAL_SERVER, nullptr, bramlith::IidOf<IClassFactory>,
                          factory.PutVoid());
  if (FAILED(hr)) return hr;
  return bramlith::clicks::ClickThrough(factory.Get(), click, u"Wine.Test.Client");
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
