#pragma once

// The rule manager of one level for the rules and conditions tests: scripted
// rules and conditions that write each call to a journal, and the manager
// with its shared assets, wired while inactive as a scene builder wires it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "gameflow/state/KV_GameState.h"
#include "puzzle/board/Tower.h"
#include "puzzle/conditions/GameOverCondition.h"
#include "puzzle/conditions/LoseCondition.h"
#include "puzzle/conditions/LoseConditionVariable.h"
#include "puzzle/conditions/WinCondition.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/rules/AdditionalRule.h"
#include "puzzle/rules/GameMode.h"
#include "puzzle/rules/GameplayRule.h"
#include "puzzle/rules/GameplayRuleEvent.h"
#include "puzzle/rules/GameplayRulesManager.h"

namespace puzzle_test {

// What happened, in order: scripted calls as "<name>" (an execution or a
// check), "<name>.End", "<name>.Stop", "<name>.LevelInit",
// "<name>.LevelDeinit"; the manager's announcements as "start", "win",
// "lose", "turn".
using Journal = std::vector<std::string>;

// What every scripted rule and condition shares: its journal and how many
// frames one execution takes (0: it ends within its first step).
struct Script {
    Journal* journal = nullptr;
    int32_t frames = 0;
    int32_t executions = 0;

    void Write(const std::string& line) const {
        if (journal != nullptr) journal->push_back(line);
    }
    // One execution's scripted part: counted, written as `name`, then the
    // frames.
    engine::Routine Run(std::string name) {
        ++executions;
        Write(name);
        for (int32_t i = 0; i < frames; ++i) co_await engine::NextFrame{};
    }
};

// A rule or condition of `Base` with a script, writing its level start and
// end.
template <class Base>
class Scripted : public Base {
  public:
    using Base::Base;

    Script script;

    void LevelInit(Tower*, PieceDropper*) override { script.Write(this->Name() + ".LevelInit"); }
    void LevelDeinit(Tower*, PieceDropper*) override {
        script.Write(this->Name() + ".LevelDeinit");
    }
};

// A rule of a game mode list (or a perk) that reports a change of the board
// in its first `changes` executions.
class ScriptedRule : public Scripted<GameplayRule> {
  public:
    int32_t changes = 0;

    engine::Routine ExecuteRule(GameplayRulesManager*, Tower*, PieceDropper*) override {
        co_await script.Run(Name());
        SetPerformedChanges(changes > 0);
        if (changes > 0) --changes;
        if (script.frames > 0) script.Write(Name() + ".End");
    }
    void Stop() override { script.Write(Name() + ".Stop"); }
};

// A rule played beside the pass.
class ScriptedAdditionalRule : public Scripted<AdditionalRule> {
  protected:
    engine::Routine ExecuteAdditionalRule(GameplayRulesManager*, Tower*, PieceDropper*) override {
        co_await script.Run(Name());
        script.Write(Name() + ".End");
    }
    void OnStop() override { script.Write(Name() + ".Stop"); }
};

// Conditions whose check answers `met`; what they miss is their Amount.
template <class Base>
class ScriptedCondition : public Scripted<Base> {
  public:
    bool met = false;

    bool RequiresAmount() const override { return true; }
    int32_t GetRemainingCount(Tower*) const override { return this->Amount(); }

  protected:
    engine::Routine Check() {
        co_await this->script.Run(this->Name());
        this->SetSuccess(met);
    }
};

class ScriptedWin : public ScriptedCondition<WinCondition> {
  protected:
    engine::Routine CheckCondition(GameplayRulesManager*, Tower*, PieceDropper*) override {
        return Check();
    }
};

class ScriptedLose : public ScriptedCondition<LoseCondition> {
  protected:
    engine::Routine OnCheckCondition(GameplayRulesManager*, Tower*, PieceDropper*) override {
        return Check();
    }
};

using Order = GameOverCondition::GameOverConditionOrder;
using Combine = GameOverCondition::GameOverConditionCombine;
using Kelvane::LevelManagement::KV_GameState;

constexpr Order operator|(Order a, Order b) {
    return static_cast<Order>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
inline constexpr Order kEveryPhase = Order::BeforeLoop | Order::OnLoop | Order::AfterLoop;

// The rule manager of `level` on a new object, wired to its own shared
// assets (the drop event is handed in: a board's tower raises its own), with
// the level running the rig's game mode. The announcements go to `journal`;
// a win request puts the game state into GameOver, as the state machine does.
class RulesRig {
  public:
    RulesRig(engine::AssetDatabase& database, LevelDataVariable& levelVariable,
             LevelData& levelData, engine::VoidEvent& applyRulesEvent, Tower* tower = nullptr,
             PieceDropper* dropper = nullptr)
        : db(database),
          applyRules(applyRulesEvent),
          playRule(Shared<GameplayRuleEvent>("PlayRuleRequest")),
          playAdditionalRule(Shared<GameplayRuleEvent>("PlayAdditionalRuleRequest")),
          startExecution(Shared<engine::VoidEvent>("OnStartRuleExecution")),
          newTurn(Shared<engine::VoidEvent>("OnStartNewTurn")),
          win(Make<engine::VoidEvent>("WinRequest")),
          lose(Make<engine::VoidEvent>("LoseRequest")),
          gameState(Make<Kelvane::LevelManagement::KV_GameStateVariable>("GameState")),
          lostBy(Make<LoseConditionVariable>("LastLoseCondition")),
          mode(Make<GameMode>("GameMode")),
          level(levelData),
          manager(MakeManager(levelVariable, tower, dropper)) {
        gameState.SetValue(KV_GameState::Playing);
        level.gameMode = &mode;
        Note(startExecution, "start");
        Note(newTurn, "turn");
        Note(lose, "lose");
        listening_ += win.Connect(engine::Delegate<>::Lambda(this, [this] {
            journal.push_back("win");
            gameState.SetValue(KV_GameState::GameOver);
        }));
    }

    // The board's event of that name when the board fixture made one, else a
    // new one.
    template <class T>
    T& Shared(const std::string& name) {
        if (T* existing = db.Find<T>(name).Get()) return *existing;
        return Make<T>(name);
    }

    // Scripted assets, named and kept by the database.
    template <class T>
    T& Make(const std::string& name) {
        T& asset = *db.Create<T>(name);
        if constexpr (requires(T & t) { t.script; }) asset.script.journal = &journal;
        return asset;
    }
    ScriptedWin& Win(const std::string& name, Order order, int32_t amount = 0) {
        ScriptedWin& condition = Make<ScriptedWin>(name);
        condition.order = order;
        level.winConditions.push_back({&condition, amount});
        return condition;
    }
    ScriptedLose& Lose(const std::string& name, Order order, int32_t amount = 0) {
        ScriptedLose& condition = Make<ScriptedLose>(name);
        condition.order = order;
        condition.variable = &lostBy;
        level.loseConditions.push_back({&condition, amount});
        return condition;
    }

    // A drop: the tower's apply-rules event.
    void Drop() { applyRules.Raise(); }
    void Perk(GameplayRule& rule) { playRule.Raise(engine::Ref<GameplayRule>(&rule)); }

    // Journal lines equal to `line`.
    int32_t Count(const std::string& line) const {
        int32_t n = 0;
        for (const std::string& entry : journal) n += entry == line ? 1 : 0;
        return n;
    }

    Journal journal;
    engine::AssetDatabase& db;
    engine::VoidEvent& applyRules;
    GameplayRuleEvent& playRule;
    GameplayRuleEvent& playAdditionalRule;
    engine::VoidEvent& startExecution;
    engine::VoidEvent& newTurn;
    engine::VoidEvent& win;
    engine::VoidEvent& lose;
    Kelvane::LevelManagement::KV_GameStateVariable& gameState;
    LoseConditionVariable& lostBy;
    GameMode& mode;
    LevelData& level;
    GameplayRulesManager& manager;

  private:
    void Note(engine::VoidEvent& event, std::string line) {
        listening_ += event.Connect(engine::Delegate<>::Lambda(
            this, [this, line = std::move(line)] { journal.push_back(line); }));
    }
    GameplayRulesManager& MakeManager(LevelDataVariable& levelVariable, Tower* tower,
                                      PieceDropper* dropper) {
        engine::GameObject& object = engine::GameObject::Create("GameplayRulesManager");
        object.SetActive(false);
        auto& rules = object.AddComponent<GameplayRulesManager>();
        rules.applyRulesListener = &applyRules;
        rules.playRuleListener = &playRule;
        rules.playAdditionalRuleListener = &playAdditionalRule;
        rules.onStartRuleExecution = &startExecution;
        rules.onStartNewTurn = &newTurn;
        rules.winRequest = &win;
        rules.loseRequest = &lose;
        rules.gameState = &gameState;
        rules.tower = tower;
        rules.dropper = dropper;
        rules.levelData = &levelVariable;
        object.SetActive(true);
        return rules;
    }

    engine::Connections listening_;
};

}  // namespace puzzle_test
