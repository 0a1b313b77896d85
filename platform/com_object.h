#pragma once
// IUnknown, written once for the add-on's COM objects: each offers IUnknown
// and one interface through one pointer, with a reference count pinned at its
// maximum. A server object also holds one share of COM's server-process
// count from construction to destruction, the way COM counts the objects
// that keep a local server alive.
#include <atomic>
#include <cstdint>
#include <type_traits>

#include "platform/com_interfaces.h"
#include "platform/windows_operations.h"

namespace bramlith {

// A count that has reached 0x7FFFFFFF is pinned there: the object is then
// never destroyed, which beats destroying it while references that
// overflowed the count are still held.
class PinnedReferenceCount {
 public:
  static constexpr uint32_t kPinned = 0x7FFFFFFF;

  explicit PinnedReferenceCount(uint32_t initial) : count_(initial) {}

  uint32_t Increment() { return Change(+1, kPinned); }
  // Returns 0 when the object is to be destroyed.
  uint32_t Decrement() { return Change(-1, kPinned - 1); }

 private:
  uint32_t Change(int delta, uint32_t whenPinned) {
    uint32_t current = count_.load();
    do {
      if (current == kPinned) return whenPinned;
    } while (!count_.compare_exchange_weak(current, current + delta));
    return current + delta;
  }

  std::atomic<uint32_t> count_;
};

// The objects that keep the process serving COM: activators in use and
// LockServer's locks.
inline void AddServerObject() { platform::CoAddRefServerProcess(); }
inline void RemoveServerObject() { platform::CoReleaseServerProcess(); }

enum class ServerShare { kNone, kHeld };
// An agile object may be called on any thread: COM hands it to other
// apartments as it is, without a proxy.
enum class Agility { kApartment, kAgile };

template <typename Interface, ServerShare kShare = ServerShare::kNone,
          Agility kAgility = Agility::kApartment>
class ComObject : public Interface {
 public:
  ComObject() {
    if constexpr (kShare == ServerShare::kHeld) AddServerObject();
    // An agile object also marshals as free-threaded, as C++/WinRT's and
    // WRL's do: an event source that marshals it makes no proxy back into
    // the apartment that registered it. Without memory for it, it stays
    // agile alone.
    if constexpr (kAgility == Agility::kAgile) {
      platform::CoCreateFreeThreadedMarshaler(static_cast<Interface*>(this), &marshaler_);
    }
  }
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;
  virtual ~ComObject() {
    if (marshaler_ != nullptr) marshaler_->Release();
    if constexpr (kShare == ServerShare::kHeld) RemoveServerObject();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) final {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    const bool offered = SameGuid(iid, IidOf<IUnknown>) || SameGuid(iid, IidOf<Interface>) ||
                         (std::is_base_of_v<IInspectable, Interface> && SameGuid(iid, IidOf<IInspectable>)) ||
                         (kAgility == Agility::kAgile && SameGuid(iid, IidOf<IAgileObject>));
    if (!offered) {
      if (marshaler_ != nullptr && SameGuid(iid, IidOf<IMarshal>)) return marshaler_->QueryInterface(iid, object);
      return E_NOINTERFACE;
    }
    *object = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() final { return references_.Increment(); }
  ULONG STDMETHODCALLTYPE Release() final {
    ULONG remaining = references_.Decrement();
    if (remaining == 0) delete this;
    return remaining;
  }

 private:
  PinnedReferenceCount references_{1};
  IUnknown* marshaler_ = nullptr;  // the free-threaded marshaller's inner unknown, for an agile object
};

}  // namespace bramlith
