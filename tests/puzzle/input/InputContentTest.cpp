// The board input's shared assets as content authors them.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "puzzle/input/InputAssetTypes.h"
#include "puzzle/input/InputControllerMode.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TestRuntime.h"

namespace {

class InputContent : public ::testing::Test {
  protected:
    InputContent() {
        RegisterInputAssetTypes(registry_);
        // The options keep a pointer to the registry, so the registry must live as long as any
        // load that uses them. Both are members of the same fixture.
        options_.types = &registry_;
    }
    engine::LoadResult Load(const std::string& json) {
        // The file name given here is the one the load errors must mention in the rejection test.
        return database_.LoadFiles({{"input.json", json}}, options_);
    }

    engine::LogCapture logs_;
    testing_support::TestRuntime runtime_;
    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    engine::AssetDatabase database_;
};

TEST_F(InputContent, RegistrationIsCompleteAndRunsOnce) {
    EXPECT_TRUE(registry_.CheckComplete().empty());
    // The constructor has already registered the types, so this second call must neither fail nor
    // disturb them.
    RegisterInputAssetTypes(registry_);
    for (const char* name :
         {"InputControllerMode", "InputControllerModeEvent", "InputControllerModePairEvent",
          "InputControllerModeConstant", "InputControllerModeVariable", "Vector2Event", "VoidEvent",
          "KV_AtomFloatReference"})
        EXPECT_NE(registry_.FindType(name), nullptr) << name;
}

TEST_F(InputContent, ModesAreAuthoredByNameOrNumber) {
    const engine::LoadResult result = Load(R"([
        {"type": "InputControllerModeEvent", "name": "EnableInput"},
        {"type": "InputControllerModeVariable", "name": "TutorialMode", "initialValue": "DragOnly"},
        {"type": "InputControllerModeConstant", "name": "TapsOnly", "value": 3}
    ])");
    // The streamed message is evaluated only when the assertion fails, so errors.front() is not
    // touched on an empty list after a good load.
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    EXPECT_EQ(database_.Find<InputControllerModeVariable>("TutorialMode")->Value(),
              InputControllerMode::DragOnly);
    // The number 3 in the content stands for TapOnly, while the variable above is given its mode
    // by name.
    EXPECT_EQ(database_.Find<InputControllerModeConstant>("TapsOnly")->Value(),
              InputControllerMode::TapOnly);

    auto request = database_.Find<InputControllerModeEvent>("EnableInput");
    ASSERT_TRUE(request);
    testing_support::EventRecorder<InputControllerMode> heard(*request);
    request->Raise(InputControllerMode::Disabled);
    ASSERT_EQ(heard.Count(), 1);
    EXPECT_EQ(heard.Last(), InputControllerMode::Disabled);
}

TEST_F(InputContent, UnknownModeIsRejectedNamingTheField) {
    // The first value keeps its JSON quotes and is read as a name; the others are bare numbers.
    // Since 3 is a valid mode, 4 tests the step just past it and -1 the negative side.
    for (const char* value : {R"("Sideways")", "4", "-1"}) {
        SCOPED_TRACE(value);
        const engine::LoadResult result =
            Load(std::string(R"([{"type": "InputControllerModeVariable", "name": "Mode", )") +
                 R"("initialValue": )" + value + "}]");
        ASSERT_FALSE(result.Ok());
        EXPECT_NE(result.errors.front().find("input.json"), std::string::npos)
            << result.errors.front();
        EXPECT_NE(result.errors.front().find("initialValue"), std::string::npos)
            << result.errors.front();
        // A rejected asset must not stay behind in the database, which also lets each round use
        // the name again.
        EXPECT_FALSE(database_.Find<InputControllerModeVariable>("Mode"));
    }
}

}  // namespace
