/*
 * Earn without the update still raises the earned list; only amount-changed waits for Update, and
 * without a currency both steps do nothing.
 */
#include "gameflow/economy/KV_CurrencyDrop.h"

#include "gameflow/economy/KV_Currency.h"

namespace Kelvane::Economy {

void KV_CurrencyDrop::OnCollect() {
    if (KV_Currency* c = currency.Get()) c->Earn(static_cast<double>(Value()), false);
}

void KV_CurrencyDrop::OnComplete() {
    if (KV_Currency* c = currency.Get()) c->Update();
}

}  // namespace Kelvane::Economy
