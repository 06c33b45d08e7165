#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/jobs/JobSystem.h"
#include "engine/jobs/MainThreadQueue.h"

namespace engine {
class Runtime;
}

// Carries out the saved game's file operations (replace the file with new
// bytes, or delete it) on a worker, one at a time. One per runtime (Of).
//
// Requests are made on the main thread and are never lost: the first of a
// frame starts at the end of that frame (the main-thread queue), so that
// several requests of one frame make one operation, the latest; a request
// made while an operation runs waits, replacing any request already
// waiting, and starts as soon as the running one ends. A write goes through
// the engine's atomic file replace, so a crash or kill mid-write leaves the
// previous file whole. The worker sees only the bytes handed to it, never
// the game's state. A failed operation is logged.
//
// When the runtime dies, the running operation is finished and the waiting
// one carried out on the spot, so a save asked for as the game closes still
// lands.
class SaveFileWriter {
  public:
    explicit SaveFileWriter(engine::Runtime& runtime);
    ~SaveFileWriter();
    SaveFileWriter(const SaveFileWriter&) = delete;
    SaveFileWriter& operator=(const SaveFileWriter&) = delete;

    // The writer of `runtime`, made on first use; none yet for Find.
    static SaveFileWriter& Of(engine::Runtime& runtime);
    static SaveFileWriter* Find(engine::Runtime& runtime);

    // Main thread.
    void Write(std::filesystem::path path, std::vector<uint8_t> bytes);
    void Delete(std::filesystem::path path);

    // An operation runs or waits.
    bool Busy() const { return running_ != nullptr || waiting_.has_value(); }
    // Operations ended so far, and how many of them failed.
    int64_t Completed() const { return completed_; }
    int64_t Failed() const { return failed_; }

  private:
    struct Operation {
        bool remove = false;
        std::filesystem::path path;
        std::vector<uint8_t> bytes;
    };

    void Request(Operation operation);
    // Starts the waiting operation unless one runs.
    void Dispatch();
    void OnEnded(bool ok);
    // The file operation itself; any thread.
    static bool Run(const Operation& operation);

    engine::JobSystem& jobs_;
    engine::MainThreadPoster poster_;
    std::optional<Operation> waiting_;
    // Shared with the worker that runs it; the main thread leaves it alone
    // until the worker reports back.
    std::shared_ptr<const Operation> running_;
    engine::JobHandle job_;
    bool dispatchPosted_ = false;
    int64_t completed_ = 0;
    int64_t failed_ = 0;
};
