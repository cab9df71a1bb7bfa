/*
 * Builds the hat, colour, shop and level-reward tables once each, on first use, and hands them out
 * by const reference, so pointers to their rows stay good until the program ends. The tables refer
 * to each other by row number: shop rows carry the id of the hat or colour they sell, and hat
 * rewards copy their row out of HatList(). Level lookups go through a map, while store products
 * are found by scanning the shop rows. Row order is therefore data, and a row inserted in the
 * middle shifts ids that other tables spell out as plain numbers.
 */
#include "services/item_catalogues.h"

namespace pibbet {

// The position alone gives the id: hat_beanie.png is the ninth row, and the shop's Beanie row
// names it as 9. Appending a hat keeps the existing ids; inserting or reordering would make shop
// rows and level rewards hand out the wrong hat.
const Catalogue<HatRow>& HatList() {
    static const Catalogue<HatRow> table({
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
    });
    return table;
}

// The names here differ from those in the shop: row 2 is "Black" here and "Ninjy" there. The two
// tables can be matched by id only, not by name.
const Catalogue<ColorRow>& ColorList() {
    static const Catalogue<ColorRow> table({
        {"Purple", "pibbet_body.png", "pibbet_eyelid.png", "pibbet_arm.png", "pibbet_hand.png", "",
         "hatbox_pibbet_purple"},
        {"Black", "pibbet_body_blk.png", "pibbet_eyelid_blk.png", "pibbet_arm_blk.png",
         "pibbet_hand_blk.png", "_blk", "hatbox_pibbet_black"},
        {"Orange", "pibbet_body_orng.png", "pibbet_eyelid_orng.png", "pibbet_arm_orng.png",
         "pibbet_hand_orng.png", "_orng", "hatbox_pibbet_orng"},
        {"Pink", "pibbet_body_pink.png", "pibbet_eyelid_pink.png", "pibbet_arm_pink.png",
         "pibbet_hand_pink.png", "_pink", "hatbox_pibbet_pink"},
        {"Green", "pibbet_body_grn.png", "pibbet_eyelid_grn.png", "pibbet_arm_grn.png",
         "pibbet_hand_grn.png", "_grn", "hatbox_pibbet_green"},
        {"Red", "pibbet_body_red.png", "pibbet_eyelid_red.png", "pibbet_arm_red.png",
         "pibbet_hand_red.png", "_red", "hatbox_pibbet_red"},
        {"Yellow", "pibbet_body_yel.png", "pibbet_eyelid_yel.png", "pibbet_arm_yel.png",
         "pibbet_hand_yel.png", "_yel", "hatbox_pibbet_yellow"},
    });
    return table;
}

namespace {

// Every colour has the same price, so it is set here and not passed in. The currency stays at its
// default, gumdrops. Nothing checks colorId against ColorList(), so a wrong number only shows when
// the row is used.
PurchaseObject ColorRowFor(const char* name, const char* image, int colorId, const char* text) {
    PurchaseObject row;
    row.name = name;
    row.image = image;
    row.type = PurchaseType::Color;
    row.cost = 1000;
    row.description = text;
    row.index = colorId;
    return row;
}

// Cost comes before the hat id, and both are plain numbers, so swapping them still compiles. For
// the Beanie, 250 is the price and 9 the hat.
PurchaseObject HatRowFor(const char* name, const char* image, double cost, int hatId,
                         const char* text) {
    PurchaseObject row;
    row.name = name;
    row.image = image;
    row.type = PurchaseType::Hat;
    row.cost = cost;
    row.description = text;
    row.index = hatId;
    return row;
}

// A power-up is identified by its kind text and has no table of its own, so index stays empty.
// Code that reads index has to look at the type first.
PurchaseObject PowerUpRow(const char* name, const char* image, double cost, const char* kind,
                          const char* text) {
    PurchaseObject row;
    row.name = name;
    row.image = image;
    row.type = PurchaseType::PowerUp;
    row.cost = cost;
    row.description = text;
    row.powerUpKind = kind;
    return row;
}

// The count is what the row grants as data, while the description repeats it as text for the
// player, as with 6000 and "6,000 Gumdrops". A change to one needs the same change to the other.
PurchaseObject GumdropPack(const char* name, double dollars, int count, const char* product,
                           const char* text) {
    PurchaseObject row;
    row.name = name;
    row.image = "shop_icon_gumdrop_pack";
    row.type = PurchaseType::GumdropPack;
    // Without this the default currency would apply and a cost of 0.99 would read as a price in
    // gumdrops.
    row.currencyType = CurrencyType::Cash;
    row.cost = dollars;
    row.description = text;
    row.count = count;
    row.productIdentifier = product;
    return row;
}

// Asking HatList() here builds that table first if nobody has used it yet, so the order of first
// calls doesn't matter. The id is range-checked by at() inside the catalogue: 0 or 25 would throw
// the first time CollectibleList() runs. The picture is the worn hat, not the hatbox preview.
CollectibleEntry HatEntry(int hatId) {
    CollectibleEntry entry;
    entry.type = CollectibleType::Hat;
    entry.imgPath = HatList()[hatId].imgPath;
    entry.index = hatId;
    entry.hat = HatList()[hatId];
    return entry;
}

}  // namespace

// A shop row number is not the id of the item it sells. Rows 1-6 are colours, 7-22 hats, 23-25
// power-ups and 26-28 gumdrop packs, so the Beanie is shop row 7 but hat 9. To reach the item,
// take the row's index and look that up in HatList() or ColorList(), depending on the type.
const Catalogue<PurchaseObject>& PurchaseObjectList() {
    static const Catalogue<PurchaseObject> table({
        ColorRowFor(
            "Ninjy", "shop_pibbet_black", 2,
            "Nimble and stealthy,\nNinjy knows how to\nsneak around without\ngetting caught."),
        ColorRowFor("Blink", "shop_pibbet_orng", 3,
                    "Childhood exposure to\nradiation gave Blink a\nhealthy orange glow."),
        ColorRowFor("Ms. Peggy", "shop_pibbet_pink", 4,
                    "Adorable and cute,\nMs. Peggy can charm her\nway through any obstacle."),
        ColorRowFor("Meep", "shop_pibbet_green", 5, "Nobody really knows\nmuch about Meep."),
        ColorRowFor("Toro", "shop_pibbet_red", 6,
                    "Brave Toro is both\na hothead and a\nhopeless romantic."),
        ColorRowFor("Dot", "shop_pibbet_yellow", 7,
                    "Happy-go-lucky Dot\ndoesn't take anything\nvery seriously."),
        HatRowFor("Beanie", "hatbox_beanie", 250, 9,
                  "Contrary to popular\nbelief, this hat will\nnot help you fly."),
        HatRowFor("Stovepipe", "hatbox_stovepipe", 500, 10,
                  "Getting ready for a\nnight on the town?\nTry the stovepipe hat."),
        HatRowFor("Newsboy", "hatbox_newsboy", 500, 11, "Hear ye, Hear ye!\nRead all about it!"),
        HatRowFor("Sheriff", "hatbox_sheriff", 1000, 12, "Reach for the sky!"),
        HatRowFor("Chef", "hatbox_chef", 500, 13, "Hurdy gurdy.\nBork bork bork."),
        HatRowFor("Pirate", "hatbox_pirate", 1000, 14, "For true authenticity,\nwear an eyepatch."),
        HatRowFor("Cat", "hatbox_ruby", 1000, 15, "Her name is Ruby."),
        HatRowFor("Zoot", "hatbox_pimp", 1500, 16, "Zoot suit sold seperately."),
        HatRowFor("Pickelhaube", "hatbox_pickelhaube", 500, 17,
                  "Wear this hat for proper\nprotection while riding\nmotorcycles."),
        HatRowFor("Fruit", "hatbox_fruit", 500, 18, "This hat is bananas.\nB-A-N-A-N-A-S."),
        HatRowFor("Viking", "hatbox_viking", 2000, 19,
                  "This hat strikes fear\ninto Kill blocks.\n(It does not make them\nless "
                  "dangerous however.)"),
        HatRowFor("Bow", "hatbox_bow", 250, 20,
                  "The ladies adore this\nbow. The gentlemen\ndon't mind it much either."),
        HatRowFor("High Style", "hatbox_fascinator", 1500, 21,
                  "This hat is sure to\nmake you the belle of\nthe ball."),
        HatRowFor("Femme\nFedora", "hatbox_femmefedora", 1000, 22,
                  "Show off your slick\nside with this stylin'\nfedora."),
        HatRowFor("Pillbox", "hatbox_pillbox", 500, 23,
                  "For a more sophisticated\nlook, try the pillbox hat."),
        HatRowFor("Newsgirl", "hatbox_newsgirl", 500, 24,
                  "Show some attitude with\nthis cute buckled lid."),
        PowerUpRow("Bullet Time", "shop_icon_bullettime", 50, "bulletTime",
                   "Slow down all moving\nobjects in a level so that\nyou can take your time."),
        PowerUpRow("Power Down", "shop_icon_powerdown", 100, "powerDown",
                   "Turn off the spike pegs\nand kill blocks with\nthis power up."),
        PowerUpRow("Beat A Level", "shop_icon_beatlevel", 500, "beatLevel",
                   "Can't beat that one level\nand it is driving you mad?\nTry using one of "
                   "these."),
        GumdropPack("Small\nGumdrop Pack", 0.99, 1000, "velk.small_gumdrop",
                    "Goody goody gumdrops!\n\n1000 Gumdrops"),
        GumdropPack("Medium\nGumdrop Pack", 4.99, 6000, "velk.medium_gumdrop",
                    "Help feed your hat\naddiction with these.\n\n6,000 Gumdrops"),
        GumdropPack("Large\nGumdrop Pack", 9.99, 15000, "velk.large_gumdrop",
                    "More gumdrops than\nyou can shake a stick at.\n\n15,000 Gumdrops"),
    });
    return table;
}

const std::map<int, const CollectibleEntry*>& CollectibleList() {
    // Index and hat stay empty here, so the type must be checked before either is read. As one
    // object serves all gumdrop levels, its address can't tell which level it came from.
    static const CollectibleEntry gumdrops = [] {
        CollectibleEntry entry;
        entry.type = CollectibleType::Gumdrops;
        entry.imgPath = "gumdrop.png";
        entry.count = 500;
        return entry;
    }();
    static const CollectibleEntry fedora = HatEntry(2);
    static const CollectibleEntry fez = HatEntry(3);
    static const CollectibleEntry mining = HatEntry(4);
    static const CollectibleEntry slouch = HatEntry(5);
    static const CollectibleEntry robot = HatEntry(6);
    static const CollectibleEntry jester = HatEntry(7);
    static const CollectibleEntry knight = HatEntry(8);
    // The map stores addresses of the static entries above, which live as long as the program, so
    // the pointers never dangle and nobody may delete them. Rewards sit on every fifth level from
    // 5 to 90, which makes 18: seven hats and eleven gumdrop entries of 500 each. The "King of
    // Candy" medal asks for 18 prizes, so the two numbers need to be kept in step.
    static const std::map<int, const CollectibleEntry*> table = {
        {5, &fedora},    {10, &gumdrops}, {15, &fez},      {20, &gumdrops}, {25, &gumdrops},
        {30, &mining},   {35, &gumdrops}, {40, &gumdrops}, {45, &slouch},   {50, &gumdrops},
        {55, &gumdrops}, {60, &robot},    {65, &gumdrops}, {70, &gumdrops}, {75, &jester},
        {80, &gumdrops}, {85, &gumdrops}, {90, &knight},
    };
    return table;
}

const CollectibleEntry* FindCollectible(int levelIndex) {
    // find() leaves the map as it is and simply misses for 0, negative or unlisted levels: 30
    // gives the mining hat, 31 gives nullptr.
    auto it = CollectibleList().find(levelIndex);
    return it == CollectibleList().end() ? nullptr : it->second;
}

const std::vector<std::string>& ITunesProductList() {
    static const std::vector<std::string> products = [] {
        std::vector<std::string> ids;
        for (const PurchaseObject& row : PurchaseObjectList()) {
            // Only rows with a product id pass, which are the three gumdrop packs. Since the list
            // is derived from the shop table, a new pack added there is included without a second
            // edit.
            if (row.productIdentifier) ids.push_back(*row.productIdentifier);
        }
        return ids;
    }();
    return products;
}

std::optional<int> FindPurchaseByProduct(const std::string& productIdentifier) {
    // Iterating a catalogue yields rows without their numbers, so the id is counted alongside. It
    // starts at 1 to fit the catalogue's numbering: "velk.medium_gumdrop" is found at 27, and
    // PurchaseObjectList()[27] is that same row.
    int id = 1;
    for (const PurchaseObject& row : PurchaseObjectList()) {
        // A row without a product id holds an empty optional, which compares unequal to any
        // string, so no separate check is needed.
        if (row.productIdentifier == productIdentifier) return id;
        ++id;
    }
    return std::nullopt;
}

}  // namespace pibbet
