#include "services/item_catalogues.h"

#include <gtest/gtest.h>

namespace pibbet {
namespace {

TEST(ItemCatalogues, TablesAreNumberedFromOne) {
    EXPECT_EQ(HatList().Count(), 24);
    EXPECT_EQ(ColorList().Count(), 7);
    EXPECT_EQ(PurchaseObjectList().Count(), 28);

    EXPECT_EQ(HatList()[1].imgPath, "hat_none.png");
    EXPECT_EQ(HatList()[24].hatboxImgPath, "hatbox_newsgirl");
    EXPECT_EQ(HatList()[7].xOffset, -9);
    EXPECT_EQ(HatList()[7].yOffset, -27);
    EXPECT_EQ(ColorList()[1].animColorExtension, "");
    EXPECT_EQ(ColorList()[5].name, "Green");
    EXPECT_EQ(ColorList()[5].animColorExtension, "_grn");

    for (int id : {0, -1, 25}) EXPECT_EQ(HatList().Find(id), nullptr) << id;
    for (int id : {0, 8}) EXPECT_EQ(ColorList().Find(id), nullptr) << id;
    EXPECT_EQ(PurchaseObjectList().Find(29), nullptr);
}

TEST(ItemCatalogues, ShopRowsPointIntoTheTables) {
    for (const PurchaseObject& row : PurchaseObjectList()) {
        switch (row.type) {
            case PurchaseType::Color:
                ASSERT_TRUE(row.index);
                EXPECT_TRUE(ColorList().Has(*row.index)) << row.name;
                break;
            case PurchaseType::Hat:
                ASSERT_TRUE(row.index);
                EXPECT_GE(*row.index, 9) << row.name;
                EXPECT_TRUE(HatList().Has(*row.index)) << row.name;
                break;
            case PurchaseType::PowerUp:
                EXPECT_TRUE(row.powerUpKind) << row.name;
                EXPECT_FALSE(row.index) << row.name;
                break;
            case PurchaseType::GumdropPack:
                EXPECT_FALSE(row.index) << row.name;
                EXPECT_FALSE(row.powerUpKind) << row.name;
                EXPECT_EQ(row.currencyType, CurrencyType::Cash) << row.name;
                break;
        }
        if (row.type != PurchaseType::GumdropPack) {
            EXPECT_FALSE(row.count) << row.name;
            EXPECT_FALSE(row.productIdentifier) << row.name;
            EXPECT_EQ(row.currencyType, CurrencyType::Gumdrop) << row.name;
        }
    }
    // Display names that differ from the hat file stems.
    EXPECT_EQ(PurchaseObjectList()[13].name, "Cat");
    EXPECT_EQ(HatList()[*PurchaseObjectList()[13].index].imgPath, "hat_ruby.png");
    EXPECT_EQ(PurchaseObjectList()[14].name, "Zoot");
    EXPECT_EQ(HatList()[*PurchaseObjectList()[14].index].imgPath, "hat_pimp.png");
    EXPECT_EQ(PurchaseObjectList()[23].powerUpKind, "bulletTime");
    EXPECT_EQ(PurchaseObjectList()[23].cost, 50);
}

TEST(ItemCatalogues, TwoLineNames) {
    for (int id = 1; id <= PurchaseObjectList().Count(); ++id) {
        bool twoLines = PurchaseObjectList()[id].name.find('\n') != std::string::npos;
        EXPECT_EQ(twoLines, id == 20 || id >= 26) << id;
    }
    EXPECT_EQ(PurchaseObjectList()[26].name, "Small\nGumdrop Pack");
}

TEST(ItemCatalogues, StoreProducts) {
    EXPECT_EQ(ITunesProductList(), (std::vector<std::string>{
                                       "velk.small_gumdrop", "velk.medium_gumdrop",
                                       "velk.large_gumdrop"}));
    EXPECT_EQ(FindPurchaseByProduct("velk.small_gumdrop"), 26);
    EXPECT_EQ(FindPurchaseByProduct("velk.large_gumdrop"), 28);
    EXPECT_EQ(PurchaseObjectList()[27].count, 6000);
    EXPECT_EQ(PurchaseObjectList()[28].cost, 9.99);
    EXPECT_FALSE(FindPurchaseByProduct("velk.huge_gumdrop"));
    EXPECT_FALSE(FindPurchaseByProduct(""));
}

TEST(ItemCatalogues, CollectiblesOnEveryFifthLevel) {
    EXPECT_EQ(CollectibleList().size(), 18u);
    for (int level = 0; level <= 91; ++level) {
        EXPECT_EQ(FindCollectible(level) != nullptr, level > 0 && level <= 90 && level % 5 == 0)
            << level;
    }
    EXPECT_EQ(FindCollectible(10), FindCollectible(20));
    const CollectibleEntry& gumdrops = *FindCollectible(10);
    EXPECT_EQ(gumdrops.type, CollectibleType::Gumdrops);
    EXPECT_EQ(gumdrops.count, 500);
    EXPECT_EQ(gumdrops.imgPath, "gumdrop.png");
    EXPECT_FALSE(gumdrops.index);

    struct Case {
        int level;
        int hat;
    };
    int hatLevels = 0;
    for (Case c : {Case{5, 2}, {15, 3}, {30, 4}, {45, 5}, {60, 6}, {75, 7}, {90, 8}}) {
        const CollectibleEntry& entry = *FindCollectible(c.level);
        EXPECT_EQ(entry.type, CollectibleType::Hat) << c.level;
        EXPECT_EQ(entry.index, c.hat) << c.level;
        ASSERT_TRUE(entry.hat);
        EXPECT_EQ(entry.hat->hatboxImgPath, HatList()[c.hat].hatboxImgPath);
        EXPECT_EQ(entry.imgPath, HatList()[c.hat].imgPath);
        ++hatLevels;
    }
    int gumdropLevels = 0;
    for (const auto& [level, entry] : CollectibleList()) {
        if (entry == &gumdrops) ++gumdropLevels;
    }
    EXPECT_EQ(gumdropLevels + hatLevels, 18);
    EXPECT_EQ(gumdropLevels, 11);
}

}  // namespace
}  // namespace pibbet
