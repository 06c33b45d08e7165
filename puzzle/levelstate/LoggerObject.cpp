/*
 * Forwards each message unchanged to the engine log, with one method per severity.
 */
#include "puzzle/levelstate/LoggerObject.h"

#include "engine/core/Log.h"

void LoggerObject::Log(const std::string& message) { engine::Log::Info(message); }

void LoggerObject::LogWarning(const std::string& message) { engine::Log::Warning(message); }

void LoggerObject::LogError(const std::string& message) { engine::Log::Error(message); }
