#pragma once

#include <string>

#include "engine/assets/Asset.h"

// A data asset that writes to the engine's log, for the scene to bind to
// events while wiring or chasing a problem (a string event's value goes
// straight to the log). It has no settings.
class LoggerObject : public engine::Asset {
  public:
    using engine::Asset::Asset;

    void Log(const std::string& message);
    void LogWarning(const std::string& message);
    void LogError(const std::string& message);
};
