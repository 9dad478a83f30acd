#pragma once
// The read-only description of anything the player can receive, hold, spend
// or be offered: its name, unit, display formats, limits and description.
//
// Display formats are composite formats: {0} the item name, {1} the quantity
// shown (written with "#,0"), {2} the overflow mark ("+" or empty), {3} the
// unit. A format may leave any placeholder out.

#include <cstdint>
#include <optional>
#include <string>

class IItem {
public:
    virtual ~IItem() = default;

    // No name (the types whose name always comes from a master row) shows as
    // empty.
    virtual std::optional<std::string> itemName() const = 0;
    virtual std::string itemUnit() const = 0;
    virtual std::string itemDispFormatNameQtyUnit() const = 0;
    virtual std::string itemDispFormatNameQty() const = 0;
    virtual std::string itemDispFormatQtyUnit() const = 0;
    virtual std::string itemDispFormatQty() const = 0;
    virtual std::string itemDispFormatTimesQty() const = 0;
    // The holding limit; -1 when none is declared.
    virtual int32_t limitCount() const = 0;
    // The largest quantity shown as a number; larger ones show this value
    // and "+". Below 1: never capped.
    virtual int32_t limitDisplay() const = 0;
    virtual std::string itemDescription() const = 0;
};
