/*
 * Exercises the activator's class object and the activators it creates through their COM
 * interfaces, against the simulated Windows. The class object is reached as a COM client would
 * reach it, by registering the application and then asking for the class, while the activator
 * tests construct their object directly. Tests of object lifetime compare the server process count
 * with a base taken after registration, so they don't depend on what registration itself adds. The
 * last tests check the reference count on its own, at its upper limit and under contention.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "registration/notification_activator.h"
#include "platform/com_ptr.h"
#include "platform/simulated/simulated_windows.h"
#include "registration/activator_class_factory.h"
#include "registration/activator_clsid.h"
#include "registration/activator_server.h"
#include "test/native/recorded_dispatch.h"

namespace bramlith {
namespace {

// A COM-like caller: the class object as COM hands it out after registration.
ComPtr<IClassFactory> RegisteredClassObject() {
  // Registration has to come first, as it is what makes the class available to GetClassObject.
  EXPECT_EQ(RegisterApplication(u"com.example.app", u"Example", u""), S_OK);
  ComPtr<IClassFactory> factory;
  EXPECT_EQ(simulated::GetClassObject(ActivatorClsid, IidOf<IClassFactory>, factory.PutVoid()), S_OK);
  return factory;
}

// COM asks objects for these two on its own account: custom marshaling, and the mark of an object
// callable from any apartment. The tests expect a refusal, so COM falls back to its standard
// behaviour.
constexpr IID kIidIMarshal = {0x00000003, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID kIidIAgileObject = {0x94EA2B94, 0xE9CC, 0x49E0, {0xC0, 0xFF, 0xEE, 0x64, 0xCA, 0x8F, 0x5B, 0x90}};

TEST(ClassObject, CreatesANewActivatorPerRequestAndCountsIt) {
  auto factory = RegisteredClassObject();
  const long base = simulated::ServerProcessCount();

  ComPtr<INotificationActivationCallback> first, second;
  ASSERT_EQ(factory->CreateInstance(nullptr, IidOf<INotificationActivationCallback>, first.PutVoid()), S_OK);
  // Asking for IUnknown must create a full activator too, which the count below shows.
  ASSERT_EQ(factory->CreateInstance(nullptr, IidOf<IUnknown>, second.PutVoid()), S_OK);
  // Both objects are alive here, so equal addresses could only mean one shared object.
  EXPECT_NE(static_cast<void*>(first.Get()), static_cast<void*>(second.Get()));
  EXPECT_EQ(simulated::ServerProcessCount(), base + 2);

  // Each activator gives back its own share of the count when its last reference goes.
  first.Reset();
  EXPECT_EQ(simulated::ServerProcessCount(), base + 1);
  second.Reset();
  EXPECT_EQ(simulated::ServerProcessCount(), base);
}

TEST(ClassObject, RefusesAggregationAndUnknownInterfacesWithoutLeavingAnObject) {
  auto factory = RegisteredClassObject();
  const long base = simulated::ServerProcessCount();
  const struct {
    const char* name;
    IUnknown* outer;
    IID iid;
    HRESULT expected;
  } cases[] = {
      {"aggregation", factory.Get(), IidOf<IUnknown>, CLASS_E_NOAGGREGATION},
      {"IMarshal", nullptr, kIidIMarshal, E_NOINTERFACE},
      {"IInspectable", nullptr, IidOf<IInspectable>, E_NOINTERFACE},
  };
  for (const auto& c : cases) {
    // Starts non-null, so that the null expected below must have been written by the refusing
    // call.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->CreateInstance(c.outer, c.iid, &object), c.expected) << c.name;
    EXPECT_EQ(object, nullptr) << c.name;
    // Back at the base: an activator created before its interface was refused has been destroyed
    // again.
    EXPECT_EQ(simulated::ServerProcessCount(), base) << c.name;
  }
  // One for all the refusals together, so at least two of them originate no error.
  EXPECT_EQ(simulated::CallCount("RoOriginateError"), 1u);
}

TEST(ClassObject, LockServerMovesTheCountWithoutEndingTheRegistration) {
  auto factory = RegisteredClassObject();
  // The loop at the end unlocks this many times to reach zero: a base of 1 takes one unlock more.
  const long base = simulated::ServerProcessCount();
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(simulated::ServerProcessCount(), base + 1);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(simulated::ServerProcessCount(), base);
  // Down to zero: the process stays a server and the class stays registered.
  for (long i = 0; i < base; ++i) EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(simulated::ServerProcessCount(), 0);
  EXPECT_EQ(simulated::ClassRegistrations().size(), 1u);
}

// COM's identity rule: clients compare IUnknown pointers to tell whether two interfaces belong to
// one object.
TEST(ClassObject, QueryInterfaceGivesOnePointerForItsTwoInterfaces) {
  auto factory = RegisteredClassObject();
  ComPtr<IUnknown> unknown;
  ComPtr<IClassFactory> classFactory;
  ASSERT_EQ(factory->QueryInterface(IidOf<IUnknown>, unknown.PutVoid()), S_OK);
  ASSERT_EQ(factory->QueryInterface(IidOf<IClassFactory>, classFactory.PutVoid()), S_OK);
  EXPECT_EQ(static_cast<void*>(unknown.Get()), static_cast<void*>(classFactory.Get()));
  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->QueryInterface(kIidIMarshal, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
}

TEST(Activator, QueryInterfaceOffersExactlyItsTwoInterfaces) {
  ComPtr<NotificationActivator> activator;
  *activator.Put() = new NotificationActivator();
  for (const IID& refused : {kIidIMarshal, kIidIAgileObject, IidOf<IInspectable>}) {
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(activator->QueryInterface(refused, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
  }
  // Raw pointers, so that the two references are released by hand and the counts can be read.
  void* unknown = nullptr;
  void* callback = nullptr;
  ASSERT_EQ(activator->QueryInterface(IidOf<IUnknown>, &unknown), S_OK);
  ASSERT_EQ(activator->QueryInterface(IidOf<INotificationActivationCallback>, &callback), S_OK);
  EXPECT_EQ(unknown, callback);
  // One reference from `activator` and one from each successful query make 3, so the releases
  // answer 2 and 1. Releasing through `activator` is right because both pointers are the same
  // object. The refused queries added nothing, or these numbers would be higher.
  EXPECT_EQ(activator->Release(), 2u);
  EXPECT_EQ(activator->Release(), 1u);
}

TEST(Activator, ActivateForwardsTheArgumentsAndTheUserInputAndAlwaysSucceeds) {
  ComPtr<NotificationActivator> activator;
  *activator.Put() = new NotificationActivator();
  // The second entry has a null key, which must arrive as an empty string and not be dropped.
  NOTIFICATION_USER_INPUT_DATA input[] = {{u"reply", u"typed text"}, {nullptr, u"v"}};
  // The application id differs from the one in the later calls, yet the activation is forwarded
  // all the same.
  EXPECT_EQ(activator->Activate(u"some.other.app", u"action=open", input, 2), S_OK);
  EXPECT_EQ(activator->Activate(u"com.example.app", u"", nullptr, 0), S_OK);
  // Null arguments together with a count of 3 and no array: the count must not be believed without
  // a pointer.
  EXPECT_EQ(activator->Activate(u"com.example.app", nullptr, nullptr, 3), S_OK);
  auto recorded = testing::RecordedActivations();
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[0].arguments, u"action=open");
  ASSERT_EQ(recorded[0].input.size(), 2u);
  EXPECT_EQ(recorded[0].input[0], std::make_pair(std::u16string(u"reply"), std::u16string(u"typed text")));
  EXPECT_EQ(recorded[0].input[1].first, u"");
  EXPECT_EQ(recorded[1].arguments, u"");
  EXPECT_EQ(recorded[2].arguments, u"") << "a null pointer is the empty string";
  EXPECT_TRUE(recorded[2].input.empty()) << "a count without entries reads none";
}

// Once the maximum is reached the count no longer moves: a Decrement answers one less but stores
// nothing. A count that did move would answer kPinned - 2 the second time. An object whose count
// is pinned is therefore never freed, which beats wrapping round to zero while references remain.
TEST(ReferenceCount, IsPinnedAtItsMaximum) {
  PinnedReferenceCount count(PinnedReferenceCount::kPinned - 1);
  EXPECT_EQ(count.Increment(), PinnedReferenceCount::kPinned);
  EXPECT_EQ(count.Increment(), PinnedReferenceCount::kPinned);
  EXPECT_EQ(count.Decrement(), PinnedReferenceCount::kPinned - 1);
  EXPECT_EQ(count.Decrement(), PinnedReferenceCount::kPinned - 1) << "stays pinned";
}

TEST(ReferenceCount, LosesNoChangeAcrossThreads) {
  PinnedReferenceCount count(1);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      // Each thread adds before it takes away, so the count never falls below its initial 1 while
      // they run.
      for (int i = 0; i < 10000; ++i) count.Increment();
      for (int i = 0; i < 10000; ++i) count.Decrement();
    });
  }
  for (auto& thread : threads) thread.join();
  // The 80000 increments and 80000 decrements cancel out, leaving the initial 1; a lost update
  // would show as another result.
  EXPECT_EQ(count.Decrement(), 0u);
}

}  // namespace
}  // namespace bramlith
