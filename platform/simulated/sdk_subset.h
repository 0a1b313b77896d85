/*
 * Supplies the integer types, result codes, COM base interfaces and string handle that the rest of
 * the code is written against. The interfaces are purely abstract: implementations derive from
 * them and count their own references. Results travel as HRESULTs, while objects and values come
 * back through pointer parameters.
 */
#pragma once
// The part of the Windows SDK that the add-on's logic uses, declared with the
// same names and layout so that the same C++ compiles away from Windows.
#include <cstdint>

using HRESULT = int32_t;
using ULONG = uint32_t;
using DWORD = uint32_t;
using UINT32 = uint32_t;
using BOOL = int;

// The fields add up to 16 bytes (4 + 2 + 2 + 8) with no padding between them.
struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

#define STDMETHODCALLTYPE
// Only the sign decides, so S_FALSE (1) counts as success.
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
// The literal is too big for a signed 32-bit integer and wraps to a negative one, here
// -2147467263, which is what FAILED looks for.
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
// A Win32 code wrapped as an HRESULT: the low 16 bits, 0x57, are 87, ERROR_INVALID_PARAMETER.
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
inline constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);

// Win32 codes are zero or positive, so FAILED is false for all of them. Compare them with
// ERROR_SUCCESS instead.
inline constexpr int32_t ERROR_SUCCESS = 0;
inline constexpr int32_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr int32_t ERROR_NOT_FOUND = 1168;
inline constexpr int32_t ERROR_UNSUPPORTED_TYPE = 1630;
inline constexpr int32_t ERROR_INVALID_PARAMETER = 87;
inline constexpr int32_t ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr int32_t ERROR_BAD_ARGUMENTS = 160;
inline constexpr int32_t APPMODEL_ERROR_NO_PACKAGE = 15700;

#define TRUE 1
#define FALSE 0

inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 4;
inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;
// A flag to combine with others: with REGCLS_MULTIPLEUSE it makes 5. The class then takes no
// activations until CoResumeClassObjects.
inline constexpr DWORD REGCLS_SUSPENDED = 4;

// The order of the virtual methods fixes their places in the vtable, so it must not change, here
// or in the interfaces below. There is no virtual destructor, which would add to the table; an
// object is let go through Release.
struct IUnknown {
  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
  virtual ULONG STDMETHODCALLTYPE Release() = 0;
};

struct IStream;
inline constexpr DWORD MSHCTX_INPROC = 3;
inline constexpr DWORD MSHLFLAGS_NORMAL = 0;

struct IMarshal : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetUnmarshalClass(REFIID iid, void* object, DWORD destinationContext,
                                                      void* reserved, DWORD flags, CLSID* clsid) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMarshalSizeMax(REFIID iid, void* object, DWORD destinationContext,
                                                      void* reserved, DWORD flags, DWORD* size) = 0;
  virtual HRESULT STDMETHODCALLTYPE MarshalInterface(IStream* stream, REFIID iid, void* object,
                                                     DWORD destinationContext, void* reserved, DWORD flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE UnmarshalInterface(IStream* stream, REFIID iid, void** object) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseMarshalData(IStream* stream) = 0;
  virtual HRESULT STDMETHODCALLTYPE DisconnectObject(DWORD reserved) = 0;
};

struct IClassFactory : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid,
                                                   void** object) = 0;
  virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) = 0;
};

struct HSTRING__;
using HSTRING = HSTRING__*;
// The caller owns this storage and must keep it alive as long as the string reference made in it,
// because the HSTRING points straight at it. The simulated runtime lays its own StringHeader over
// these bytes, so shrinking them can break its static_assert.
struct HSTRING_HEADER {
  void* Reserved1;
  char Reserved2[16];
};

enum TrustLevel { BaseTrust = 0, PartialTrust = 1, FullTrust = 2 };

// Its three methods follow the three of IUnknown, so a derived interface's own methods start at
// the seventh place, as ActivateInstance does.
struct IInspectable : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetIids(ULONG* count, IID** iids) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel* level) = 0;
};

struct IActivationFactory : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** instance) = 0;
};
