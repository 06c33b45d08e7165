#pragma once

#include "engine/core/Object.h"
#include "gameflow/economy/KV_Drop.h"

namespace Kelvane::Economy {

class KV_Currency;

// A drop worth an amount of a currency. Collecting it credits the amount
// without the amount-changed event; the event follows when the collection
// ends (the drop lands in the wallet), so the wallet counts up on arrival.
class KV_CurrencyDrop : public KV_Drop {
  public:
    engine::Ref<KV_Currency> currency;

    void OnCollect() override;
    void OnComplete() override;
};

}  // namespace Kelvane::Economy
