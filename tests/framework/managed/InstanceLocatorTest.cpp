/*
 * Checks a registry that holds one object per type, first through direct calls and then through a
 * component that registers another component while it is enabled. Keys are exact types, so one
 * object can stand under several of them, and a base class and its derived class are separate
 * entries. The entries belong to the current runtime, so each test creates its runtime before the
 * first call to the registry. The component tests wire a disabled registrant and then drive
 * registration by enabling, disabling or destroying.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/managed/KV_InstanceLocator.h"
#include "framework/managed/KV_RegisterToInstanceLocator.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::Utility::KV_InstanceLocator;
using Kelvane::Utility::KV_RegisterToInstanceLocator;
using testing_support::SceneRuntime;
using testing_support::TestRuntime;

// Compared with the whole logged message, so a change of wording in the registry has to be made
// here too.
constexpr const char* kOverridden = "Instance Locator: Object reference has been overridden.";

// Not an `engine::Object`, which lets the tests use a plain interface as a key.
struct Service {
    virtual ~Service() = default;
};
struct Audio : engine::Object, Service {
    using engine::Object::Object;
};
class Hud : public engine::Behaviour {};
// Adds nothing to `Hud`. It exists so that the run-time type of a component can differ from a base
// it might be looked up by.
class BossHud : public Hud {};

TEST(InstanceLocator, RegistersOneObjectPerKeyType) {
    TestRuntime rt;
    Audio audio("audio");
    KV_InstanceLocator::Register(&audio);
    // The call above takes its key from the argument, `Audio`. Naming `Service` stores the same
    // object a second time under the interface.
    KV_InstanceLocator::Register<Service>(&audio);
    EXPECT_EQ(KV_InstanceLocator::GetRegistered<Audio>(), &audio);
    // `Service` is the second base of `Audio`, so its part of the object has a different address
    // from the whole. The registry has to return the converted pointer, not the raw one.
    EXPECT_EQ(KV_InstanceLocator::GetRegistered<Service>(), static_cast<Service*>(&audio));
    EXPECT_TRUE(KV_InstanceLocator::IsRegistered(std::type_index(typeid(Service))));

    // Removes a single key. The object stays available as `Audio`.
    KV_InstanceLocator::Unregister<Service>();
    EXPECT_FALSE(KV_InstanceLocator::IsRegistered<Service>());
    EXPECT_EQ(KV_InstanceLocator::GetRegistered<Service>(), nullptr);
    EXPECT_TRUE(KV_InstanceLocator::IsRegistered<Audio>());
    // The overload for callers that know the type only at run time.
    KV_InstanceLocator::Unregister(std::type_index(typeid(Audio)));
    EXPECT_TRUE(KV_InstanceLocator::Objects().empty());

    KV_InstanceLocator::Register(&audio);
    KV_InstanceLocator::Clear();
    EXPECT_FALSE(KV_InstanceLocator::IsRegistered<Audio>());
    // Registered afresh after `Clear`, so that `Init` has an entry to drop as well.
    KV_InstanceLocator::Register(&audio);
    KV_InstanceLocator::Init();
    EXPECT_FALSE(KV_InstanceLocator::IsRegistered<Audio>());
}

TEST(InstanceLocator, ReRegisteringWarnsEachTimeAndKeepsTheLast) {
    engine::LogCapture logs;
    TestRuntime rt;
    Audio first("first"), second("second"), third("third");
    KV_InstanceLocator::Register(&first);
    // Filling a free key is silent. Of the three registrations only the two that replace something
    // warn.
    EXPECT_EQ(logs.Count(engine::LogType::Warning, kOverridden), 0);
    KV_InstanceLocator::Register(&second);
    KV_InstanceLocator::Register(&third);
    EXPECT_EQ(logs.Count(engine::LogType::Warning, kOverridden), 2);
    EXPECT_EQ(KV_InstanceLocator::GetRegistered<Audio>(), &third);
}

TEST(InstanceLocator, AbsentThingsAreIgnoredAndDestroyedOnesReadAsNone) {
    engine::LogCapture logs;
    TestRuntime rt;
    // The type has to be spelled out, since `nullptr` gives nothing to deduce it from. No entry is
    // made.
    KV_InstanceLocator::Register<Audio>(nullptr);
    EXPECT_FALSE(KV_InstanceLocator::IsRegistered<Audio>());
    auto audio = std::make_unique<Audio>("audio");
    KV_InstanceLocator::Register(audio.get());
    // The object dies without being unregistered. Its key stays, so `IsRegistered` still says true
    // while `GetRegistered` gives null, and callers must therefore test the pointer they get.
    audio.reset();
    EXPECT_TRUE(KV_InstanceLocator::IsRegistered<Audio>());
    EXPECT_EQ(KV_InstanceLocator::GetRegistered<Audio>(), nullptr);
    EXPECT_TRUE(logs.Messages(engine::LogType::Warning).empty());
}

TEST(InstanceLocator, EachRuntimeHasItsOwnRegistry) {
    // Lives longer than both runtimes, so the missing entry is due to the new registry and not to
    // a destroyed object.
    Audio audio("audio");
    {
        TestRuntime first;
        KV_InstanceLocator::Register(&audio);
    }
    TestRuntime second;
    EXPECT_FALSE(KV_InstanceLocator::IsRegistered<Audio>());
}

// A registrant for `target`, added disabled so the builder-style wiring is
// in place before it enables.
KV_RegisterToInstanceLocator& AddRegistrant(engine::GameObject& go, engine::Component& target) {
    auto& registrant = go.AddComponent<KV_RegisterToInstanceLocator>();
    registrant.SetEnabled(false);
    registrant.component = &target;
    return registrant;
}

TEST(RegisterToInstanceLocator, RegistersUnderTheRunTimeTypeWhileEnabled) {
    SceneRuntime rt;
    engine::GameObject& go = rt.MakeObject("hud");
    BossHud& hud = go.AddComponent<BossHud>();
    // The target is passed as a plain `Component&`, so the key cannot come from the static type.
    // It has to be `BossHud`, the type of the object itself, and no entry for `Hud` appears.
    KV_RegisterToInstanceLocator& registrant = AddRegistrant(go, hud);
    EXPECT_FALSE(KV_InstanceLocator::IsRegistered<BossHud>());

    registrant.SetEnabled(true);
    EXPECT_EQ(KV_InstanceLocator::GetRegistered<BossHud>(), &hud);
    EXPECT_FALSE(KV_InstanceLocator::IsRegistered<Hud>());

    registrant.SetEnabled(false);
    EXPECT_FALSE(KV_InstanceLocator::IsRegistered<BossHud>());
    registrant.SetEnabled(true);
    // Deactivating the object counts as disabling the registrant, and reactivating it registers
    // the target again.
    go.SetActive(false);
    EXPECT_FALSE(KV_InstanceLocator::IsRegistered<BossHud>());
    go.SetActive(true);
    EXPECT_TRUE(KV_InstanceLocator::IsRegistered<BossHud>());
    // Destruction is deferred, so the entry is checked only after the next frame.
    engine::Destroy(&go);
    rt.Step();
    EXPECT_FALSE(KV_InstanceLocator::IsRegistered<BossHud>());
}

TEST(RegisterToInstanceLocator, WithoutAComponentItRegistersNothing) {
    SceneRuntime rt;
    engine::GameObject& go = rt.MakeObject("empty");
    // Enabled at once, with no target set. Deactivating the object later runs the disabling side
    // with nothing to remove.
    go.AddComponent<KV_RegisterToInstanceLocator>();
    EXPECT_TRUE(KV_InstanceLocator::Objects().empty());
    go.SetActive(false);
    EXPECT_TRUE(KV_InstanceLocator::Objects().empty());
}

TEST(RegisterToInstanceLocator, DisablingLeavesANewerRegistrationInPlace) {
    engine::LogCapture logs;
    SceneRuntime rt;
    engine::GameObject& first = rt.MakeObject("first");
    KV_RegisterToInstanceLocator& firstRegistrant = AddRegistrant(first, first.AddComponent<Hud>());
    engine::GameObject& second = rt.MakeObject("second");
    Hud& secondHud = second.AddComponent<Hud>();
    KV_RegisterToInstanceLocator& secondRegistrant = AddRegistrant(second, secondHud);

    firstRegistrant.SetEnabled(true);
    secondRegistrant.SetEnabled(true);
    EXPECT_EQ(logs.Count(engine::LogType::Warning, kOverridden), 1);
    // The key now holds `secondHud`, which is not this registrant's component, so the entry must
    // stay. Removing by type alone would drop the newer registration.
    firstRegistrant.SetEnabled(false);
    EXPECT_EQ(KV_InstanceLocator::GetRegistered<Hud>(), &secondHud);
    // This registrant's component is the one held, so the entry goes.
    secondRegistrant.SetEnabled(false);
    EXPECT_FALSE(KV_InstanceLocator::IsRegistered<Hud>());
}

}  // namespace
