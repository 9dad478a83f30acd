#pragma once
// The primary-key interface of master records: the row's key values in key
// order, integers or texts. The data packs key their dictionaries by them.

#include <vector>

#include "data/tree/AppValue.h"

class IShapeMasterData {
public:
    virtual ~IShapeMasterData() = default;
    virtual std::vector<AppValue> primaryKeys() const = 0;
};
