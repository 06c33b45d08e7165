#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "framework/utility/KV_Dictionary.h"

class BrickType;

// The id byte of every brick kind in the saved game, authored once
// (content/puzzle/save.json). A stored file names kinds only by these bytes,
// so an id, once shipped, never changes and is never given to another kind;
// a new kind takes a new byte. The file stores byte + 1 (0 is "no kind"), so
// bytes run from 0 to 254 and no two kinds share one: content that breaks
// either is rejected when it loads.
class BrickTypeDictionary : public engine::Asset {
  public:
    using Ids = Kelvane::KV_Dictionary<engine::Ref<BrickType>, int32_t>;

    // The highest byte a kind may have.
    static constexpr int32_t kMaxId = 254;

    Ids dictionary;

    // The kind's byte; false when the kind has none or its byte is out of
    // range (a dictionary made in code may hold one).
    bool TryGetId(const BrickType& kind, uint8_t& id) const;

    // What content got wrong: a missing kind, a byte out of range, a byte
    // given twice. Empty when nothing.
    std::string Problem() const;
};
