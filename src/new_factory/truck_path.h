#pragma once
// The areas where the New Factory's cheese forklifts load and unload: a forklift asks for a hand-over point,
// reserves it and hands over one boxed int 1 per value event. The point returned is not reserved.

#include <any>
#include <vector>

#include "economy/path_cell.h"

class ITruckLoadPath {
public:
    virtual ~ITruckLoadPath() = default;
    // `target` is set only on true.
    virtual bool TryGetLoadPoint(int load, PathCell*& target) = 0;
};

class ITruckUpLoadPath {
public:
    virtual ~ITruckUpLoadPath() = default;
    virtual bool TryGetUpLoadPoint(int upload, PathCell*& target) = 0;
};

// A porter's route towards a store.
class IWorkUploadPath {
public:
    virtual ~IWorkUploadPath() = default;
    virtual bool TryGetUploadPaths(PathCellList& paths, const std::vector<std::any>& lstParam) = 0;
};
