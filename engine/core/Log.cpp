/*
 * Turns each message into an entry, passes it to the sinks registered at that moment, then prints
 * it to stderr unless a silent capture is alive. One registry mutex guards the sink list, the
 * token counter and the blocker count, while each LogCapture guards its own entries with a second
 * mutex.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int next = 1;
    int echoBlockers = 0;  // captures that silence stderr
};

// A function-local static is built on first use, in a thread-safe way, so logging works even
// during the start-up of other statics.
Sinks& Registry() {
    static Sinks registry;
    return registry;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning:
            return "warning: ";
        case LogType::Error:
            return "error: ";
        default:
            return "";
    }
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogType::Info, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }

void Log::Write(LogType type, std::string_view message) {
    LogEntry entry{type, std::string(message)};
    // The sinks are copied under the lock and called after it is released, so a sink may itself
    // log or add and remove sinks without deadlocking on the non-recursive mutex.
    std::vector<Sink> sinks;
    bool echo;
    {
        Sinks& registry = Registry();
        std::lock_guard lock(registry.mutex);
        sinks.reserve(registry.sinks.size());
        for (auto& [token, sink] : registry.sinks) sinks.push_back(sink);
        echo = registry.echoBlockers == 0;
    }
    for (auto& sink : sinks) sink(entry);
    if (echo) std::fprintf(stderr, "%s%s\n", Prefix(type), entry.message.c_str());
}

int Log::AddSink(Sink sink) {
    Sinks& registry = Registry();
    std::lock_guard lock(registry.mutex);
    // Tokens count up from 1 and are not handed out again after a removal, so an old token cannot
    // remove a newer sink.
    int token = registry.next++;
    registry.sinks.emplace_back(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    Sinks& registry = Registry();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.sinks, [token](const auto& entry) { return entry.first == token; });
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
    token_ = Log::AddSink([this](const LogEntry& entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
    });
    // A count rather than a flag lets silent captures overlap: with two alive it is 2, and stderr
    // resumes only when both are gone.
    if (!echo_) {
        std::lock_guard lock(Registry().mutex);
        ++Registry().echoBlockers;
    }
}

LogCapture::~LogCapture() {
    Log::RemoveSink(token_);
    if (!echo_) {
        std::lock_guard lock(Registry().mutex);
        --Registry().echoBlockers;
    }
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    for (const auto& entry : entries_)
        if (entry.type == type) result.push_back(entry.message);
    return result;
}

// Matches the whole text, so "camera" does not count a line "no camera"; CountContaining does.
int LogCapture::Count(LogType type, std::string_view message) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.type == type && e.message == message;
    }));
}

int LogCapture::CountContaining(LogType type, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        // An empty fragment is found in every message, so it counts all lines of the type.
        return e.type == type && e.message.find(fragment) != std::string::npos;
    }));
}

// Drops the recorded lines only; the sink stays registered and later lines are still captured.
void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
