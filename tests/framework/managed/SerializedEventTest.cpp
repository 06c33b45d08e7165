#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "framework/managed/KV_ManagedTypes.h"
#include "framework/managed/KV_MethodRegistry.h"
#include "framework/managed/KV_SerializedEvent.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::Utility::KV_MethodArgument;
using Kelvane::Utility::KV_MethodInfo;
using Kelvane::Utility::KV_MethodRegistry;
using Kelvane::Utility::KV_SerializedEvent;
using Kelvane::Utility::KV_SerializedEventAction;
using Kelvane::Utility::Vector2Int;
using Kelvane::Utility::Vector3Int;
using Parameter = Kelvane::Utility::KV_SerializedEventParameter;
using Type = Parameter::Type;
using Lines = std::vector<std::string>;

// Every call of the test targets, in order, per runtime.
struct Journal {
    Lines lines;
};
void Note(std::string line) { engine::Runtime::Current().Service<Journal>().lines.push_back(line); }
const Lines& Noted() { return engine::Runtime::Current().Service<Journal>().lines; }

enum class Tier { Bronze = 1, Silver = 2, Gold = 3 };

std::string Num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// A data asset whose methods authored calls may reach.
class Wallet : public engine::Asset {
  public:
    void Earn(double amount) { Note(Name() + ".Earn " + Num(static_cast<float>(amount))); }
    void EarnTwice(double amount, int32_t times) {
        Note(Name() + ".Earn " + Num(static_cast<float>(amount)) + " x" + std::to_string(times));
    }
    bool TryPay(double amount) {
        Note(Name() + ".TryPay " + Num(static_cast<float>(amount)));
        return true;
    }
    void SetCount(int32_t n) { Note(Name() + ".SetCount " + std::to_string(n)); }
    void SetTotal(int64_t n) { Note(Name() + ".SetTotal " + std::to_string(n)); }
    void SetScale(float f) { Note(Name() + ".SetScale " + Num(f)); }
    void SetLabel(const std::string& text) { Note(Name() + ".SetLabel " + text); }
    void SetActive(bool on) { Note(Name() + ".SetActive " + (on ? "true" : "false")); }
    void Move(engine::Vector2 v) { Note(Name() + ".Move " + Num(v.x) + "," + Num(v.y)); }
    void Place(const engine::Vector3& v) {
        Note(Name() + ".Place " + Num(v.x) + "," + Num(v.y) + "," + Num(v.z));
    }
    void Shape(engine::Vector4 v) {
        Note(Name() + ".Shape " + Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + "," + Num(v.w));
    }
    void Tint(engine::Color c) {
        Note(Name() + ".Tint " + Num(c.r) + "," + Num(c.g) + "," + Num(c.b) + "," + Num(c.a));
    }
    void Cell(Vector2Int v) {
        Note(Name() + ".Cell " + std::to_string(v.x) + "," + std::to_string(v.y));
    }
    void Cube(Vector3Int v) {
        Note(Name() + ".Cube " + std::to_string(v.x) + "," + std::to_string(v.y) + "," +
             std::to_string(v.z));
    }
    void SetTier(Tier tier) { Note(Name() + ".SetTier " + std::to_string(static_cast<int>(tier))); }
    void Link(const Wallet* other) {
        Note(Name() + ".Link " + (other != nullptr ? other->Name() : std::string("none")));
    }
    static void Reset() { Note("Wallet::Reset"); }
};

// Inherits every method of Wallet.
class PiggyBank : public Wallet {
  public:
    void Break() { Note(Name() + ".Break"); }
};

// Any other asset: a wrong target for Wallet's methods.
class Banner : public engine::Asset {};

void RegisterWalletMethods(KV_MethodRegistry& methods) {
    methods.NameType<Tier>("Tier");
    methods.NameType<Banner>("Banner");
    methods.Type<Wallet>("Wallet")
        .Method<&Wallet::Earn>("Earn")
        .Method<&Wallet::EarnTwice>("Earn")
        .Method<&Wallet::TryPay>("TryPay")
        .Method<&Wallet::SetCount>("SetCount")
        .Method<&Wallet::SetTotal>("SetTotal")
        .Method<&Wallet::SetScale>("SetScale")
        .Method<&Wallet::SetLabel>("SetLabel")
        .Method<&Wallet::SetActive>("SetActive")
        .Method<&Wallet::Move>("Move")
        .Method<&Wallet::Place>("Place")
        .Method<&Wallet::Shape>("Shape")
        .Method<&Wallet::Tint>("Tint")
        .Method<&Wallet::Cell>("Cell")
        .Method<&Wallet::Cube>("Cube")
        .Method<&Wallet::SetTier>("SetTier")
        .Method<&Wallet::Link>("Link")
        .Method<&Wallet::Reset>("Reset");
    methods.Type<PiggyBank>("PiggyBank").Method<&PiggyBank::Break>("Break");
}

Parameter Int(int32_t v, Type type = Type::Int) {
    Parameter p;
    p.type = type;
    p.SetIntValue(v);
    return p;
}
Parameter Float(float v) {
    Parameter p;
    p.type = Type::Float;
    p.SetFloatValue(v);
    return p;
}
Parameter Text(std::string v) {
    Parameter p;
    p.type = Type::String;
    p.SetStringValue(std::move(v));
    return p;
}
Parameter Object(engine::Object* o) {
    Parameter p;
    p.type = Type::ObjectReference;
    p.SetObjectReferenceValue(o);
    return p;
}

KV_SerializedEventAction Action(engine::Object* target, std::string method,
                                std::vector<Parameter> parameters = {}) {
    KV_SerializedEventAction action;
    action.o = target;
    action.method = std::move(method);
    action.parameters = std::move(parameters);
    return action;
}

class SerializedEvent : public ::testing::Test {
  protected:
    SerializedEvent() {
        RegisterWalletMethods(KV_MethodRegistry::Current());
        coins_.SetName("Coins");
        gems_.SetName("Gems");
        piggy_.SetName("Piggy");
        banner_.SetName("Banner");
    }

    testing_support::TestRuntime rt_;
    Wallet coins_;
    Wallet gems_;
    PiggyBank piggy_;
    Banner banner_;
};

TEST_F(SerializedEvent, SignaturesReadReturnNameAndParameterShortNames) {
    Lines signatures;
    for (const KV_MethodInfo* info : KV_MethodRegistry::Current().MethodsOf(piggy_))
        signatures.push_back(info->Signature());
    const Lines expected = {"Void Earn(Double)",      "Void Earn(Double, Int32)",
                            "Boolean TryPay(Double)", "Void SetCount(Int32)",
                            "Void SetTotal(Int64)",   "Void SetScale(Single)",
                            "Void SetLabel(String)",  "Void SetActive(Boolean)",
                            "Void Move(Vector2)",     "Void Place(Vector3)",
                            "Void Shape(Vector4)",    "Void Tint(Color)",
                            "Void Cell(Vector2Int)",  "Void Cube(Vector3Int)",
                            "Void SetTier(Tier)",     "Void Link(Wallet)",
                            "Void Reset()",           "Void Break()"};
    EXPECT_EQ(signatures, expected);
    EXPECT_EQ(KV_MethodRegistry::Current().MethodsOf(coins_).size(), expected.size() - 1);
    EXPECT_TRUE(KV_MethodRegistry::Current().MethodsOf(banner_).empty());
}

TEST_F(SerializedEvent, InvokesRegisteredMethodsInOrderWithTypedArguments) {
    struct Case {
        const char* method;
        Parameter parameter;
        const char* call;
    };
    Parameter v2, v3, v4, color, v2i, v3i, flag;
    v2.type = Type::Vector2;
    v2.SetVector2Value({1.5f, -2.0f});
    v3.type = Type::Vector3;
    v3.SetVector3Value({1.0f, 2.0f, 3.0f});
    v4.type = Type::Vector4;
    v4.SetVector4Value({1.0f, 2.0f, 3.0f, 4.0f});
    color.type = Type::Color;
    color.SetColorValue({0.25f, 0.5f, 0.75f, 1.0f});
    v2i.type = Type::Vector2Int;
    v2i.SetVector2IntValue({4, -5});
    v3i.type = Type::Vector3Int;
    v3i.SetVector3IntValue({6, 7, 8});
    flag.type = Type::Bool;
    flag.SetBoolValue(true);
    const std::vector<Case> cases = {
        {"Void SetCount(Int32)", Int(42), "Coins.SetCount 42"},
        {"Void SetTotal(Int64)", Int(-7), "Coins.SetTotal -7"},
        {"Void Earn(Double)", Int(25), "Coins.Earn 25"},
        {"Void Earn(Double)", Float(2.5f), "Coins.Earn 2.5"},
        {"Void SetScale(Single)", Float(0.75f), "Coins.SetScale 0.75"},
        {"Void SetScale(Single)", Int(3), "Coins.SetScale 3"},
        {"Void SetLabel(String)", Text("hello"), "Coins.SetLabel hello"},
        {"Void SetActive(Boolean)", flag, "Coins.SetActive true"},
        {"Void Move(Vector2)", v2, "Coins.Move 1.5,-2"},
        {"Void Place(Vector3)", v3, "Coins.Place 1,2,3"},
        {"Void Shape(Vector4)", v4, "Coins.Shape 1,2,3,4"},
        {"Void Tint(Color)", color, "Coins.Tint 0.25,0.5,0.75,1"},
        {"Void Cell(Vector2Int)", v2i, "Coins.Cell 4,-5"},
        {"Void Cube(Vector3Int)", v3i, "Coins.Cube 6,7,8"},
        {"Void SetTier(Tier)", Int(3, Type::Enum), "Coins.SetTier 3"},
        {"Void Link(Wallet)", Object(&gems_), "Coins.Link Gems"},
        {"Void Link(Wallet)", Object(&piggy_), "Coins.Link Piggy"},
        {"Void Link(Wallet)", Object(nullptr), "Coins.Link none"},
        {"Boolean TryPay(Double)", Float(1.0f), "Coins.TryPay 1"},
    };
    KV_SerializedEvent event;
    Lines expected;
    for (const Case& c : cases) {
        event.actions.push_back(Action(&coins_, c.method, {c.parameter}));
        expected.push_back(c.call);
    }
    engine::LogCapture logs;
    event.Rebuild();
    EXPECT_EQ(event.CallCount(), cases.size());
    event.Invoke();
    EXPECT_EQ(Noted(), expected);
    EXPECT_TRUE(logs.Messages(engine::LogType::Warning).empty());
}

TEST_F(SerializedEvent, InheritedAndStaticMethodsAreReached) {
    KV_SerializedEvent event;
    event.actions = {Action(&piggy_, "Void Earn(Double, Int32)", {Int(5), Int(2)}),
                     Action(&piggy_, "Void Break()"), Action(&coins_, "Void Reset()")};
    event.Rebuild();
    event.Invoke();
    EXPECT_EQ(Noted(), (Lines{"Piggy.Earn 5 x2", "Piggy.Break", "Wallet::Reset"}));
}

TEST_F(SerializedEvent, RejectsBadActionsWithAMessageAndRunsTheRest) {
    auto unknownType = Int(1);
    unknownType.type = static_cast<Type>(42);
    struct Case {
        const char* name;
        KV_SerializedEventAction action;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"unregistered method", Action(&coins_, "Void Spend(Double)", {Float(1)}),
         "action [1] \"Void Spend(Double)\" skipped: Wallet \"Coins\" has no registered method "
         "with that signature"},
        {"method of another class", Action(&coins_, "Void Break()"),
         "action [1] \"Void Break()\" skipped: Wallet \"Coins\" has no registered method"},
        {"registered name, other overload", Action(&coins_, "Void Earn(Int32)", {Int(1)}),
         "has no registered method with that signature"},
        {"too many arguments", Action(&coins_, "Void Earn(Double)", {Float(1), Float(2)}),
         "action [1] \"Void Earn(Double)\" skipped: the method takes 1 argument, 2 are given "
         "(target Wallet \"Coins\")"},
        {"too few arguments", Action(&coins_, "Void Earn(Double, Int32)", {Float(1)}),
         "the method takes 2 arguments, 1 is given"},
        {"wrong argument kind", Action(&coins_, "Void Earn(Double)", {Text("ten")}),
         "skipped: argument 0 is a String, which cannot be passed as Double"},
        {"float to an int", Action(&coins_, "Void SetCount(Int32)", {Float(1.5f)}),
         "argument 0 is a Single, which cannot be passed as Int32"},
        {"object of the wrong class", Action(&coins_, "Void Link(Wallet)", {Object(&banner_)}),
         "argument 0 is an object that is not a Wallet"},
        {"no target", Action(nullptr, "Void Earn(Double)", {Float(1)}),
         "action [1] \"Void Earn(Double)\" skipped: it has no target"},
        {"unknown parameter type", Action(&coins_, "Void SetCount(Int32)", {unknownType}),
         "parameter 0 has no argument type (type 42)"},
        {"wrong target class", Action(&banner_, "Void Earn(Double)", {Float(1)}),
         "Banner \"Banner\" has no registered method with that signature"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Current().Service<Journal>().lines.clear();
        KV_SerializedEvent event;
        event.actions = {Action(&coins_, "Void Earn(Double)", {Float(1)}), c.action,
                         Action(&gems_, "Void Earn(Double)", {Float(2)})};
        engine::LogCapture logs;
        event.Rebuild();
        EXPECT_EQ(event.CallCount(), 2u);
        const Lines warnings = logs.Messages(engine::LogType::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.message), std::string::npos) << warnings[0];
        EXPECT_EQ(warnings[0].rfind("KV_SerializedEvent: ", 0), 0u) << warnings[0];
        event.Invoke();
        EXPECT_EQ(Noted(), (Lines{"Coins.Earn 1", "Gems.Earn 2"}));
    }
}

TEST_F(SerializedEvent, ACallWhoseTargetIsGoneIsSkipped) {
    auto temporary = std::make_unique<Wallet>();
    temporary->SetName("Temporary");
    KV_SerializedEvent event;
    event.actions = {Action(temporary.get(), "Void Earn(Double)", {Float(1)}),
                     Action(&coins_, "Void Link(Wallet)", {Object(temporary.get())})};
    event.Rebuild();
    ASSERT_EQ(event.CallCount(), 2u);
    temporary.reset();
    engine::LogCapture logs;
    event.Invoke();
    EXPECT_EQ(Noted(), (Lines{"Coins.Link none"}));
    EXPECT_EQ(logs.Count(engine::LogType::Warning,
                         "KV_SerializedEvent: call of \"Void Earn(Double)\" skipped: its target is "
                         "gone"),
              1);
}

TEST_F(SerializedEvent, RebuildReplacesTheChainAndEmptyInvokesNothing) {
    KV_SerializedEvent event;
    event.Invoke();
    EXPECT_TRUE(Noted().empty());
    event.actions = {Action(&coins_, "Void SetCount(Int32)", {Int(1)})};
    event.Rebuild();
    event.Rebuild();
    event.Invoke();
    EXPECT_EQ(Noted(), (Lines{"Coins.SetCount 1"}));
}

TEST_F(SerializedEvent, AddAppendsACheckedCall) {
    KV_MethodRegistry& methods = KV_MethodRegistry::Current();
    const KV_MethodInfo* earn = methods.Find(coins_, "Void Earn(Double)");
    ASSERT_NE(earn, nullptr);
    KV_SerializedEvent event;
    EXPECT_TRUE(event.Add(*earn, &gems_, {KV_MethodArgument(3.0f)}));
    engine::LogCapture logs;
    EXPECT_FALSE(event.Add(*earn, &gems_, {KV_MethodArgument(std::string("3"))}));
    EXPECT_FALSE(event.Add(*earn, &banner_, {KV_MethodArgument(3.0f)}));
    EXPECT_FALSE(event.Add(*earn, nullptr, {KV_MethodArgument(3.0f)}));
    EXPECT_EQ(logs.CountContaining(engine::LogType::Warning,
                                   "KV_SerializedEvent: call of \"Void Earn(Double)\" not added"),
              3);
    event.Invoke();
    EXPECT_EQ(Noted(), (Lines{"Gems.Earn 3"}));
}

TEST(SerializedEventParameter, SmallerValuesClearWhatTheyDoNotCover) {
    struct Case {
        const char* name;
        void (*set)(Parameter&);
        engine::Vector4 floats;
        Vector3Int ints;
    };
    const std::vector<Case> cases = {
        {"int", [](Parameter& p) { p.SetIntValue(5); }, {9, 9, 9, 9}, {5, 0, 0}},
        {"float", [](Parameter& p) { p.SetFloatValue(5); }, {5, 0, 0, 0}, {9, 9, 9}},
        {"vector2",
         [](Parameter& p) {
             p.SetVector2Value({1, 2});
         },
         {1, 2, 0, 0},
         {9, 9, 9}},
        {"vector3",
         [](Parameter& p) {
             p.SetVector3Value({1, 2, 3});
         },
         {1, 2, 3, 0},
         {9, 9, 9}},
        {"vector4",
         [](Parameter& p) {
             p.SetVector4Value({1, 2, 3, 4});
         },
         {1, 2, 3, 4},
         {9, 9, 9}},
        {"color",
         [](Parameter& p) {
             p.SetColorValue({1, 2, 3, 4});
         },
         {1, 2, 3, 4},
         {9, 9, 9}},
        {"vector2int",
         [](Parameter& p) {
             p.SetVector2IntValue({1, 2});
         },
         {9, 9, 9, 9},
         {1, 2, 0}},
        {"vector3int",
         [](Parameter& p) {
             p.SetVector3IntValue({1, 2, 3});
         },
         {9, 9, 9, 9},
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parameter p;
        p.floatValues = {9, 9, 9, 9};
        p.intValues = {9, 9, 9};
        c.set(p);
        EXPECT_EQ(p.floatValues, c.floats);
        EXPECT_EQ(p.intValues, c.ints);
    }
    Parameter p;
    p.SetVector3Value({1, 2, 3});
    EXPECT_EQ(p.Vector2Value().x, 1.0f);
    EXPECT_EQ(p.Vector2Value().y, 2.0f);
    EXPECT_EQ(p.FloatValue(), 1.0f);
    EXPECT_EQ(p.ColorValue().b, 3.0f);
}

// A reward-like asset that carries authored calls.
struct Prize : engine::Asset {
    KV_SerializedEvent onCollectAdvanced;
};

class SerializedEventContent : public SerializedEvent {
  protected:
    SerializedEventContent() {
        Kelvane::Utility::RegisterManagedFrameworkTypes(registry_);
        engine::AssetType<Wallet>(registry_, "Wallet");
        engine::AssetType<Prize>(registry_, "Prize")
            .Field("onCollectAdvanced", &Prize::onCollectAdvanced);
        options_.types = &registry_;
    }

    engine::LoadResult Load(const std::string& json) {
        return database_.LoadFiles({{"prizes.json", json}}, options_);
    }

    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    engine::AssetDatabase database_;
};

// One action per line, so the content reads as it would in a file.
constexpr const char* kPrizes = R"json([
  { "type": "Prize", "name": "BigPrize", "onCollectAdvanced": { "actions": [
    { "o": "Purse", "method": "Void Earn(Double)", "parameters": [ { "type": "Float", "floatValues": [25, 0, 0, 0] } ] },
    { "o": "Purse", "method": "Void Spend(Double)", "parameters": [ { "type": "Int", "intValues": [1, 0, 0] } ] },
    { "o": "Purse", "method": "Void Link(Wallet)", "parameters": [ { "type": "ObjectReference", "objectReferenceValue": "Stash" } ] },
    { "o": "Purse", "method": "Void Cube(Vector3Int)", "parameters": [ { "type": 10, "intValues": [1, 2, 3] } ] },
    { "o": "Stash", "method": "Void SetLabel(String)", "parameters": [ { "type": "String", "stringValue": "done" } ] }
  ] } },
  { "type": "Wallet", "name": "Purse" },
  { "type": "Wallet", "name": "Stash" }
])json";

constexpr const char* kMalformed = R"json([
  { "type": "Wallet", "name": "Purse" },
  { "type": "Prize", "name": "Bad", "onCollectAdvanced": { "actions": [
    { "o": "Purse", "method": "Void Earn(Double)", "parameters": [
      { "type": "Decimal", "floatValues": [1, 2], "intValues": [1.5, 0, 0] } ] }
  ] } }
])json";

TEST_F(SerializedEventContent, AuthoredCallsAreRebuiltAfterLoading) {
    engine::LogCapture logs;
    const engine::LoadResult result = Load(kPrizes);
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    engine::Ref<Prize> prize = database_.Find<Prize>("BigPrize");
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->onCollectAdvanced.CallCount(), 4u);
    EXPECT_EQ(
        logs.CountContaining(engine::LogType::Warning, "action [1] \"Void Spend(Double)\" skipped"),
        1);
    prize->onCollectAdvanced.Invoke();
    EXPECT_EQ(Noted(), (Lines{"Purse.Earn 25", "Purse.Link Stash", "Purse.Cube 1,2,3",
                              "Stash.SetLabel done"}));
}

TEST_F(SerializedEventContent, MalformedStoredValuesFailTheLoad) {
    engine::LogCapture logs;
    const engine::LoadResult result = Load(kMalformed);
    ASSERT_FALSE(result.Ok());
    std::string all;
    for (const std::string& error : result.errors) all += error + "\n";
    EXPECT_NE(all.find("parameters[0].type"), std::string::npos) << all;
    EXPECT_NE(all.find("an array of 4 numbers [x, y, z, w]"), std::string::npos) << all;
    EXPECT_NE(all.find("an array of 3 whole numbers [x, y, z]"), std::string::npos) << all;
    EXPECT_FALSE(database_.Find<Prize>("Bad"));
}

}  // namespace
