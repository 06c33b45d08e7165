#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/services/Haptics.h"
#include "engine/storage/Prefs.h"
#include "framework/audio/KV_HapticType.h"
#include "framework/audio/KV_VibrationManager.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::HapticCall;
using engine::HapticKind;
using Kelvane::Vibrations::KV_HapticType;
using Kelvane::Vibrations::KV_HapticTypeEvent;
using Kelvane::Vibrations::KV_VibrationManager;

HapticCall Preset(HapticKind kind) {
    HapticCall call;
    call.op = HapticCall::Op::Preset;
    call.kind = kind;
    return call;
}
HapticCall Continuous(float intensity, float sharpness, float duration) {
    HapticCall call;
    call.op = HapticCall::Op::Continuous;
    call.intensity = intensity;
    call.sharpness = sharpness;
    call.duration = duration;
    return call;
}
HapticCall Stop() {
    HapticCall call;
    call.op = HapticCall::Op::StopContinuous;
    return call;
}
HapticCall Activate() {
    HapticCall call;
    call.op = HapticCall::Op::SetActive;
    call.active = true;
    return call;
}

// A vibration manager as a scene has it, over the recording stand-in of the
// platform's haptics. Its object starts inactive; Begin wakes it and runs
// the frame of its Start.
class VibrationRig {
  public:
    VibrationRig() {
        engine::Haptics::Install(haptics);
        object = &rt.MakeObject("Vibrations");
        object->SetActive(false);
        manager = &object->AddComponent<KV_VibrationManager>();
        status->SetInitialValue(true);
        status->ResetValue();
        manager->vibrationStatus = status;
        manager->onVibrationStatusChange = statusChange;
        manager->vibrationRequest = request;
    }
    void Begin() {
        object->SetActive(true);
        rt.Step();
        haptics->Clear();
    }
    // The settings toggle: sets the switch and says so.
    void Toggle(bool on) {
        status->SetValue(on);
        statusChange->Raise(on);
    }

    testing_support::SceneRuntime rt;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    std::shared_ptr<engine::RecordingHaptics> haptics =
        std::make_shared<engine::RecordingHaptics>();
    engine::BoolVariable* status = db.Create<engine::BoolVariable>("VibrationOn").Get();
    engine::BoolEvent* statusChange = db.Create<engine::BoolEvent>("OnVibrationStatusChange").Get();
    KV_HapticTypeEvent* request = db.Create<KV_HapticTypeEvent>("VibrationRequest").Get();
    engine::GameObject* object = nullptr;
    KV_VibrationManager* manager = nullptr;
};

struct NamedFormCase {
    std::string name;
    std::function<void(KV_VibrationManager&)> call;
    HapticKind kind;
};

void PrintTo(const NamedFormCase& c, std::ostream* out) { *out << c.name; }

class VibrationNamedForms : public testing::TestWithParam<NamedFormCase> {};

TEST_P(VibrationNamedForms, PlayTheirKind) {
    VibrationRig rig;
    rig.Begin();
    GetParam().call(*rig.manager);
    EXPECT_THAT(rig.haptics->Calls(), testing::ElementsAre(Preset(GetParam().kind)));
}

INSTANTIATE_TEST_SUITE_P(
    VibrationManager, VibrationNamedForms,
    testing::Values(
        NamedFormCase{"Light", [](KV_VibrationManager& m) { m.Light(); }, HapticKind::LightImpact},
        NamedFormCase{"Soft", [](KV_VibrationManager& m) { m.Soft(); }, HapticKind::SoftImpact},
        NamedFormCase{"Medium", [](KV_VibrationManager& m) { m.Medium(); },
                      HapticKind::MediumImpact},
        NamedFormCase{"Heavy", [](KV_VibrationManager& m) { m.Heavy(); }, HapticKind::HeavyImpact},
        NamedFormCase{"Success", [](KV_VibrationManager& m) { m.Success(); }, HapticKind::Success},
        NamedFormCase{"Failure", [](KV_VibrationManager& m) { m.Failure(); }, HapticKind::Failure},
        NamedFormCase{"Rigid", [](KV_VibrationManager& m) { m.Rigid(); }, HapticKind::RigidImpact},
        NamedFormCase{"Selection", [](KV_VibrationManager& m) { m.Selection(); },
                      HapticKind::Selection},
        NamedFormCase{"Warning", [](KV_VibrationManager& m) { m.Warning(); }, HapticKind::Warning},
        NamedFormCase{"Custom", [](KV_VibrationManager& m) { m.Custom(HapticKind::None); },
                      HapticKind::None}),
    testing_support::CaseName());

TEST(VibrationManager, TheFirstFrameSwitchesThePlatformHapticsActive) {
    VibrationRig rig;
    rig.object->SetActive(true);
    EXPECT_TRUE(rig.haptics->Calls().empty());
    rig.rt.Step();
    EXPECT_THAT(rig.haptics->Calls(), testing::ElementsAre(Activate()));
}

TEST(VibrationManager, ARequestPlaysTheKindOfItsAssetAndIsLoggedWhenAsked) {
    VibrationRig rig;
    rig.Begin();
    engine::LogCapture log;
    auto* heavy = rig.db.Create<KV_HapticType>("Heavy").Get();
    heavy->type = HapticKind::HeavyImpact;
    rig.request->Raise(heavy);
    rig.manager->showLogs = true;
    rig.manager->StartVibration(heavy);
    rig.manager->StartVibration(static_cast<const KV_HapticType*>(nullptr));
    EXPECT_THAT(rig.haptics->Calls(), testing::ElementsAre(Preset(HapticKind::HeavyImpact),
                                                           Preset(HapticKind::HeavyImpact)));
    EXPECT_THAT(log.Messages(engine::LogType::Info),
                testing::ElementsAre("<color=#ffb8e0>Vibration HeavyImpact</color>"));
}

TEST(VibrationManager, NothingPlaysWhileTheSwitchIsOffTheContinuousHapticIncluded) {
    VibrationRig rig;
    rig.Begin();
    rig.Toggle(false);
    EXPECT_THAT(rig.haptics->Calls(), testing::ElementsAre(Stop()));
    rig.haptics->Clear();
    rig.manager->Light();
    rig.request->Raise(rig.db.Create<KV_HapticType>("Any").Get());
    rig.manager->StartLoop();
    rig.manager->CustomLoop(1.0f, 1.0f, 2.0f);
    EXPECT_TRUE(rig.haptics->Calls().empty());

    rig.Toggle(true);
    rig.manager->StartLoop();
    rig.manager->CustomLoop(0.5f, 0.25f, 3.0f);
    rig.manager->StopLoop();
    EXPECT_THAT(rig.haptics->Calls(), testing::ElementsAre(Continuous(0.2f, 0.75f, 1.0f),
                                                           Continuous(0.5f, 0.25f, 3.0f), Stop()));
}

TEST(VibrationManager, SwitchingOffStopsARunningContinuousHaptic) {
    VibrationRig rig;
    rig.Begin();
    rig.manager->StartLoop();
    rig.Toggle(false);
    EXPECT_THAT(rig.haptics->Calls(), testing::ElementsAre(Continuous(0.2f, 0.75f, 1.0f), Stop()));
}

TEST(VibrationManager, TheSwitchIsStoredOnEveryChangeAndReadWhenEnabled) {
    VibrationRig rig;
    engine::PlayerPrefs::SetInt("vibrationON", 0);
    rig.Begin();
    EXPECT_FALSE(rig.status->Value()) << "read from the store";
    rig.Toggle(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("vibrationON", -1), 1);
    rig.Toggle(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("vibrationON", -1), 0);

    // Disabled, it hears neither the toggle nor requests.
    rig.manager->SetEnabled(false);
    rig.Toggle(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("vibrationON", -1), 0);
    rig.request->Raise(rig.db.Create<KV_HapticType>("Any").Get());
    EXPECT_EQ(rig.haptics->Calls().size(), 1u) << "only the stop of the switch-off";
    rig.manager->SetEnabled(true);
    EXPECT_FALSE(rig.status->Value()) << "enabling reads the stored switch again";
}

TEST(VibrationManager, WithoutASwitchNothingPlaysAndNothingIsStored) {
    VibrationRig rig;
    rig.manager->vibrationStatus = nullptr;
    rig.Begin();
    rig.manager->Heavy();
    rig.manager->StartLoop();
    rig.manager->Save();
    EXPECT_TRUE(rig.haptics->Calls().empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("vibrationON"));
}

TEST(Haptics, EachRuntimeHasItsOwnAndTheDesktopsLogsEveryCall) {
    testing_support::TestRuntime first;
    EXPECT_NE(dynamic_cast<engine::RecordingHaptics*>(&engine::Haptics::Current()), nullptr)
        << "a stand-in until one is installed";
    engine::Haptics::Install(std::make_shared<engine::LoggingHaptics>());
    {
        testing_support::TestRuntime second;
        EXPECT_NE(dynamic_cast<engine::RecordingHaptics*>(&engine::Haptics::Current()), nullptr);
    }
    first.Runtime().MakeCurrent();
    engine::LogCapture log;
    engine::Haptics& haptics = engine::Haptics::Current();
    haptics.SetHapticsActive(true);
    haptics.PlayPreset(HapticKind::SoftImpact);
    haptics.PlayContinuous(0.2f, 0.75f, 1.0f);
    haptics.StopContinuous();
    EXPECT_THAT(log.Messages(engine::LogType::Info),
                testing::ElementsAre("haptics: active", "haptics: preset SoftImpact",
                                     "haptics: continuous, intensity 0.2, sharpness 0.75, 1 s",
                                     "haptics: continuous stopped"));
}

}  // namespace
