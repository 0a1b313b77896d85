/*
 * Drives RegisterApplication against a simulated Windows and checks three outcomes: the registry
 * values, the class registrations and CurrentIdentity(). An unpackaged registration writes three
 * identity values, then the server's command line and the CustomActivator value, and last
 * registers and resumes the class object. Failure tests arm a fault with FailOperation first, then
 * check how far the registration got and what it kept. The identity and the packaged answer belong
 * to the process, so the tests count on starting in a fresh one.
 */
#include <gtest/gtest.h>

#include "platform/simulated/simulated_windows.h"
#include "registration/activator_clsid.h"
#include "registration/activator_server.h"
#include "registration/registration.h"

namespace bramlith {
namespace {

const std::u16string kAppKey = u"SOFTWARE\\Classes\\AppUserModelId\\com.example.app";
const std::u16string kServerKey =
    u"SOFTWARE\\Classes\\CLSID\\{3C9A51E2-7B04-4D6F-A8E3-52F0C61B9D47}\\LocalServer32";
// The space in the path makes the quotes in the expected command line matter.
const std::u16string kExe = u"C:\\Program Files\\Example App\\example.exe";

HRESULT Register(const char16_t* appId = u"com.example.app") {
  return RegisterApplication(appId, u"Example", u"C:\\icons\\example.png");
}

// REG_SZ data as stored: UTF-16 units with the terminating NUL.
std::vector<uint8_t> Sz(std::u16string_view text) {
  // One extra unit, zero-filled, is the terminating NUL: "Example" has 7 units and takes 16 bytes.
  std::vector<uint8_t> bytes((text.size() + 1) * 2, 0);
  std::memcpy(bytes.data(), text.data(), text.size() * 2);
  return bytes;
}

struct Value {
  std::u16string key;
  std::u16string name;
  std::u16string text;
};

// Compares by position, so the order of the values counts too. The size is asserted first because
// the loop indexes both lists.
void ExpectRegistry(const std::vector<Value>& expected) {
  auto actual = simulated::RegistryValues();
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].key, expected[i].key) << i;
    EXPECT_EQ(actual[i].name, expected[i].name) << i;
    EXPECT_EQ(actual[i].type, REG_SZ) << i;
    EXPECT_EQ(actual[i].data, Sz(expected[i].text)) << i;
  }
}

// Listed in the order of writing. AFailingWrite depends on it: an entry's index is the number of
// values already written when that write fails.
const std::vector<Value> kAllValues = {
    {kAppKey, u"DisplayName", u"Example"},
    {kAppKey, u"IconUri", u"C:\\icons\\example.png"},
    {kAppKey, u"IconBackgroundColor", u"FFDDDDDD"},
    {kServerKey, u"", u"\"" + kExe + u"\" -ToastActivated"},
    {kAppKey, u"CustomActivator", u"{3C9A51E2-7B04-4D6F-A8E3-52F0C61B9D47}"},
};

class Registration : public ::testing::Test {
 protected:
  void SetUp() override { simulated::SetExecutablePath(kExe); }
};

TEST_F(Registration, UnpackagedWritesIdentityAndActivatorThenRegistersTheClass) {
  ASSERT_EQ(Register(), S_OK);
  ExpectRegistry(kAllValues);
  // Spelled out as numbers, so that a mistake in Sz cannot hide: "FFDDDDDD" is 8 units and a NUL,
  // 18 bytes; the braced CLSID below is 38 and a NUL, 78 bytes.
  EXPECT_EQ(simulated::RegistryValues()[2].data.size(), 18u);
  EXPECT_EQ(simulated::RegistryValues()[4].data.size(), 78u);
  EXPECT_EQ(*CurrentIdentity().appUserModelId, u"com.example.app");
  EXPECT_TRUE(CurrentIdentity().identityReady);
  EXPECT_TRUE(CurrentIdentity().activatorRegistered);

  auto classes = simulated::ClassRegistrations();
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_TRUE(SameGuid(classes[0].clsid, ActivatorClsid));
  EXPECT_EQ(classes[0].context, CLSCTX_LOCAL_SERVER);
  // These are the flags given at registration. They still say suspended after the resume, which
  // shows in the separate state checked next.
  EXPECT_EQ(classes[0].flags, REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED);
  EXPECT_FALSE(classes[0].suspended) << "resumed after registering";
  EXPECT_EQ(simulated::ServerProcessCount(), 1);
}

// Which write fails; each case is a test of its own, in a process of its own.
class AFailingWrite : public Registration, public ::testing::WithParamInterface<unsigned> {};

TEST_P(AFailingWrite, StopsThereAndKeepsWhatWasWritten) {
  constexpr int32_t kAccessDenied = 5;
  const unsigned failing = GetParam();
  // The last argument is how many calls succeed before the failing one: 0 fails the first write
  // and leaves the registry empty.
  simulated::FailOperation("RegSetKeyValueW", kAccessDenied, failing);
  // The Win32 code folded into an HRESULT: 0x80070000 | 5.
  EXPECT_EQ(Register(), static_cast<HRESULT>(0x80070005));
  EXPECT_EQ(simulated::RegistryValues().size(), failing) << "the writes before the failing one";
  // With 3 the server's command line is the write that fails, and with 4 it is CustomActivator; by
  // then the identity values are in place.
  EXPECT_EQ(CurrentIdentity().identityReady, failing >= 3) << "the identity is complete after three values";
  EXPECT_FALSE(CurrentIdentity().activatorRegistered);
  EXPECT_TRUE(CurrentIdentity().appUserModelId->empty()) << "the id is kept only after a whole registration";
  EXPECT_TRUE(simulated::ClassRegistrations().empty());
  EXPECT_EQ(simulated::ServerProcessCount(), 0);
}

// Range leaves out its end, so the five values give the cases 0 to 4.
INSTANTIATE_TEST_SUITE_P(EachValue, AFailingWrite, ::testing::Range(0u, static_cast<unsigned>(kAllValues.size())));

TEST_F(Registration, PackagedWritesNothingAndStillRegistersTheClass) {
  // Must come before Register, since the first answer about packaging is kept.
  simulated::SetPackaged(true);
  // Puts an id in place beforehand, so that the empty one expected below proves it was replaced
  // and not merely never set.
  RecordRegistration(u"left over", ActivatorClsid, u"");
  ASSERT_EQ(Register(), S_OK);
  EXPECT_TRUE(simulated::RegistryValues().empty());
  EXPECT_EQ(simulated::CallCount("GetModuleFileNameW"), 0u);
  EXPECT_EQ(*CurrentIdentity().appUserModelId, u"");
  EXPECT_TRUE(CurrentIdentity().identityReady);
  EXPECT_TRUE(CurrentIdentity().activatorRegistered);
  EXPECT_EQ(simulated::ClassRegistrations().size(), 1u);
}

TEST_F(Registration, PackageIdentityIsAskedOncePerProcess) {
  EXPECT_FALSE(IsPackagedProcess());
  simulated::SetPackaged(true);
  // Still false although the simulated answer has changed: the second call does not ask Windows
  // again.
  EXPECT_FALSE(IsPackagedProcess());
  EXPECT_EQ(simulated::CallCount("GetPackageFamilyName"), 1u);
}

TEST_F(Registration, ExecutablePathFailureReturnsTheFoldedLastError) {
  constexpr int32_t kFileNotFound = 2;
  simulated::FailOperation("GetModuleFileNameW", kFileNotFound);
  EXPECT_EQ(Register(), static_cast<HRESULT>(0x80070002));
  // The path is asked for after the identity values and before the server's command line, so
  // exactly those three exist.
  EXPECT_EQ(simulated::RegistryValues().size(), 3u) << "identity only";
  EXPECT_FALSE(CurrentIdentity().activatorRegistered);
}

TEST_F(Registration, ExecutablePathFailureWithoutALastErrorIsStillAFailure) {
  // A last error of 0 folded like other codes would be S_OK, and the failure would pass for
  // success; E_FAIL takes its place.
  simulated::FailOperation("GetModuleFileNameW", 0);
  EXPECT_EQ(Register(), E_FAIL);
  EXPECT_FALSE(CurrentIdentity().activatorRegistered);
}

TEST_F(Registration, PathLongerThanMaxPathIsWrittenWhole) {
  // 3 + 300 + 20 = 323 units, beyond the 260 of MAX_PATH, so a buffer of that size would cut the
  // path short.
  std::u16string longPath = u"C:\\" + std::u16string(300, u'd') + u"\\app with spaces.exe";
  simulated::SetExecutablePath(longPath);
  ASSERT_EQ(Register(), S_OK);
  EXPECT_EQ(simulated::RegistryValues()[3].data, Sz(u"\"" + longPath + u"\" -ToastActivated"));
}

TEST_F(Registration, EmbeddedNulAndEmptyTextsAreUsedUpToTheNul) {
  // The explicit length 7 keeps the NUL and the tail in the string; c_str() then hands over a
  // pointer whose text ends after "id".
  ASSERT_EQ(RegisterApplication(std::u16string(u"id\0tail", 7).c_str(), u"", u""), S_OK);
  auto values = simulated::RegistryValues();
  EXPECT_EQ(values[0].key, u"SOFTWARE\\Classes\\AppUserModelId\\id");
  // An empty text is still written, as a lone NUL of 2 bytes.
  EXPECT_EQ(values[0].data.size(), 2u);
  EXPECT_EQ(values[1].data.size(), 2u);
}

TEST_F(Registration, RepeatingRegistersAgainAndAnotherIdKeepsTheOldValues) {
  ASSERT_EQ(Register(), S_OK);
  ASSERT_EQ(Register(), S_OK);
  ExpectRegistry(kAllValues);
  // The registry values are overwritten in place, but each registration adds a class object and a
  // server reference.
  EXPECT_EQ(simulated::ClassRegistrations().size(), 2u);
  EXPECT_EQ(simulated::ServerProcessCount(), 2);

  ASSERT_EQ(Register(u"com.example.other"), S_OK);
  auto values = simulated::RegistryValues();
  // Four more, not five: the CLSID is the same, so the server's command line is rewritten under
  // its old key.
  EXPECT_EQ(values.size(), kAllValues.size() + 4);
  EXPECT_EQ(values.back().key, u"SOFTWARE\\Classes\\AppUserModelId\\com.example.other");
  EXPECT_EQ(values.back().name, u"CustomActivator");
  EXPECT_EQ(*CurrentIdentity().appUserModelId, u"com.example.other");
}

struct FailingStep {
  const char* operation;
  HRESULT code;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailingStep.
void PrintTo(const FailingStep& step, std::ostream* out) { *out << step.operation; }

class AFailingClassRegistration : public Registration, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(AFailingClassRegistration, IsRevokedAndReturned) {
  const FailingStep step = GetParam();
  // The code is an HRESULT already and comes back unchanged, unlike the folded Win32 codes of the
  // registry calls.
  simulated::FailOperation(step.operation, step.code);
  EXPECT_EQ(Register(), step.code);
  EXPECT_TRUE(simulated::ClassRegistrations().empty()) << "revoked";
  EXPECT_EQ(simulated::RegistryValues().size(), kAllValues.size()) << "the registry values stay";
  EXPECT_FALSE(CurrentIdentity().activatorRegistered);
  EXPECT_EQ(simulated::ServerProcessCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(EachStep, AFailingClassRegistration,
                         ::testing::Values(FailingStep{"CoRegisterClassObject", CO_E_NOTINITIALIZED},
                                           FailingStep{"CoResumeClassObjects", E_OUTOFMEMORY}),
                         [](const ::testing::TestParamInfo<FailingStep>& info) {
                           return std::string(info.param.operation);
                         });

TEST_F(Registration, AFailedSecondRegistrationLeavesTheFirstInForce) {
  ASSERT_EQ(Register(), S_OK);
  // Armed after the first registration, so that the fault strikes the second.
  simulated::FailOperation("CoRegisterClassObject", E_FAIL);
  EXPECT_EQ(Register(), E_FAIL);
  EXPECT_TRUE(CurrentIdentity().activatorRegistered);
  EXPECT_EQ(simulated::ClassRegistrations().size(), 1u);
}

// A backslash separates registry keys, so such an id would name a nested key, and an empty one
// would name no key of its own.
TEST_F(Registration, IdsThatCannotBeKeysAreRefusedBeforeAnythingIsWritten) {
  for (const char16_t* id : {u"", u"com\\example", u"\\", u"trailing\\"}) {
    EXPECT_EQ(Register(id), E_INVALIDARG);
  }
  EXPECT_TRUE(simulated::RegistryValues().empty());
  EXPECT_TRUE(simulated::ClassRegistrations().empty());
  EXPECT_EQ(simulated::ServerProcessCount(), 0);
}

TEST_F(Registration, AFailedRegistrationUnderANewIdKeepsTheLastGoodOne) {
  ASSERT_EQ(Register(u"com.example.first"), S_OK);
  simulated::FailOperation("RegSetKeyValueW", 5);
  EXPECT_EQ(Register(u"com.example.second"), static_cast<HRESULT>(0x80070005));
  EXPECT_EQ(*CurrentIdentity().appUserModelId, u"com.example.first");
  simulated::FailOperation("CoRegisterClassObject", E_FAIL);
  // This one writes its registry values and fails at the class object; even so its id is not kept.
  EXPECT_EQ(Register(u"com.example.third"), E_FAIL);
  EXPECT_EQ(*CurrentIdentity().appUserModelId, u"com.example.first");
  // Succeeds without disarming anything: a fault is spent once it has struck.
  ASSERT_EQ(Register(u"com.example.fourth"), S_OK);
  EXPECT_EQ(*CurrentIdentity().appUserModelId, u"com.example.fourth");
}

TEST_F(Registration, AnApplicationsOwnActivatorAndLaunchArguments) {
  const CLSID own = *ParseClsid("{0c4a1b2e-9d3f-5a6b-8c7d-112233445566}");
  // One argument for each quoting case: plain, with a space, with a quote, ending in a backslash,
  // and empty.
  ActivatorSettings settings{own, {u"C:\\app\\main.js", u"with space", u"quote\"d", u"trailing\\", u""}};
  ASSERT_EQ(RegisterApplication(u"com.example.app", u"Example", u"", settings), S_OK);
  auto values = simulated::RegistryValues();
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[3].key, u"SOFTWARE\\Classes\\CLSID\\{0C4A1B2E-9D3F-5A6B-8C7D-112233445566}\\LocalServer32");
  // A quote gets a backslash before it, and a trailing backslash is doubled so that it cannot
  // escape the closing quote. Backslashes elsewhere stay single, and the empty argument survives
  // as a pair of quotes.
  EXPECT_EQ(values[3].data, Sz(u"\"" + kExe + u"\" \"C:\\app\\main.js\" \"with space\" \"quote\\\"d\" "
                               u"\"trailing\\\\\" \"\" -ToastActivated"));
  EXPECT_EQ(values[4].data, Sz(u"{0C4A1B2E-9D3F-5A6B-8C7D-112233445566}"));
  auto classes = simulated::ClassRegistrations();
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_TRUE(SameGuid(classes[0].clsid, own));

  // A later registration with another CLSID registers that class object too.
  ASSERT_EQ(Register(), S_OK);
  classes = simulated::ClassRegistrations();
  // The first class object stays registered beside the new one.
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_TRUE(SameGuid(classes[1].clsid, ActivatorClsid));
}

TEST(ParseClsid, TakesTheBracedFormInEitherCase) {
  // Each refused text breaks one rule: no braces, a digit missing, a letter that is not
  // hexadecimal, a wrong separator, nothing at all.
  const std::pair<const char*, bool> cases[] = {
      {"{3C9A51E2-7B04-4D6F-A8E3-52F0C61B9D47}", true},
      {"{3c9a51e2-7b04-4d6f-a8e3-52f0c61b9d47}", true},
      {"3C9A51E2-7B04-4D6F-A8E3-52F0C61B9D47", false},
      {"{3C9A51E2-7B04-4D6F-A8E3-52F0C61B9D4}", false},
      {"{3C9A51E2-7B04-4D6F-A8E3-52F0C61B9D4G}", false},
      {"{3C9A51E2+7B04-4D6F-A8E3-52F0C61B9D47}", false},
      {"", false},
  };
  for (const auto& [text, parses] : cases) {
    auto clsid = ParseClsid(text);
    EXPECT_EQ(clsid.has_value(), parses) << text;
    if (clsid) {
      EXPECT_TRUE(SameGuid(*clsid, ActivatorClsid)) << text;
    }
  }
}

TEST_F(Registration, ActivatorRefusesBeforeTheIdentityIsReady) {
  // Called directly, without the identity step that RegisterApplication performs first.
  EXPECT_EQ(RegisterActivator(u"com.example.app", {}), kIllegalMethodCall);
  EXPECT_TRUE(simulated::RegistryValues().empty());
  EXPECT_TRUE(simulated::ClassRegistrations().empty());
}

}  // namespace
}  // namespace bramlith
