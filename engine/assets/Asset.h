#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// A named data object authored in content/ (or made by code). The asset
// database owns it; everyone else holds a Ref. OnLoad runs once after the
// whole content set is read and every reference between assets is resolved
// (for an asset made by code: when it is added to the database); OnUnload
// runs before the asset is destroyed, while every other asset still exists.
// The name is how content and scene builders find the asset, so it does not
// change while the asset is in a database.
class Asset : public Object {
  public:
    using Object::Object;
    ~Asset() override = default;

    virtual void OnLoad() {}
    virtual void OnUnload() {}
};

}  // namespace engine
