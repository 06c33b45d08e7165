/*
 * Loads small JSON texts into an asset database and checks that the value and event sources inside
 * a settings asset are wired by name, or that the load fails with an error naming the field. The
 * fixture registers the framework's types and its own settings type in one registry and points the
 * load options at it, so a load finds its types there. The tests then read values and raise events
 * through the loaded asset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "framework/values/KV_AtomChildEvent.h"
#include "framework/values/KV_AtomEventReference.h"
#include "framework/values/KV_AtomReference.h"
#include "framework/values/KV_AtomTypes.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TestRuntime.h"

namespace {

using testing_support::EventRecorder;
using testing_support::RaiseJournal;

// A settings asset of some module, with value and event sources in it.
struct ShopSettings : engine::Asset {
    Kelvane::KV_AtomFloatReference price;
    // Built from a plain number, so it reads 3 from its inline value until a load writes the
    // field.
    Kelvane::KV_AtomIntReference slots{3};
    Kelvane::KV_AtomIntEventReference onBought;
};

class AtomFrameworkContent : public ::testing::Test {
  protected:
    AtomFrameworkContent() {
        Kelvane::RegisterAtomFrameworkTypes(registry_);
        // These names are the keys used in the JSON texts, and the rejection test looks for them
        // in the error text, so a rename here has to be repeated there.
        engine::AssetType<ShopSettings>(registry_, "ShopSettings")
            .Field("price", &ShopSettings::price)
            .Field("slots", &ShopSettings::slots)
            .Field("onBought", &ShopSettings::onBought);
        options_.types = &registry_;
    }

    engine::LoadResult Load(const std::string& json) {
        return database_.LoadFiles({{"shop.json", json}}, options_);
    }

    // Members are destroyed in reverse order, so the database goes first, while the registry that
    // the options point at and the runtime still exist.
    testing_support::TestRuntime runtime_;
    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    engine::AssetDatabase database_;
};

TEST_F(AtomFrameworkContent, RegistrationIsCompleteAndRunsOnce) {
    EXPECT_TRUE(registry_.CheckComplete().empty());
    // The constructor has already filled this registry. The lookups come after the second call, so
    // they also show that repeating it loses no type.
    Kelvane::RegisterAtomFrameworkTypes(registry_);
    for (const char* name :
         {"KV_AtomVoidChildEvent", "KV_AtomSceneObjectChildEvent", "KV_AtomDoubleReference",
          "KV_AtomSceneObjectReference", "KV_AtomVoidEventReference", "AtomReferenceMode"})
        EXPECT_NE(registry_.FindType(name), nullptr) << name;
}

TEST_F(AtomFrameworkContent, ChildEventsAndSourcesAreWiredByName) {
    const engine::LoadResult result = Load(R"([
        {"type": "IntEvent", "name": "AnyPurchase"},
        {"type": "KV_AtomIntChildEvent", "name": "SlotPurchase", "mainEvent": "AnyPurchase"},
        {"type": "FloatConstant", "name": "SlotPrice", "value": 2.5},
        {"type": "ShopSettings", "name": "Shop",
         "price": {"mode": "Constant", "constant": "SlotPrice"},
         "onBought": {"mode": "ChildEvent", "childEventValue": "SlotPurchase"}}
    ])");
    // A failed load must stop the test here, because the lines below dereference what Find
    // returns. The error text is read only on failure, when the list has an entry.
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    ShopSettings& shop = *database_.Find<ShopSettings>("Shop");
    EXPECT_FLOAT_EQ(shop.price.Value(), 2.5f);
    EXPECT_EQ(shop.slots.Value(), 3);  // not authored: the member's initialiser stays

    RaiseJournal journal;
    EventRecorder<int32_t> any(*database_.Find<engine::IntEvent>("AnyPurchase"), &journal, "any");
    EventRecorder<int32_t> slot(*database_.Find<Kelvane::KV_AtomIntChildEvent>("SlotPurchase"),
                                &journal, "slot");
    // The source raises SlotPurchase, which raises AnyPurchase first, so the journal order proves
    // that both childEventValue and mainEvent were resolved.
    shop.onBought.Raise(1);
    EXPECT_EQ(journal.labels, (std::vector<std::string>{"any", "slot"}));
}

TEST_F(AtomFrameworkContent, WrongModeOrReferenceIsRejectedNamingTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The cases are a mode name that does not exist, a mode number out of range, a reference to an
    // asset of the wrong type, and a reference to a name that no asset has.
    const Case cases[] = {
        {R"([{"type": "ShopSettings", "name": "S", "price": {"mode": "Sometimes"}}])",
         "price.mode"},
        {R"([{"type": "ShopSettings", "name": "S", "price": {"mode": 9}}])", "price.mode"},
        {R"([{"type": "IntEvent", "name": "E"},
             {"type": "ShopSettings", "name": "S", "price": {"constant": "E"}}])",
         "price.constant"},
        {R"([{"type": "KV_AtomIntChildEvent", "name": "C", "mainEvent": "Nowhere"}])", "mainEvent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        const engine::LoadResult result = Load(c.json);
        ASSERT_FALSE(result.Ok());
        EXPECT_NE(result.errors.front().find(c.field), std::string::npos) << result.errors.front();
        // A failed load leaves nothing behind, not even the valid IntEvent of the third case. This
        // also keeps the cases independent, as they share one database.
        EXPECT_EQ(database_.Count(), 0);
    }
}

}  // namespace
