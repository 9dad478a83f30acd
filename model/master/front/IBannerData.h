#pragma once
// What a banner strip shows of an entry, shared by master banners and news
// entries.

#include <cstdint>
#include <string>

class IBannerData {
public:
    virtual ~IBannerData() = default;
    virtual int32_t baseBannerId() const = 0;
    virtual std::string baseImagePath() const = 0;
    virtual int32_t baseTransitionId() const = 0;
    virtual int32_t baseOsType() const = 0;
    virtual int32_t basePriority() const = 0;
    virtual std::string baseOpenDate() const = 0;
    virtual std::string baseCloseDate() const = 0;
    virtual int32_t baseTransitionInfoId() const = 0;
};
