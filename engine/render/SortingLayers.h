#pragma once
// Sorting layers by name: draw order across layers follows the order in which
// the layers are defined ("Default" is always there, first unless redefined).
// Unknown names sort as "Default".

#include <string>
#include <vector>

namespace SortingLayers {

// Replaces the table; "Default" is added at the front when missing.
void Define(const std::vector<std::string>& namesInDrawOrder);
const std::vector<std::string>& names();
// The layer's place in the draw order (0 for "Default" and unknown names
// unless "Default" was put elsewhere).
int ValueOf(const std::string& name);
bool Has(const std::string& name);

}  // namespace SortingLayers
