/*
 * Checks the fixed tables of hats, colours, shop rows and level prizes, and the links between
 * them. Ids count from 1, and shop rows and prizes refer to hats and colours by those ids, so
 * moving a row would break the references. One test repeats the tables value by value; the others
 * check lookups, that references land on existing rows, and which levels give a prize.
 */
#include "services/item_catalogues.h"

#include <gtest/gtest.h>

namespace pibbet {
namespace {

TEST(ItemCatalogues, TablesAreNumberedFromOne) {
    EXPECT_EQ(HatList().Count(), 24);
    EXPECT_EQ(ColorList().Count(), 7);
    EXPECT_EQ(PurchaseObjectList().Count(), 28);

    EXPECT_EQ(HatList()[1].imgPath, "hat_none.png");
    // The hatbox name carries no .png, unlike imgPath in the same row.
    EXPECT_EQ(HatList()[24].hatboxImgPath, "hatbox_newsgirl");
    EXPECT_EQ(HatList()[7].xOffset, -9);
    EXPECT_EQ(HatList()[7].yOffset, -27);
    EXPECT_EQ(ColorList()[1].animColorExtension, "");
    EXPECT_EQ(ColorList()[5].name, "Green");
    EXPECT_EQ(ColorList()[5].animColorExtension, "_grn");

    // Find answers an id outside 1 to Count with null: zero, a negative number and one past the
    // end are tried, 25 for the 24 hats and 8 for the 7 colours.
    for (int id : {0, -1, 25}) EXPECT_EQ(HatList().Find(id), nullptr) << id;
    for (int id : {0, 8}) EXPECT_EQ(ColorList().Find(id), nullptr) << id;
    EXPECT_EQ(PurchaseObjectList().Find(29), nullptr);
}

// The tables as shipped: the art, the store, the analytics ids and the profile's stored
// indexes all depend on these values, so each one is written out here once more.
TEST(ItemCatalogues, RowsHoldTheShippedValues) {
    // A plain copy of the expected columns, kept separate from HatRow so that the test does not
    // take its expectations from the table it checks.
    struct Hat {
        const char* imgPath;
        double x, y;
        const char* hatbox;
    };
    const std::vector<Hat> hats = {
        {"hat_none.png", 0, 0, "hat_none"},
        {"hat_fedora.png", -3, -15, "hatbox_fedora"},
        {"hat_fez.png", -8, -17, "hatbox_fez"},
        {"hat_mining.png", 1, -12, "hatbox_mining"},
        {"hat_slouch.png", -1, -14, "hatbox_slouch"},
        {"hat_robot.png", -2, -22, "hatbox_robot"},
        {"hat_jester.png", -9, -27, "hatbox_jester"},
        {"hat_knight.png", -5, -21, "hatbox_knight"},
        {"hat_beanie.png", -5, -18, "hatbox_beanie"},
        {"hat_stovepipe.png", -6, -21, "hatbox_stovepipe"},
        {"hat_newsboy.png", -2, -12, "hatbox_newsboy"},
        {"hat_sheriff.png", -6, -21, "hatbox_sheriff"},
        {"hat_chef.png", -10, -23, "hatbox_chef"},
        {"hat_pirate.png", -3, -19, "hatbox_pirate"},
        {"hat_ruby.png", -4, -19, "hatbox_ruby"},
        {"hat_pimp.png", -1, -19, "hatbox_pimp"},
        {"hat_pickelhaube.png", -1, -20, "hatbox_pickelhaube"},
        {"hat_fruit.png", -8, -18, "hatbox_fruit"},
        {"hat_viking.png", -2, -19, "hatbox_viking"},
        {"hat_bow.png", -10, -12, "hatbox_bow"},
        {"hat_fascinator.png", -12, -10, "hatbox_fascinator"},
        {"hat_femmefedora.png", 0, -15, "hatbox_femmefedora"},
        {"hat_pillbox.png", -4, -12, "hatbox_pillbox"},
        {"hat_newsgirl.png", 0, -11, "hatbox_newsgirl"},
    };
    // Stops here if the sizes differ, because the loop runs over the table's ids and would
    // otherwise read past the end of the expected rows.
    ASSERT_EQ(HatList().Count(), static_cast<int>(hats.size()));
    for (int id = 1; id <= HatList().Count(); ++id) {
        // Ids start at 1 and the vector at 0, so hat 7 is compared with hats[6], the jester.
        const Hat& want = hats[id - 1];
        const HatRow& row = HatList()[id];
        EXPECT_EQ(row.imgPath, want.imgPath) << "hat " << id;
        EXPECT_EQ(row.xOffset, want.x) << "hat " << id;
        EXPECT_EQ(row.yOffset, want.y) << "hat " << id;
        EXPECT_EQ(row.hatboxImgPath, want.hatbox) << "hat " << id;
    }

    // The four body part pictures share one suffix and are built from it below. The hatbox name is
    // written out because it follows no single rule: black uses the full word, orange the short
    // form.
    struct Color {
        const char* name;
        const char* suffix;  // of the body, eyelid, arm and hand images
        const char* anim;
        const char* hatbox;
    };
    const std::vector<Color> colors = {
        {"Purple", "", "", "hatbox_pibbet_purple"},
        {"Black", "_blk", "_blk", "hatbox_pibbet_black"},
        {"Orange", "_orng", "_orng", "hatbox_pibbet_orng"},
        {"Pink", "_pink", "_pink", "hatbox_pibbet_pink"},
        {"Green", "_grn", "_grn", "hatbox_pibbet_green"},
        {"Red", "_red", "_red", "hatbox_pibbet_red"},
        {"Yellow", "_yel", "_yel", "hatbox_pibbet_yellow"},
    };
    ASSERT_EQ(ColorList().Count(), static_cast<int>(colors.size()));
    for (int id = 1; id <= ColorList().Count(); ++id) {
        const Color& want = colors[id - 1];
        const ColorRow& row = ColorList()[id];
        // Made a std::string so it can be joined with the literals: colour 5 has "_grn", which
        // gives pibbet_body_grn.png.
        const std::string suffix = want.suffix;
        EXPECT_EQ(row.name, want.name) << "colour " << id;
        EXPECT_EQ(row.bodyImg, "pibbet_body" + suffix + ".png") << "colour " << id;
        EXPECT_EQ(row.eyelidImg, "pibbet_eyelid" + suffix + ".png") << "colour " << id;
        EXPECT_EQ(row.armImg, "pibbet_arm" + suffix + ".png") << "colour " << id;
        EXPECT_EQ(row.handImg, "pibbet_hand" + suffix + ".png") << "colour " << id;
        EXPECT_EQ(row.animColorExtension, want.anim) << "colour " << id;
        EXPECT_EQ(row.hatboxImg, want.hatbox) << "colour " << id;
    }

    using T = PurchaseType;
    // The optional fields depend on the type: colours and hats have an index, power-ups a kind,
    // gumdrop packs a count and a product. Fields left off the end of a row below stay empty, and
    // {} skips one in the middle.
    struct Shop {
        const char* name;
        const char* image;
        PurchaseType type;
        double cost;
        std::optional<int> index;
        std::optional<std::string> kind;
        std::optional<int> count;
        std::optional<std::string> product;
    };
    // Six colours, sixteen hats, three power-ups and three packs make the 28 rows. Colour 1 and
    // hats 1 to 8 are not sold, so the indexes begin at 2 and 9.
    const std::vector<Shop> shop = {
        {"Ninjy", "shop_pibbet_black", T::Color, 1000, 2},
        {"Blink", "shop_pibbet_orng", T::Color, 1000, 3},
        {"Ms. Peggy", "shop_pibbet_pink", T::Color, 1000, 4},
        {"Meep", "shop_pibbet_green", T::Color, 1000, 5},
        {"Toro", "shop_pibbet_red", T::Color, 1000, 6},
        {"Dot", "shop_pibbet_yellow", T::Color, 1000, 7},
        {"Beanie", "hatbox_beanie", T::Hat, 250, 9},
        {"Stovepipe", "hatbox_stovepipe", T::Hat, 500, 10},
        {"Newsboy", "hatbox_newsboy", T::Hat, 500, 11},
        {"Sheriff", "hatbox_sheriff", T::Hat, 1000, 12},
        {"Chef", "hatbox_chef", T::Hat, 500, 13},
        {"Pirate", "hatbox_pirate", T::Hat, 1000, 14},
        {"Cat", "hatbox_ruby", T::Hat, 1000, 15},
        {"Zoot", "hatbox_pimp", T::Hat, 1500, 16},
        {"Pickelhaube", "hatbox_pickelhaube", T::Hat, 500, 17},
        {"Fruit", "hatbox_fruit", T::Hat, 500, 18},
        {"Viking", "hatbox_viking", T::Hat, 2000, 19},
        {"Bow", "hatbox_bow", T::Hat, 250, 20},
        {"High Style", "hatbox_fascinator", T::Hat, 1500, 21},
        {"Femme\nFedora", "hatbox_femmefedora", T::Hat, 1000, 22},
        {"Pillbox", "hatbox_pillbox", T::Hat, 500, 23},
        {"Newsgirl", "hatbox_newsgirl", T::Hat, 500, 24},
        {"Bullet Time", "shop_icon_bullettime", T::PowerUp, 50, {}, "bulletTime"},
        {"Power Down", "shop_icon_powerdown", T::PowerUp, 100, {}, "powerDown"},
        {"Beat A Level", "shop_icon_beatlevel", T::PowerUp, 500, {}, "beatLevel"},
        {"Small\nGumdrop Pack",
         "shop_icon_gumdrop_pack",
         T::GumdropPack,
         0.99,
         {},
         {},
         1000,
         "velk.small_gumdrop"},
        {"Medium\nGumdrop Pack",
         "shop_icon_gumdrop_pack",
         T::GumdropPack,
         4.99,
         {},
         {},
         6000,
         "velk.medium_gumdrop"},
        {"Large\nGumdrop Pack",
         "shop_icon_gumdrop_pack",
         T::GumdropPack,
         9.99,
         {},
         {},
         15000,
         "velk.large_gumdrop"},
    };
    ASSERT_EQ(PurchaseObjectList().Count(), static_cast<int>(shop.size()));
    for (int id = 1; id <= PurchaseObjectList().Count(); ++id) {
        const Shop& want = shop[id - 1];
        const PurchaseObject& row = PurchaseObjectList()[id];
        // Adds the row number to every failure in this turn of the loop, so the checks need no
        // message of their own.
        SCOPED_TRACE("shop row " + std::to_string(id));
        EXPECT_EQ(row.name, want.name);
        EXPECT_EQ(row.image, want.image);
        EXPECT_EQ(row.type, want.type);
        // The currency has no column above because it follows from the type: packs cost real
        // money, all else costs gumdrops.
        EXPECT_EQ(row.currencyType,
                  want.type == T::GumdropPack ? CurrencyType::Cash : CurrencyType::Gumdrop);
        EXPECT_EQ(row.cost, want.cost);
        // Two optionals are equal when both are empty, so this also fails if a row has an index it
        // should not have.
        EXPECT_EQ(row.index, want.index);
        EXPECT_EQ(row.powerUpKind, want.kind);
        EXPECT_EQ(row.count, want.count);
        EXPECT_EQ(row.productIdentifier, want.product);
    }
}

// Checks the rules behind the rows and not their exact values, so a new row is covered without
// being listed here.
TEST(ItemCatalogues, ShopRowsPointIntoTheTables) {
    for (const PurchaseObject& row : PurchaseObjectList()) {
        switch (row.type) {
            case PurchaseType::Color:
                // Must be an ASSERT: the next line reads the optional, which is not allowed when
                // it is empty.
                ASSERT_TRUE(row.index);
                EXPECT_TRUE(ColorList().Has(*row.index)) << row.name;
                break;
            case PurchaseType::Hat:
                ASSERT_TRUE(row.index);
                // Hats below 9 are not for sale. Numbers 2 to 8 are the prizes won on levels, as
                // the collectibles test shows.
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
        // The other half of the switch: a count and a product id belong to packs alone, and
        // everything else is paid for in gumdrops.
        if (row.type != PurchaseType::GumdropPack) {
            EXPECT_FALSE(row.count) << row.name;
            EXPECT_FALSE(row.productIdentifier) << row.name;
            EXPECT_EQ(row.currencyType, CurrencyType::Gumdrop) << row.name;
        }
    }
    // Display names that differ from the hat file stems.
    EXPECT_EQ(PurchaseObjectList()[13].name, "Cat");
    // Follows the link by hand: shop row 13 has index 15, and hat 15 is hat_ruby.png. The id of a
    // shop row is not the id of its hat.
    EXPECT_EQ(HatList()[*PurchaseObjectList()[13].index].imgPath, "hat_ruby.png");
    EXPECT_EQ(PurchaseObjectList()[14].name, "Zoot");
    EXPECT_EQ(HatList()[*PurchaseObjectList()[14].index].imgPath, "hat_pimp.png");
    EXPECT_EQ(PurchaseObjectList()[23].powerUpKind, "bulletTime");
    EXPECT_EQ(PurchaseObjectList()[23].cost, 50);
}

TEST(ItemCatalogues, TwoLineNames) {
    for (int id = 1; id <= PurchaseObjectList().Count(); ++id) {
        bool twoLines = PurchaseObjectList()[id].name.find('\n') != std::string::npos;
        // Exactly four names hold a line break: row 20, Femme Fedora, and the three packs from 26
        // on. The comparison works both ways, so a break in another name fails as well.
        EXPECT_EQ(twoLines, id == 20 || id >= 26) << id;
    }
    EXPECT_EQ(PurchaseObjectList()[26].name, "Small\nGumdrop Pack");
}

TEST(ItemCatalogues, StoreProducts) {
    // The order is checked too, small to large, the same as the packs have in the shop.
    EXPECT_EQ(ITunesProductList(),
              (std::vector<std::string>{"velk.small_gumdrop", "velk.medium_gumdrop",
                                        "velk.large_gumdrop"}));
    // The result is the shop row's id, counted from 1, so it can be used directly in
    // PurchaseObjectList(). An unknown product gives an empty optional.
    EXPECT_EQ(FindPurchaseByProduct("velk.small_gumdrop"), 26);
    EXPECT_EQ(FindPurchaseByProduct("velk.large_gumdrop"), 28);
    EXPECT_EQ(PurchaseObjectList()[27].count, 6000);
    EXPECT_EQ(PurchaseObjectList()[28].cost, 9.99);
    EXPECT_FALSE(FindPurchaseByProduct("velk.huge_gumdrop"));
    EXPECT_FALSE(FindPurchaseByProduct(""));
}

TEST(ItemCatalogues, CollectiblesOnEveryFifthLevel) {
    // One entry for every fifth level up to 90: 90 / 5 = 18.
    EXPECT_EQ(CollectibleList().size(), 18u);
    // Runs one level past both ends, 0 and 91. Level 0 needs its own condition because 0 % 5 is
    // also 0.
    for (int level = 0; level <= 91; ++level) {
        EXPECT_EQ(FindCollectible(level) != nullptr, level > 0 && level <= 90 && level % 5 == 0)
            << level;
    }
    // Compares addresses, not contents: the gumdrop levels share a single entry. The count at the
    // end of this test depends on that.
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
    // Counted in the loop so that the sum below follows the list of cases.
    int hatLevels = 0;
    // Hats 2 to 8 in rising order, on level 5 and then on every fifteenth. Only the first element
    // names Case, which is enough for the compiler to work out the type of the list.
    for (Case c : {Case{5, 2}, {15, 3}, {30, 4}, {45, 5}, {60, 6}, {75, 7}, {90, 8}}) {
        const CollectibleEntry& entry = *FindCollectible(c.level);
        EXPECT_EQ(entry.type, CollectibleType::Hat) << c.level;
        EXPECT_EQ(entry.index, c.hat) << c.level;
        // The entry also links to the hat's own row, which the next line reads, so a missing link
        // must stop the test first.
        ASSERT_TRUE(entry.hat);
        EXPECT_EQ(entry.hat->hatboxImgPath, HatList()[c.hat].hatboxImgPath);
        EXPECT_EQ(entry.imgPath, HatList()[c.hat].imgPath);
        ++hatLevels;
    }
    int gumdropLevels = 0;
    for (const auto& [level, entry] : CollectibleList()) {
        // Finds the gumdrop levels by the shared address. A level with an equal but separate entry
        // would not be counted.
        if (entry == &gumdrops) ++gumdropLevels;
    }
    // 11 gumdrop levels and 7 hat levels fill all 18, so no level holds a third kind of prize or a
    // hat missing from the cases.
    EXPECT_EQ(gumdropLevels + hatLevels, 18);
    EXPECT_EQ(gumdropLevels, 11);
}

}  // namespace
}  // namespace pibbet
