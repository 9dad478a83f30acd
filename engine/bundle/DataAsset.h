#pragma once
// Assets that a bundle carries as JSON text: a template in its data form,
// an animator controller or clip, a typed record, skeletal data and an
// animation reference. The layers that own those kinds parse the text; the
// engine only keeps it with its kind and, for records, the record type.

#include <string>

#include "engine/asset/Asset.h"

class DataAsset : public Asset {
public:
    DataAsset(AssetType kind, std::string name, std::string json, std::string recordType = {});

    const std::string& json() const { return json_; }
    // For records: the type named in the manifest ("RoomAssets"); else empty.
    const std::string& recordType() const { return recordType_; }

protected:
    void OnDestroy() override;

private:
    std::string json_;
    std::string recordType_;
};
