#pragma once
// The placeholder entries of the four data sets that no part of the world fills yet (each area's
// part replaces its entries by name).
#include "testserver/World.h"

namespace testserver {

class BaseData final : public WorldPart {
public:
    const char* name() const override { return "base data"; }
    void dataSetEntries(int set, std::vector<DataSetEntry>& out) const override;
};

}  // namespace testserver
