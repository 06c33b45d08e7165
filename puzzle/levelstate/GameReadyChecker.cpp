/*
 * Turns a set of events into one flag each and polls the flags every frame while enabled. Awake
 * sizes the flags and connects the handlers, OnEventTriggered sets a flag, and Update calls
 * onSuccess once no flag is 0.
 */
#include "puzzle/levelstate/GameReadyChecker.h"

#include <algorithm>
#include <cstddef>

void GameReadyChecker::Awake() {
    listening_ +=
        engine::ConnectIfPresent<&GameReadyChecker::BeforeLoadingLevel>(beforeLoadingLevel, this);
    conditions_.assign(eventsToWait.size(), 0);
    for (std::size_t i = 0; i < eventsToWait.size(); ++i) {
        engine::VoidEvent* event = eventsToWait[i].Get();
        // An unset slot keeps its flag at 0, so it counts as an event still to come.
        if (event == nullptr) continue;
        const int32_t index = static_cast<int32_t>(i);
        listening_ += event->Connect(
            engine::VoidEvent::Handler::Lambda(this, [this, index] { OnEventTriggered(index); }));
    }
}

void GameReadyChecker::OnDestroy() { listening_.Clear(); }

void GameReadyChecker::BeforeLoadingLevel() {
    std::fill(conditions_.begin(), conditions_.end(), 0);
    SetEnabled(true);
}

void GameReadyChecker::OnEventTriggered(int32_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < conditions_.size())
        conditions_[static_cast<std::size_t>(index)] = 1;
}

void GameReadyChecker::Update() {
    for (int32_t fired : conditions_)
        if (fired == 0) return;
    onSuccess.Invoke();
    SetEnabled(false);
}
