// The store screen: banners and labels laid out from the catalogue, prices
// and marks, and buy buttons pressed as the player does.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "gameflow/store/KV_IAPManager.h"
#include "gameflow/store/KV_Store.h"
#include "gameflow/store/KV_StoreBanner.h"
#include "gameflow/store/KV_StoreLabel.h"
#include "tests/gameflow/store/StoreRig.h"
#include "tests/support/UiTestKit.h"

namespace {

using Kelvane::Monetization::IAP::KV_Store;
using Kelvane::Monetization::IAP::KV_StoreBanner;
using Kelvane::Monetization::IAP::KV_StoreLabel;
using Kelvane::Monetization::IAP::KV_StoreLabelData;
using Op = engine::FakeStore::Call::Op;
using store_test::KV_IAPManager;
using store_test::KV_IAPProduct;
using store_test::KV_StoreBannerType;
using store_test::StoreRig;

// With both anchors and the pivot at zero, the area's position and size can be used unchanged: the
// position counts from the parent's corner and sizeDelta is the full size. Adds the RectTransform
// itself, so call it once per object.
engine::ui::RectTransform& Place(engine::GameObject& object, const engine::Rect& area) {
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = engine::Vector2::zero;
    rect.anchoredPosition = area.Position();
    rect.sizeDelta = area.Size();
    return rect;
}

template <class T>
T& Child(engine::GameObject& parent, const std::string& name, const engine::Rect& area) {
    engine::GameObject& object = engine::GameObject::Create(name, parent.GetTransform());
    Place(object, area);
    return object.AddComponent<T>();
}

// A store screen under a canvas, with the templates a scene registers: the
// small banner goes two to a row, the medium one three, the large one alone.
// Each banner is made a row higher than the one before, so its button has a
// place of its own on the screen.
class StoreScreen : public ::testing::Test {
  protected:
    StoreScreen() {
        Register("SmallBanner", 2);
        Register("MediumBanner", 3);
        Register("LargeBanner", 1);
        engine::Prefab::Register("Row", []() -> engine::GameObject& {
            engine::GameObject& row = engine::GameObject::Create("Row");
            // Zero size at the corner, so a banner inside a row keeps the position it has from its
            // own rectangle.
            Place(row, engine::Rect(0, 0, 0, 0));
            return row;
        });
        engine::Prefab::Register("Label", []() -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create("Label");
            Place(object, engine::Rect(0, 0, 0, 0));
            auto& label = object.AddComponent<KV_StoreLabel>();
            label.descriptionText =
                Child<engine::ui::Text>(object, "Text", engine::Rect(0, 0, 1, 1));
            label.amountText = Child<engine::ui::Text>(object, "Amount", engine::Rect(0, 0, 1, 1));
            return object;
        });
        canvas_ = &rt.MakeCanvas();
    }

    void Register(const std::string& name, int perRow) {
        // perRow is captured by value because the function runs after Register has returned; this
        // is captured for the counter and the rig.
        engine::Prefab::Register(name, [this, perRow]() -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create("Banner");
            // The counter runs across the three sizes: the first banner lies at height 0, the
            // second at 150 and the third at 300. With 140 of height a gap of 10 remains, so a
            // press on one button can't land on another.
            Place(object, engine::Rect(0, 150.0f * static_cast<float>(made_++), 1000, 140));
            auto& banner = object.AddComponent<KV_StoreBanner>();
            banner.elementsPerRow = perRow;
            // The same event the manager listens to after Wire, so pressing the button reaches the
            // store without a direct link between banner and manager.
            banner.purchaseRequest = engine::Ref<engine::StringEvent>(rig.purchaseRequest);
            banner.title = Child<engine::ui::Text>(object, "Title", engine::Rect(0, 0, 400, 40));
            banner.panelImage =
                Child<engine::ui::Image>(object, "Picture", engine::Rect(0, 40, 1, 1));
            banner.panelImage->raycastTarget = false;
            auto& button =
                Child<engine::ui::Button>(object, "Buy", engine::Rect(800, 10, 150, 100));
            engine::GameObject& buttonObject = button.GetGameObject();
            // Gives the button something for the pointer to hit. The price text covers the same
            // 150 by 100 area, so its raycastTarget is switched off below to keep it from taking
            // the press.
            buttonObject.AddComponent<engine::ui::Image>();
            banner.purchaseButton = button;
            banner.purchaseButtonText =
                Child<engine::ui::Text>(buttonObject, "Price", engine::Rect(0, 0, 150, 100));
            banner.purchaseButtonText->raycastTarget = false;
            banner.offerMark = engine::GameObject::Create("Offer", object.GetTransform());
            banner.saleMark = engine::GameObject::Create("Sale", object.GetTransform());
            banner.saleText = Child<engine::ui::Text>(object, "SaleText", engine::Rect(0, 0, 1, 1));
            // Two slots suit the rig's boxes: no_ads fills both, coins_100 leaves the second one
            // over to be hidden.
            for (int i = 0; i < 2; ++i) {
                engine::GameObject& slot =
                    engine::GameObject::Create("Slot" + std::to_string(i), object.GetTransform());
                Place(slot, engine::Rect(0, 0, 1, 1));
                auto& icon = Child<engine::ui::Image>(slot, "Icon", engine::Rect(0, 0, 1, 1));
                icon.raycastTarget = false;
                auto& amount = Child<engine::ui::Text>(slot, "Amount", engine::Rect(0, 0, 1, 1));
                banner.slots.push_back({slot, icon, amount});
            }
            return object;
        });
    }

    KV_IAPManager& SpawnManager() {
        engine::GameObject& object = rt.MakeObject("IAPManager");
        object.SetActive(false);
        auto& manager = object.AddComponent<KV_IAPManager>();
        rig.Wire(manager);
        object.SetActive(true);
        return manager;
    }

    // Same pattern as the manager: the fields are set before activation, when the screen starts to
    // use them. The labels are taken from the fixture here, so a test has to fill them before the
    // call.
    KV_Store& SpawnStore(bool hideUnavailable = false) {
        engine::GameObject& object = rt.MakeObject("Store", &canvas_->GetTransform());
        object.SetActive(false);
        Place(object, engine::Rect(0, 0, 1080, 1920));
        auto& store = object.AddComponent<KV_Store>();
        engine::GameObject& content = engine::GameObject::Create("Content", object.GetTransform());
        Place(content, engine::Rect(0, 0, 1080, 1920));
        store.contentRoot = content.GetTransform();
        store.productList = engine::Ref<store_test::KV_IAPProductList>(rig.catalogue);
        store.smallBannerTemplate = engine::Prefab("SmallBanner");
        store.mediumBannerTemplate = engine::Prefab("MediumBanner");
        store.largeBannerTemplate = engine::Prefab("LargeBanner");
        store.horizontalLayoutTemplate = engine::Prefab("Row");
        store.labelTemplate = engine::Prefab("Label");
        // The event the rig's manager raises once it is up, which lets a screen opened too early
        // fill itself later.
        store.onIapInitialized = engine::Ref<engine::VoidEvent>(rig.initializedEvent);
        store.hideUnavailableBanners = hideUnavailable;
        store.failureText = Child<engine::ui::Text>(object, "Failure", engine::Rect(0, 0, 1, 1));
        store.failureText->raycastTarget = false;
        store.labelData = labels;
        object.SetActive(true);
        return store;
    }

    // The content root's children: "row(a,b)", a banner's id, "label(text)".
    static std::string Describe(const KV_Store& store) {
        std::string out;
        const engine::Transform& root = *store.contentRoot.Get();
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            engine::GameObject& child = root.GetChild(i).GetGameObject();
            if (!out.empty()) out += " ";
            out += Name(child);
        }
        return out;
    }
    // Tries banner first, then label, and takes what is left for a row, whose children it names by
    // calling itself. An inactive banner gets the prefix "hidden:", so it can't pass for a visible
    // one.
    static std::string Name(engine::GameObject& object) {
        if (auto* banner = object.GetComponent<KV_StoreBanner>())
            return banner->GetGameObject().ActiveSelf() ? banner->id : "hidden:" + banner->id;
        if (auto* label = object.GetComponent<KV_StoreLabel>())
            return "label(" + label->descriptionText->text + ")";
        std::string row = "row(";
        for (std::size_t i = 0; i < object.GetTransform().ChildCount(); ++i)
            row += (i ? "," : "") + Name(object.GetTransform().GetChild(i).GetGameObject());
        return row + ")";
    }

    // Goes through the store's own list, so banners inside rows are found too. An unknown id fails
    // the test but still has to return a reference, so the first banner is handed back; that needs
    // a list that isn't empty.
    KV_StoreBanner& Banner(KV_Store& store, const std::string& id) {
        for (auto& banner : store.banners)
            if (banner->id == id) return *banner.Get();
        ADD_FAILURE() << "no banner " << id;
        return *store.banners.front().Get();
    }

    testing_support::UiRuntime rt;
    StoreRig rig;
    std::vector<KV_StoreLabelData> labels;
    engine::ui::Canvas* canvas_ = nullptr;
    int made_ = 0;
};

struct LayoutCase {
    std::string name;
    std::vector<std::pair<std::string, KV_StoreBannerType>> products;
    std::vector<std::pair<int, std::string>> labels;
    std::string expected;
};
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class StoreLayouts : public StoreScreen, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(StoreLayouts, PlacesBannersInRowsAndLabelsAtTheirIndex) {
    const LayoutCase& c = GetParam();
    rig.catalogue.products.clear();
    for (const auto& [id, type] : c.products) {
        KV_IAPProduct product = StoreRig::Product(id, engine::ProductType::Consumable, {});
        product.bannerType = type;
        // rfind from position 0 matches at the start alone, so this is a prefix test: ids
        // beginning with "unlisted" are kept out of the store.
        product.showInStore = id.rfind("unlisted", 0) != 0;
        rig.catalogue.products.push_back(product);
    }
    for (const auto& [index, text] : c.labels) {
        KV_StoreLabelData data;
        data.insertIndex = index;
        data.description = text;
        labels.push_back(data);
    }
    SpawnManager();
    KV_Store& store = SpawnStore();
    rt.Step();
    EXPECT_EQ(Describe(store), c.expected);
}

constexpr auto S = KV_StoreBannerType::Small;
constexpr auto M = KV_StoreBannerType::Medium;
constexpr auto L = KV_StoreBannerType::Large;
// Label indexes count products from 0. With a and b, 0 goes before a and 1 before b; 2 and 99 both
// lie past the end and keep the order they were given in, so "last" comes before "end". In
// NarrowJoinsTheOpenRowPastALarge, a opens a row of two, big stands alone and b still fills the
// open place, which gives row(a,b) before big.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreLayouts,
    ::testing::Values(
        LayoutCase{"TwoPerRowAroundALarge",
                   {{"a", S}, {"b", S}, {"big", L}, {"c", S}, {"d", S}},
                   {},
                   "row(a,b) big row(c,d)"},
        LayoutCase{"ThreeThirdsFillOneRow",
                   {{"a", M}, {"b", M}, {"c", M}, {"d", M}},
                   {},
                   "row(a,b,c) row(d)"},
        LayoutCase{"NarrowJoinsTheOpenRowPastALarge",
                   {{"a", S}, {"big", L}, {"b", S}},
                   {},
                   "row(a,b) big"},
        LayoutCase{"HiddenProductsAreLeftOut", {{"a", L}, {"unlisted", L}, {"b", L}}, {}, "a b"},
        LayoutCase{"LabelsBeforeTheirIndexAndPastTheEnd",
                   {{"a", L}, {"b", L}},
                   {{99, "last"}, {0, "first"}, {1, "middle"}, {2, "end"}},
                   "label(first) a label(middle) b label(last) label(end)"}),
    [](const auto& info) { return info.param.name; });

TEST_F(StoreScreen, BannersShowStoreTitlesPricesOwnershipAndMarks) {
    // Set before the manager starts, so the store has them when the products are bound. The part
    // in brackets is cut from the title, but the space before it stays: "100 Coins ".
    rig.store->SetProductInfo("coins_100", "100 Coins (Tower Game)", "$1.99");
    rig.store->SetOwned("no_ads");
    // An unlisted product falls back on the catalogue's own title and can't be bought. The screen
    // still shows it, marks included.
    rig.store->Unlist("gems_10");
    KV_IAPProduct& gems = *rig.catalogue.GetProduct("gems_10");
    // The discount brings up the sale mark and its text, where 25 becomes "25%"; the other two
    // products have none and show no mark.
    gems.discount = 25.0f;
    gems.offerMark = true;
    gems.image = "gems_picture";
    gems.amountMaterial = "OutlinedDigits";
    SpawnManager();
    KV_Store& store = SpawnStore();

    struct Expected {
        std::string id, title, button;
        bool interactable, sale, offer;
    };
    // no_ads shows the store's title, not the catalogue's "no_ads title": a listed product takes
    // its title from the store.
    const Expected expected[] = {
        {"coins_100", "100 Coins ", "$1.99", true, false, false},
        {"no_ads", "no_ads", "Owned", false, false, false},
        {"gems_10", "gems_10 title", "Unavailable", false, true, true},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        KV_StoreBanner& banner = Banner(store, e.id);
        EXPECT_EQ(banner.title->text, e.title);
        EXPECT_EQ(banner.purchaseButtonText->text, e.button);
        EXPECT_EQ(banner.purchaseButton->interactable, e.interactable);
        EXPECT_EQ(banner.saleMark->ActiveSelf(), e.sale);
        EXPECT_EQ(banner.offerMark->ActiveSelf(), e.offer);
    }
    KV_StoreBanner& gemsBanner = Banner(store, "gems_10");
    EXPECT_EQ(gemsBanner.saleText->text, "SALE\n\r25%");
    EXPECT_EQ(gemsBanner.panelImage->sprite, "gems_picture");
    EXPECT_EQ(gemsBanner.slots[0].amount->fontMaterial, "OutlinedDigits");

    // Rewards fill the slots in order; the slots past them are hidden and
    // empty.
    KV_StoreBanner& coinsBanner = Banner(store, "coins_100");
    EXPECT_TRUE(coinsBanner.slots[0].root->ActiveSelf());
    EXPECT_EQ(coinsBanner.slots[0].icon->sprite, "coin");
    EXPECT_EQ(coinsBanner.slots[0].amount->text, "x100");
    EXPECT_FALSE(coinsBanner.slots[1].root->ActiveSelf());
    EXPECT_FALSE(coinsBanner.slots[1].icon->Enabled());
    EXPECT_EQ(coinsBanner.slots[1].amount->text, "");
    EXPECT_EQ(Banner(store, "no_ads").slots[1].icon->sprite, "gem");
}

// The parameter is the screen's hideUnavailableBanners setting; it changes what happens to the
// banner once its product is owned, not whether the purchase goes through.
class StoreBuying : public StoreScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(StoreBuying, PressingBuyButtonsBuysAndTheOwnedBannerUpdates) {
    const bool hideUnavailable = GetParam();
    SpawnManager();
    KV_Store& store = SpawnStore(hideUnavailable);
    rt.Step();

    ASSERT_TRUE(engine::ui::Press(*Banner(store, "coins_100").purchaseButton.Get()));
    ASSERT_TRUE(engine::ui::Press(*Banner(store, "no_ads").purchaseButton.Get()));
    // The call list also holds the start of the store, so the purchases are picked out, in the
    // order they were made.
    std::vector<std::string> bought;
    for (const engine::FakeStore::Call& call : rig.store->Calls())
        if (call.op == Op::InitiatePurchase) bought.push_back(call.productId);
    EXPECT_EQ(bought, (std::vector<std::string>{"coins_100", "no_ads"}));
    EXPECT_EQ(rig.paid, (std::vector<std::string>{"coins 100", "coins 500", "gems 5"}));

    // No frame is stepped after the press, so the banner has to update as part of the purchase.
    KV_StoreBanner& owned = Banner(store, "no_ads");
    EXPECT_EQ(owned.purchaseButtonText->text, "Owned");
    EXPECT_FALSE(owned.purchaseButton->interactable);
    EXPECT_EQ(owned.GetGameObject().ActiveSelf(), !hideUnavailable);
    // A hidden banner has no button to press, so this part runs with the banner shown. The refused
    // press leaves the count at 2.
    if (!hideUnavailable) {
        // Its button no longer buys.
        EXPECT_FALSE(engine::ui::Press(*owned.purchaseButton.Get()));
        EXPECT_EQ(rig.Calls(Op::InitiatePurchase), 2);
    }
    // A consumable can be bought again.
    EXPECT_EQ(Banner(store, "coins_100").purchaseButtonText->text, "$0.99");
    EXPECT_TRUE(engine::ui::Press(*Banner(store, "coins_100").purchaseButton.Get()));
    EXPECT_EQ(rig.Calls(Op::InitiatePurchase), 3);
}

INSTANTIATE_TEST_SUITE_P(HideUnavailable, StoreBuying, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Hidden" : "Shown"; });

TEST_F(StoreScreen, FailedPurchaseIsExplainedOnTheScreen) {
    SpawnManager();
    KV_Store& store = SpawnStore();
    rig.store->CancelNextPurchase();
    ASSERT_TRUE(engine::ui::Press(*Banner(store, "gems_10").purchaseButton.Get()));
    // The screen puts "Purchase failed: " before the manager's reason, which is itself the
    // reason's name and the store's message.
    EXPECT_EQ(store.failureText->text,
              "Purchase failed: UserCancelled: The player closed the purchase");
    EXPECT_TRUE(rig.paid.empty());

    // The cancellation applied to one purchase. The second goes through and has to clear the old
    // message.
    ASSERT_TRUE(engine::ui::Press(*Banner(store, "gems_10").purchaseButton.Get()));
    EXPECT_EQ(store.failureText->text, "");
    EXPECT_EQ(rig.paid, std::vector<std::string>{"gems 10"});
}

TEST_F(StoreScreen, FillsOnceTheStoreComesUpAfterAFailedStart) {
    rig.store->FailInitializations(1, engine::InitializationFailureReason::PurchasingUnavailable);
    SpawnManager();
    KV_Store& store = SpawnStore();
    rt.Step();
    EXPECT_TRUE(store.banners.empty());

    // The rig sets the first retry to 1 s, so 1.1 s is just enough for it. The screen was made
    // while the store was down and fills without being rebuilt.
    rt.StepSeconds(1.1);
    // The rig's products have the default banner type, which here goes two to a row.
    EXPECT_EQ(Describe(store), "row(coins_100,no_ads) row(gems_10)");
}

TEST_F(StoreScreen, StandAloneBannerBindsItselfOnceTheStoreIsUp) {
    // Turned on before the manager starts, so the start itself stays unanswered until AnswerNow.
    rig.store->SetAnswerOnCall(true);
    rig.store->SetProductInfo("no_ads", "No Ads", "$4.99");
    SpawnManager();
    engine::GameObject* object =
        engine::Instantiate(engine::Prefab("LargeBanner"), &canvas_->GetTransform());
    ASSERT_NE(object, nullptr);
    auto& banner = *object->GetComponent<KV_StoreBanner>();
    // Set after Instantiate but before the first frame, which is in time: the banner binds itself
    // later, once the store is up.
    banner.autoInitialize = true;
    banner.productReference.list = engine::Ref<store_test::KV_IAPProductList>(rig.catalogue);
    banner.productReference.id = "no_ads";
    rt.StepFrames(2);
    EXPECT_EQ(banner.id, "");

    // The binding happens within this call, with no frame stepped. Answers are still held back
    // afterwards, so the press below checks the request and not a grant.
    ASSERT_TRUE(rig.store->AnswerNow());
    EXPECT_EQ(banner.id, "no_ads");
    EXPECT_EQ(banner.title->text, "No Ads");
    EXPECT_EQ(banner.purchaseButtonText->text, "$4.99");
    ASSERT_TRUE(engine::ui::Press(*banner.purchaseButton.Get()));
    EXPECT_EQ(rig.store->Calls().back().productId, "no_ads");
}

}  // namespace
