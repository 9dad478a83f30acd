#include "engine/bundle/DataAsset.h"

DataAsset::DataAsset(AssetType kind, std::string name, std::string json, std::string recordType)
    : Asset(kind, std::move(name)), json_(std::move(json)), recordType_(std::move(recordType)) {}

void DataAsset::OnDestroy() {
    json_.clear();
    json_.shrink_to_fit();
}
