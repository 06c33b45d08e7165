/*
 * Turns a currency's events into what the panel shows. Enabling it draws the current value and
 * connects four handlers, and disabling it drops them. SetCurrentMoney is the path to both text
 * and bar: the text changes at once, while FillBarRoutine moves the bar over the following frames.
 * The event handlers add the default animations and then invoke the matching callback, narrowing
 * the amount from double to float only there.
 */
#include "gameflow/economy/KV_WalletPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "framework/utility/KV_Utility.h"

namespace Kelvane::Economy {

namespace {

// The bar's maximum is never taken below this, so a maximum of 0 shows a
// full bar for any positive amount instead of dividing by zero.
constexpr double kMinimumMax = 0.00001;
// The highlight fades up to this alpha and back to 0.
constexpr float kHighlightAlpha = 0.8f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;

using DoubleHandler = engine::Delegate<const double&>;

}  // namespace

void KV_WalletPanel::OnEnable() {
    KV_Currency* c = currency.Get();
    if (c == nullptr) return;
    // The bar is set outright first, so the routine started by SetCurrentMoney finds its target
    // already reached and the bar does not sweep on enabling.
    if (useFillBar)
        if (engine::ui::Image* bar = fillBar.Get()) bar->SetFillAmount(FillOf(c->Value()));
    SetCurrentMoney(c->Value());
    listening_ += c->AmountChangedEventDouble().Connect(
        DoubleHandler::Member<&KV_WalletPanel::PlayAmountChangedAnimation>(this));
    listening_ += c->EarnedEventDouble().Connect(
        DoubleHandler::Member<&KV_WalletPanel::PlayEarnedAnimation>(this));
    listening_ += c->InsufficientAmountEventDouble().Connect(
        DoubleHandler::Member<&KV_WalletPanel::PlayInsufficientCurrencyAnimation>(this));
    listening_ += c->SpentEventDouble().Connect(
        DoubleHandler::Member<&KV_WalletPanel::PlaySpendCurrencyAnimation>(this));
}

// OnEnable adds its connections anew each time; without this, a second enable would run each
// handler twice per event.
void KV_WalletPanel::OnDisable() { listening_.Clear(); }

float KV_WalletPanel::FillOf(double value) const {
    // With a maximum of 1000, 250 gives 0.25, and 1500 gives 1.5, which is cut to 1.
    const double fill = value / std::max(static_cast<double>(maxValue.Value()), kMinimumMax);
    // std::clamp hands a NaN straight back, and a NaN target never equals the bar's fill, so
    // FillBarRoutine would not end.
    if (std::isnan(fill)) return 0.0f;
    return static_cast<float>(std::clamp(fill, 0.0, 1.0));
}

void KV_WalletPanel::AppendAmount(std::string& out, double value) const {
    if (abbreviateValue) {
        out += Utility::KV_Utility::FormatNumberNoCase(value);
        return;
    }
    // Two decimalDigits build the format "N2", which shows 1234.5 as 1,234.50 in a US English
    // culture.
    std::string format = "N";
    engine::AppendNumber(format, decimalDigits);
    engine::AppendNumber(out, value, format, engine::CurrentCulture());
}

void KV_WalletPanel::SetCurrentMoney(double value) {
    displayedAmount_ = value;
    std::string text;
    AppendAmount(text, value);
    if (useFillBar) {
        // A routine still heading for an older target would pull against the new one each frame.
        // This stops every coroutine of the panel, so one added for another purpose would end here
        // too.
        StopAllCoroutines();
        const float target = FillOf(value);
        if (GetGameObject().ActiveInHierarchy()) {
            StartCoroutine(FillBarRoutine(target));
        } else if (engine::ui::Image* bar = fillBar.Get()) {
            // No frames run for an inactive panel: it shows the amount at once.
            bar->SetFillAmount(target);
        }
        if (showMaxValueInText) {
            text += '/';
            AppendAmount(text, static_cast<double>(maxValue.Value()));
        }
    }
    if (engine::ui::Text* label = amountText.Get()) label->text = std::move(text);
}

engine::Routine KV_WalletPanel::FillBarRoutine(float target) {
    while (engine::ui::Image* bar = fillBar.Get()) {
        // The exact comparison works because MoveTowards returns the target itself once it is
        // within one step. At a speed of 2 and frames of 0.02 s the step is 0.04, so going from 0
        // to 0.5 takes 13 frames.
        if (bar->FillAmount() == target) co_return;
        // A speed of 0 or less would never get there: it jumps instead.
        const float step = barFillSpeed > 0.0f ? barFillSpeed * engine::Time::DeltaTime()
                                               : std::numeric_limits<float>::infinity();
        bar->SetFillAmount(engine::Mathf::MoveTowards(bar->FillAmount(), target, step));
        co_await engine::NextFrame{};
    }
}

void KV_WalletPanel::Punch() {
    engine::Transform& transform = GetTransform();
    engine::TweenManager& tweens = engine::TweenManager::Current();
    // A punch cut off midway leaves the scale wherever it was. Resetting it to one keeps quick
    // repeats from building on each other, and makes one the panel's resting scale.
    tweens.Kill(transform);
    transform.SetLocalScale(engine::Vector3::one);
    tweens.PunchScale(transform, engine::Vector3::one * punchIntensity, punchDuration,
                      kPunchVibrato, kPunchElasticity);
}

// Each of the three parts is optional; without the group the images are recoloured but no fade
// starts.
void KV_WalletPanel::Highlight(const engine::Color& color) {
    if (engine::ui::Image* background = backgroundHighlight.Get()) background->color = color;
    if (engine::ui::Image* icon = currencyIconHighlight.Get()) icon->color = color;
    if (Utility::KV_UtilityAnimations* group = highlightGroup.Get())
        group->FadeInAndOut(0.0f, kHighlightAlpha, engine::Ease::Linear, 0.0f, 0.0f, 0.0f, {});
}

void KV_WalletPanel::PlayAmountChangedAnimation(const double& amount) {
    SetCurrentMoney(amount);
    if (useDefaultAnimations) Punch();
    onCurrencyAmountChanged.Invoke(static_cast<float>(amount));
}

void KV_WalletPanel::PlayEarnedAnimation(const double& amount) {
    onEarnedCurrency.Invoke(static_cast<float>(amount));
}

// No punch here: the amount-changed event of the same payment brings it.
void KV_WalletPanel::PlaySpendCurrencyAnimation(const double& amount) {
    if (useDefaultAnimations) Highlight(spendCurrencyColor);
    onSpendCurrency.Invoke(static_cast<float>(amount));
}

// Punches by itself, as it does not count on an amount-changed event to do so.
void KV_WalletPanel::PlayInsufficientCurrencyAnimation(const double& amount) {
    if (useDefaultAnimations) {
        Highlight(insufficientCurrencyColor);
        Punch();
    }
    onInsufficientCurrency.Invoke(static_cast<float>(amount));
}

}  // namespace Kelvane::Economy
