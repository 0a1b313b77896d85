#pragma once
// The Windows services the add-on calls, one function each. Everything above
// platform/ reaches Windows only through these; platform/win32 calls the real
// system and platform/simulated answers from an in-memory Windows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk.h"

namespace bramlith::platform {

// GetPackageFamilyName for the current process: ERROR_SUCCESS exactly when
// the process has package identity.
int32_t GetPackageFamilyName(uint32_t* length, char16_t* familyName);

// RegSetKeyValueW under HKEY_CURRENT_USER; missing keys are created. A null
// value name is the key's default value. Returns a Win32 code.
int32_t SetUserRegistryValue(const char16_t* subKey, const char16_t* valueName, DWORD type,
                             const void* data, DWORD size);

// RegGetValueW under HKEY_CURRENT_USER for a string value (a null name is the
// key's default value): its text, or a Win32 code, ERROR_FILE_NOT_FOUND when
// the key or the value is missing.
int32_t ReadUserRegistryText(const char16_t* subKey, const char16_t* valueName, std::u16string* text);

// RegDeleteKeyValueW under HKEY_CURRENT_USER (a null name is the default
// value): a Win32 code, ERROR_FILE_NOT_FOUND when there was none.
int32_t DeleteUserRegistryValue(const char16_t* subKey, const char16_t* valueName);
// Deletes a key under HKEY_CURRENT_USER that holds no value and no subkey
// (RegQueryInfoKeyW, then RegDeleteKeyW); `*deleted` says whether it did.
// ERROR_FILE_NOT_FOUND when there is no such key.
int32_t DeleteEmptyUserRegistryKey(const char16_t* subKey, bool* deleted);
// The names of a key's subkeys under HKEY_CURRENT_USER (RegEnumKeyExW):
// a Win32 code, ERROR_FILE_NOT_FOUND when there is no such key.
int32_t ListUserRegistrySubkeys(const char16_t* subKey, std::vector<std::u16string>* names);

// GetModuleFileNameW(nullptr, ...): the host executable's path. Returns the
// number of units written (capacity when truncated), 0 on failure.
uint32_t GetExecutablePath(char16_t* buffer, uint32_t capacity);
uint32_t GetLastError();

// StringFromCLSID, with the buffer copied and freed (CoTaskMemFree).
HRESULT StringFromCLSID(REFCLSID clsid, std::u16string* text);

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD flags,
                              DWORD* cookie);
HRESULT CoResumeClassObjects();
HRESULT CoRevokeClassObject(DWORD cookie);
ULONG CoAddRefServerProcess();
ULONG CoReleaseServerProcess();
// The free-threaded marshaller, aggregated by `outer`: `*marshaler` is its
// inner unknown, which answers IMarshal.
HRESULT CoCreateFreeThreadedMarshaler(IUnknown* outer, IUnknown** marshaler);

// CoGetApartmentType for the calling thread: an APTTYPE, or
// CO_E_NOTINITIALIZED for a thread in no apartment.
HRESULT CoGetApartmentType(int32_t* apartmentType);

void RoOriginateError(HRESULT error);

HRESULT WindowsCreateStringReference(const char16_t* text, UINT32 length, HSTRING_HEADER* header,
                                     HSTRING* string);
// The text of a string that the Windows Runtime handed over
// (WindowsGetStringRawBuffer), and its release (WindowsDeleteString).
std::u16string_view WindowsStringText(HSTRING string);
void WindowsDeleteString(HSTRING string);
HRESULT RoActivateInstance(HSTRING className, IInspectable** instance);
HRESULT RoGetActivationFactory(HSTRING className, REFIID iid, void** factory);

// What the process's token says of it (OpenProcessToken, GetTokenInformation):
// whether it runs elevated, and whether as the SYSTEM account. A Win32 code.
struct ProcessToken {
  bool elevated = false;
  bool localSystem = false;
};
int32_t ReadProcessToken(ProcessToken* token);

// ProcessIdToSessionId for this process: a Win32 code.
int32_t GetSessionId(DWORD* sessionId);

// SHQueryUserNotificationState: a QUERY_USER_NOTIFICATION_STATE (1 to 7),
// 5 (QUNS_ACCEPTS_NOTIFICATIONS) when Windows pops banners up now.
constexpr int32_t kAcceptsNotifications = 5;
HRESULT QueryUserNotificationState(int32_t* state);

// Up to `size` bytes from the start of a local file (`path` a Windows path),
// read without writing or locking it: S_OK, or the folded Win32 error
// (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ...).
HRESULT ReadFileStart(const std::u16string& path, size_t size, std::vector<uint8_t>* bytes);

// The application's window brought to the foreground: restored first when
// minimized (ShowWindowAsync), then SetForegroundWindow; `*foreground` says
// whether it is the foreground window now (GetForegroundWindow), which
// Windows allows only to a process with the right (the one whose toast was
// just clicked). E_HANDLE for a handle that names no window.
HRESULT BringWindowToFront(uint64_t window, bool* foreground);
// AllowSetForegroundWindow(processId): whether Windows let this process
// hand its foreground right to that one.
HRESULT AllowForeground(uint32_t processId, bool* allowed);
// Around the application's callbacks for a click, which Windows gives the
// activated process the foreground right for (only the simulated Windows
// needs to be told).
void ClickCallbacksRunning(bool running);

// PlaySoundW of a WAV file's image in memory, played asynchronously in the
// session of the system's notification sounds, looping when `loop`, in the
// place of any sound the process plays: whether it began. Windows reads the
// image while the sound plays: it must stay as it is until this or
// StopSound is called again.
bool PlaySoundFromMemory(const uint8_t* wav, bool loop);
// PlaySoundW(nullptr): the process's sound stops.
void StopSound();

// ShellExecuteW's "open" of a URI that Windows hands to its handler (a page
// of Settings): S_OK, or the folded error it gave.
HRESULT OpenUri(const char16_t* uri);

// RaiseException(code, EXCEPTION_NONCONTINUABLE, 0, nullptr).
[[noreturn]] void RaiseNoncontinuableException(HRESULT code);

}  // namespace bramlith::platform
