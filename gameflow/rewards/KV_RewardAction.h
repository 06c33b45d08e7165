#pragma once

#include <string>

#include "engine/assets/Asset.h"

namespace Kelvane::Quests {

// What a reward does with its amount: earn a currency, raise events, grant
// infinite energy. A data asset shared by every reward that names it (a
// calendar day, a mission prize, a store product), so it keeps no state of
// a claim. Only the derived actions are authored.
class KV_RewardAction : public engine::Asset {
  public:
    // Put around the amount's text by GetAmountString.
    std::string amountStringPrefix;
    std::string amountStringSuffix;
    // Show the amount compacted ("1.23K") instead of in full.
    bool useShortenedAmountFormat = false;

    // Called by KV_Reward::Claim with the reward's amount. Does nothing here.
    virtual void Execute(double amount);
    // The sprite shown beside the reward, by its name in the content; empty
    // for none (as here).
    virtual std::string Icon() const;
    // The text shown for `amount`: prefix, the number (NumberText), suffix.
    virtual std::string GetAmountString(double amount) const;

  protected:
    KV_RewardAction() = default;

    // The amount as shown: compacted in the device culture when
    // useShortenedAmountFormat is on, else its plain text ("2.5", "1000").
    std::string NumberText(double amount) const;
    // prefix + text + suffix.
    std::string Framed(const std::string& text) const;
};

}  // namespace Kelvane::Quests
