/*
 * Supplies empty default hooks, so a derived asset overrides just those it needs.
 */
#include "framework/managed/KV_ManagedAsset.h"

namespace Kelvane::Utility {

void KV_ManagedAsset::OnEnablePlay() {}

void KV_ManagedAsset::OnDisablePlay() {}

void KV_ManagedAsset::OnUpdate(float deltaTime) { (void)deltaTime; }

}  // namespace Kelvane::Utility
