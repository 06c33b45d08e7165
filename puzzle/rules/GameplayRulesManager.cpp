#include "puzzle/rules/GameplayRulesManager.h"

#include <algorithm>
#include <utility>

#include "engine/atoms/AtomEvent.h"
#include "engine/routine/Waits.h"
#include "puzzle/conditions/LoseCondition.h"
#include "puzzle/conditions/WinCondition.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/rules/AdditionalRule.h"
#include "puzzle/rules/GameMode.h"
#include "puzzle/save/GameLoader.h"
#include "puzzle/save/SaveData.h"

namespace {

using Kelvane::LevelManagement::KV_GameState;

void RaiseIfPresent(const engine::Ref<engine::VoidEvent>& event) {
    if (engine::VoidEvent* target = event.Get()) target->Raise();
}

}  // namespace

// Lifecycle ---------------------------------------------------------------------

void GameplayRulesManager::OnEnable() {
    listening_ +=
        engine::ConnectIfPresent<&GameplayRulesManager::ApplyRules>(applyRulesListener, this);
    listening_ += engine::ConnectIfPresent<&GameplayRulesManager::PlayRuleAndStartNewTurn>(
        playRuleListener, this);
    listening_ += engine::ConnectIfPresent<&GameplayRulesManager::PlayAdditionalRule>(
        playAdditionalRuleListener, this);
}

void GameplayRulesManager::OnDisable() { listening_.Clear(); }

engine::Ref<LevelData> GameplayRulesManager::CurrentLevel() const {
    if (const LevelDataVariable* variable = levelData.Get()) return variable->Value();
    return {};
}

// Requests ---------------------------------------------------------------------

void GameplayRulesManager::ApplyRules() {
    if (applying_) return;
    // Set before the announcement, so that its handlers cannot start a
    // second pass; the pass sets it again in its first step.
    applying_ = true;
    RaiseIfPresent(onStartRuleExecution);
    if (!StartCoroutine(ExecuteRules()).IsValid()) applying_ = false;
}

void GameplayRulesManager::PlayRuleAndStartNewTurn(engine::Ref<GameplayRule> rule) {
    // A request without a rule plays nothing, so it starts no turn either.
    if (applying_ || !rule) return;
    applying_ = true;
    RaiseIfPresent(onStartRuleExecution);
    if (!StartCoroutine(PlayRuleThenExecuteRules(std::move(rule))).IsValid()) applying_ = false;
}

void GameplayRulesManager::PlayAdditionalRule(engine::Ref<GameplayRule> rule) {
    GameplayRule* target = rule.Get();
    if (target == nullptr || IsPlaying(rule)) return;
    // Started some other way and still running: a second execution would
    // handle the same pending data twice.
    if (const auto* additional = dynamic_cast<const AdditionalRule*>(target);
        additional != nullptr && additional->Executing())
        return;
    StartCoroutine(RunAdditionalRule(std::move(rule)));
}

bool GameplayRulesManager::IsPlaying(const engine::Ref<GameplayRule>& rule) const {
    return std::find(currentAddRules_.begin(), currentAddRules_.end(), rule) !=
           currentAddRules_.end();
}

// The pass ------------------------------------------------------------------------

bool GameplayRulesManager::NextRule(const engine::Ref<GameMode>& mode, RuleList GameMode::*list,
                                    std::size_t& index, engine::Ref<GameplayRule>& rule) {
    for (;;) {
        const GameMode* target = mode.Get();
        if (target == nullptr) return false;
        const RuleList& rules = target->*list;
        if (index >= rules.size()) return false;
        rule = rules[index++];
        if (rule) return true;
    }
}

engine::Routine GameplayRulesManager::ExecuteRules() {
    applying_ = true;
    co_await engine::NextFrame{};

    // The game mode is read once per pass; the conditions at every check.
    engine::Ref<GameMode> mode;
    if (const LevelData* level = CurrentLevel().Get()) mode = level->gameMode;
    engine::Ref<GameplayRule> rule;

    std::size_t index = 0;
    while (NextRule(mode, &GameMode::beforeLoopRules, index, rule)) {
        currentRule_ = rule;
        co_await ExecuteRule(rule);
    }
    co_await CheckWinConditions(Order::BeforeLoop);
    co_await CheckLoseConditions(Order::BeforeLoop);

    // Again while any loop rule changed the board, with the checks after
    // every round, the last unchanged one included.
    bool changed = true;
    while (changed) {
        changed = false;
        index = 0;
        while (NextRule(mode, &GameMode::loopRules, index, rule)) {
            currentRule_ = rule;
            co_await ExecuteRule(rule);
            if (const GameplayRule* ran = currentRule_.Get())
                changed = changed || ran->PerformedChanges();
        }
        co_await CheckWinConditions(Order::OnLoop);
        co_await CheckLoseConditions(Order::OnLoop);
    }

    index = 0;
    while (NextRule(mode, &GameMode::afterLoopRules, index, rule)) {
        currentRule_ = rule;
        co_await ExecuteRule(rule);
    }
    co_await CheckWinConditions(Order::AfterLoop);
    co_await CheckLoseConditions(Order::AfterLoop);

    currentRule_.Reset();
    applying_ = false;
    // A win or loss of this pass has put the state machine into GameOver:
    // then there is no next turn.
    const auto* state = gameState.Get();
    if (state == nullptr || state->Value() != KV_GameState::GameOver)
        RaiseIfPresent(onStartNewTurn);
}

engine::Routine GameplayRulesManager::PlayRuleThenExecuteRules(engine::Ref<GameplayRule> rule) {
    applying_ = true;
    currentRule_ = rule;
    co_await ExecuteRule(rule);
    co_await ExecuteRules();
}

engine::Routine GameplayRulesManager::ExecuteRule(engine::Ref<GameplayRule> rule) {
    GameplayRule* target = rule.Get();
    if (target == nullptr) co_return;
    // An additional rule in a game mode list runs beside the pass, as if a
    // brick had asked for it, and the pass goes on at once; one that is
    // already playing is not started again.
    if (dynamic_cast<AdditionalRule*>(target) != nullptr) {
        PlayAdditionalRule(std::move(rule));
        co_return;
    }
    co_await target->ExecuteRule(this, tower.Get(), dropper.Get());
}

engine::Routine GameplayRulesManager::RunAdditionalRule(engine::Ref<GameplayRule> rule) {
    currentAddRules_.push_back(rule);
    if (GameplayRule* target = rule.Get())
        co_await target->ExecuteRule(this, tower.Get(), dropper.Get());
    const auto playing = std::find(currentAddRules_.begin(), currentAddRules_.end(), rule);
    if (playing != currentAddRules_.end()) currentAddRules_.erase(playing);
}

// Conditions ------------------------------------------------------------------------

// Both hand back the one routine of CheckConditions, with no frame of their
// own.
engine::Routine GameplayRulesManager::CheckWinConditions(Order order) {
    const LevelData* level = CurrentLevel().Get();
    const Combine combine = level != nullptr ? level->winConditionCombineMode : Combine::And;
    return CheckConditions(&LevelData::winConditions, winRequest, order, combine);
}

engine::Routine GameplayRulesManager::CheckLoseConditions(Order order) {
    return CheckConditions(&LevelData::loseConditions, loseRequest, order, Combine::Or);
}

template <class C>
engine::Routine GameplayRulesManager::CheckConditions(
    std::vector<GameOverConditionWithAmount<C>> LevelData::*list,
    engine::Ref<engine::VoidEvent> successRequest, Order order, Combine combine) {
    const engine::Ref<LevelData> level = CurrentLevel();
    const bool all = combine == Combine::And;
    bool processed = false;
    bool success = all;
    // By index, the level looked up again after every check: a check runs
    // over frames, and nothing it reads may be held across them.
    for (std::size_t index = 0;; ++index) {
        const LevelData* data = level.Get();
        if (data == nullptr || index >= (data->*list).size()) break;
        const engine::Ref<C> condition = (data->*list)[index].condition;
        C* target = condition.Get();
        if (target == nullptr || !target->RunsAt(order)) continue;
        processed = true;
        currentRule_ = condition;
        co_await target->ExecuteRule(this, tower.Get(), dropper.Get());
        const C* checked = condition.Get();
        const bool met = checked != nullptr && checked->Success();
        if (all) {
            success = success && met;
        } else if (met) {
            // The first met condition decides; the later ones are not
            // evaluated in this phase.
            RaiseIfPresent(successRequest);
            co_return;
        }
    }
    if (processed && success) RaiseIfPresent(successRequest);
}

// Level start and end ----------------------------------------------------------------

void GameplayRulesManager::LevelInit() { LevelInit(GameLoader::ValidData()); }

void GameplayRulesManager::LevelInit(const RulesSaveData* saved) {
    if (init_) return;
    currentRule_.Reset();
    init_ = true;
    initConditions_.clear();

    const LevelData* level = CurrentLevel().Get();
    initMode_ = level != nullptr ? level->gameMode : engine::Ref<GameMode>();
    if (level == nullptr) return;
    Tower* board = tower.Get();
    PieceDropper* supply = dropper.Get();
    if (GameMode* mode = initMode_.Get()) mode->LevelInit(board, supply);

    // A saved image whose win list does not fit the level gives nothing back.
    const bool fromSave =
        saved != nullptr && saved->winRemaining.size() == level->winConditions.size();
    for (std::size_t i = 0; i < level->winConditions.size(); ++i) {
        const WinConditionWithAmount& entry = level->winConditions[i];
        WinCondition* condition = entry.condition.Get();
        if (condition == nullptr) continue;
        if (fromSave)
            condition->SetAmount(saved->winRemaining[i]);
        else
            entry.ApplyAmount();
        condition->LevelInit(board, supply);
        initConditions_.emplace_back(condition);
    }
    // An image of a format without a lose list, or with a shorter one, gives
    // the level's amounts for what it lacks.
    for (std::size_t i = 0; i < level->loseConditions.size(); ++i) {
        const LoseConditionWithAmount& entry = level->loseConditions[i];
        LoseCondition* condition = entry.condition.Get();
        if (condition == nullptr) continue;
        if (fromSave && saved->hasLoseList && i < saved->loseRemaining.size())
            condition->SetAmount(saved->loseRemaining[i]);
        else
            entry.ApplyAmount();
        condition->LevelInit(board, supply);
        initConditions_.emplace_back(condition);
    }
}

void GameplayRulesManager::LevelDeinit() {
    if (!init_) return;
    init_ = false;
    Tower* board = tower.Get();
    PieceDropper* supply = dropper.Get();
    if (GameMode* mode = initMode_.Get()) mode->LevelDeinit(board, supply);
    for (const engine::Ref<GameOverCondition>& entry : initConditions_)
        if (GameOverCondition* condition = entry.Get()) condition->LevelDeinit(board, supply);
    initMode_.Reset();
    initConditions_.clear();
}

void GameplayRulesManager::Stop() {
    StopAllCoroutines();
    // An additional rule that the pass was starting is stopped with the
    // others below, once.
    if (GameplayRule* rule = currentRule_.Get(); rule != nullptr && !IsPlaying(currentRule_))
        rule->Stop();
    currentRule_.Reset();
    std::swap(stopping_, currentAddRules_);
    for (std::size_t i = stopping_.size(); i-- > 0;)
        if (GameplayRule* rule = stopping_[i].Get()) rule->Stop();
    stopping_.clear();
    applying_ = false;
}

// Saved game ---------------------------------------------------------------------------

void GameplayRulesManager::Save(RulesSaveData& data) const {
    data.winRemaining.clear();
    data.loseRemaining.clear();
    data.hasLoseList = true;
    const LevelData* level = CurrentLevel().Get();
    if (level == nullptr) return;
    Tower* board = tower.Get();
    // An entry without a condition keeps its place, so the lists stay as
    // long as the level's.
    for (const WinConditionWithAmount& entry : level->winConditions) {
        const WinCondition* condition = entry.condition.Get();
        data.winRemaining.push_back(condition != nullptr ? condition->GetRemainingCount(board) : 0);
    }
    for (const LoseConditionWithAmount& entry : level->loseConditions) {
        const LoseCondition* condition = entry.condition.Get();
        data.loseRemaining.push_back(condition != nullptr ? condition->GetRemainingCount(board)
                                                          : 0);
    }
}

void GameplayRulesManager::Save(SaveData& data) { Save(static_cast<RulesSaveData&>(data)); }
