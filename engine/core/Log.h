#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Info, Warning, Error };

struct LogEntry {
    LogType type;
    std::string message;
};

// The engine's log by type. Messages go to every installed sink; without a
// sink they go to stderr. Safe to call from worker threads.
class Log {
  public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
};

// Records every log line while alive (tests). Lines still reach stderr only
// when `echo` is set.
class LogCapture {
  public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages(LogType type) const;
    // Lines of `type` equal to `message`.
    int Count(LogType type, std::string_view message) const;
    // Lines of `type` that contain `fragment`.
    int CountContaining(LogType type, std::string_view fragment) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    int token_;
    bool echo_;
};

}  // namespace engine
