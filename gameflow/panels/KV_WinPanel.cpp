/*
 * Turns the star count into flags each time the win panel opens; the settings asset, when set,
 * overrides the panel's own useStars.
 */
#include "gameflow/panels/KV_WinPanel.h"

#include <cstddef>
#include <cstdint>

#include "gameflow/panels/KV_UISettings.h"

namespace Kelvane::UI {

namespace {

void SetIfSet(const engine::Ref<engine::BoolVariableInstancer>& flag, bool value) {
    if (engine::BoolVariableInstancer* target = flag.Get()) target->SetValue(value);
}

}  // namespace

bool KV_WinPanel::UseStars() const {
    if (const KV_UISettings* shared = settings.Get()) return shared->useStars;
    return useStars.Value();
}

void KV_WinPanel::SetVariables() {
    const bool withStars = UseStars();
    SetIfSet(useStarsVI, withStars);
    if (!withStars) {
        SetIfSet(showRetryButtonVI, false);
        return;
    }
    // Compared signed: a negative count is below every star count.
    const int64_t acquired = starsAcquired.Value();
    // With three stars and acquired at 2, 2 < 3 shows retry, and the loop sets flags 0 and 1 true
    // and flag 2 false.
    SetIfSet(showRetryButtonVI, acquired < static_cast<int64_t>(stars.size()));
    for (std::size_t i = 0; i < stars.size(); ++i)
        SetIfSet(stars[i], static_cast<int64_t>(i) < acquired);
}

}  // namespace Kelvane::UI
