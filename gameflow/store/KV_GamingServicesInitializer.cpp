/*
 * Starts the gaming services from a coroutine and reports through onComplete once the layer has
 * answered, whether with success or an error.
 */
#include "gameflow/store/KV_GamingServicesInitializer.h"

#include <memory>
#include <string>

#include "engine/routine/Waits.h"
#include "engine/services/GamingServices.h"
#include "framework/utility/KV_Utility.h"

void KV_GamingServicesInitializer::Start() {
    if (engine::GamingServices::Current().GetState() !=
        engine::GamingServices::State::Uninitialized)
        return;
    StartCoroutine(InitializeRoutine());
}

engine::Routine KV_GamingServicesInitializer::InitializeRoutine() {
    // Shared with the layer's callback, which may come after this object
    // (and the routine's frame) is gone.
    struct Outcome {
        bool done = false;
        std::string error;
    };
    // Both lambdas capture the pointer by value, so the outcome lives as long as either of them
    // does.
    auto outcome = std::make_shared<Outcome>();
    engine::GamingServices::Current().Initialize("production", [outcome](std::string_view error) {
        outcome->done = true;
        outcome->error = std::string(error);
    });
    co_await engine::WaitUntil([outcome] { return outcome->done; });
    // An empty error means success. After a failure onComplete still runs; the store's own start
    // then tests the state of the services.
    if (!outcome->error.empty())
        Kelvane::Utility::KV_Utility::Log(outcome->error, engine::Color(),
                                          Kelvane::Utility::LogType::Exception);
    onComplete.Invoke();
}
