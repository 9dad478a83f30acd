#pragma once
// The base of the typed table groups kept in the master-data pack
// (MasterTables and the feature groups): the pack they read from and the
// shapes their table properties answer. A group lives in the pack as an
// extension, so MasterDataPack::Reset drops its tables with the pack.

#include "data/master/DataPack.h"
#include "data/master/MasterDataPack.h"

class MasterTableGroup {
public:
    template <class R>
    using Slot = DataPack::Slot<R>;
    template <class K, class T>
    using KV = DataPack::KV<K, T>;
    template <class K, class T>
    using KVList = DataPack::KVList<K, T>;
    template <class K1, class K2, class T>
    using KKV = DataPack::KKV<K1, K2, T>;
    template <class K1, class K2, class K3, class T>
    using KKKV = DataPack::KKKV<K1, K2, K3, T>;

    explicit MasterTableGroup(MasterDataPack& pack) : pack_(pack) {}
    MasterDataPack& pack() const { return pack_; }

protected:
    MasterDataPack& pack_;
};
