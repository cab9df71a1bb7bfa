// The game's fixed item tables: hats, spider colours, level collectibles and the shop's
// rows. Rows are numbered from 1; an item's id is its row number. Nothing writes them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pibbet {

// Rows numbered from 1. Find gives nullptr outside the table, so an id read from a save
// file or a store event can be checked before use.
template <class Row>
class Catalogue {
public:
    explicit Catalogue(std::vector<Row> rows) : rows_(std::move(rows)) {}

    int Count() const { return static_cast<int>(rows_.size()); }
    bool Has(int id) const { return id >= 1 && id <= Count(); }
    const Row* Find(int id) const { return Has(id) ? &rows_[id - 1] : nullptr; }
    // Only for ids known to be in the table.
    const Row& operator[](int id) const { return rows_.at(id - 1); }

    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

private:
    std::vector<Row> rows_;
};

struct HatRow {
    std::string imgPath;  // the image the spider wears
    // Where the image sits from the spider's centre at its normal scale; previews scale it.
    double xOffset = 0;
    double yOffset = 0;
    std::string hatboxImgPath;  // preview base name, without ".png" / "_ipad.png"
};

struct ColorRow {
    std::string name;
    std::string bodyImg;
    std::string eyelidImg;
    std::string armImg;
    std::string handImg;
    std::string animColorExtension;  // "pibbet_anims" + this + ".png"
    std::string hatboxImg;           // preview base name, without "_md.png" / "_lg.png"
};

enum class CollectibleType { Hat, Gumdrops };

struct CollectibleEntry {
    CollectibleType type = CollectibleType::Gumdrops;
    std::string imgPath;  // what the collectible looks like in the level
    // Hat entries: the hat's id and a copy of its row.
    std::optional<int> index;
    std::optional<HatRow> hat;
    // The gumdrop entry: how many it gives.
    std::optional<int> count;
};

enum class PurchaseType { Color, Hat, PowerUp, GumdropPack };
enum class CurrencyType { Gumdrop, Cash };

struct PurchaseObject {
    std::string name;  // "\n" breaks the card title; also the tail of "SumPurchase_"
    std::string image;
    PurchaseType type = PurchaseType::Hat;
    CurrencyType currencyType = CurrencyType::Gumdrop;
    double cost = 0;  // gumdrops, or dollars for cash rows
    std::string description;
    // Colour and hat rows: the ColorList / HatList id.
    std::optional<int> index;
    // Power-up rows: the inventory kind, e.g. "bulletTime".
    std::optional<std::string> powerUpKind;
    // Gumdrop packs only.
    std::optional<int> count;
    std::optional<std::string> productIdentifier;
};

// Row 1 is no hat, owned by everyone; 2-8 come from collectibles, 9-24 from the shop.
const Catalogue<HatRow>& HatList();
// Row 1 is owned by everyone; 2-7 are sold in the shop.
const Catalogue<ColorRow>& ColorList();
// In shop order.
const Catalogue<PurchaseObject>& PurchaseObjectList();

// The reward of a built-in level's collectible; nullptr for a level without one. Every
// gumdrop level shares one entry.
const CollectibleEntry* FindCollectible(int levelIndex);
// Every level that has a collectible, by level index.
const std::map<int, const CollectibleEntry*>& CollectibleList();

// The store's product ids, in shop order; handed to the store's product loading.
const std::vector<std::string>& ITunesProductList();
// The first shop row selling that store product; nothing for an unknown product.
std::optional<int> FindPurchaseByProduct(const std::string& productIdentifier);

}  // namespace pibbet
