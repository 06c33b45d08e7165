/*
 * Passes each file operation through two slots: the waiting one, which holds the latest request,
 * and the running one, which a worker carries out. Request fills the first, Dispatch moves it to
 * the second and schedules the job, and the job posts OnEnded to the main thread, which frees the
 * slot and dispatches again.
 */
#include "puzzle/save/SaveFileWriter.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"

namespace {

// Holds the runtime's writer.
struct WriterSlot {
    std::unique_ptr<SaveFileWriter> writer;
};

}  // namespace

SaveFileWriter& SaveFileWriter::Of(engine::Runtime& runtime) {
    // The pool and the queue first: services die newest first, so they are
    // still there while the writer finishes its last operation.
    engine::JobSystem::Of(runtime);
    engine::MainThreadQueue::Of(runtime);
    WriterSlot& slot = runtime.Service<WriterSlot>();
    if (!slot.writer) slot.writer = std::make_unique<SaveFileWriter>(runtime);
    return *slot.writer;
}

SaveFileWriter* SaveFileWriter::Find(engine::Runtime& runtime) {
    WriterSlot* slot = runtime.FindService<WriterSlot>();
    return slot != nullptr ? slot->writer.get() : nullptr;
}

SaveFileWriter::SaveFileWriter(engine::Runtime& runtime)
    : jobs_(engine::JobSystem::Of(runtime)),
      poster_(engine::MainThreadQueue::Of(runtime).Poster()) {}

// The running operation must finish before the waiting one, so that the newer request decides what
// is on disk. A dropped job never ran, so its operation is carried out here.
SaveFileWriter::~SaveFileWriter() {
    if (running_ != nullptr) {
        job_.Complete();
        if (job_.WasDropped()) Run(*running_);
    }
    if (waiting_) Run(*waiting_);
}

void SaveFileWriter::Write(std::filesystem::path path, std::vector<uint8_t> bytes) {
    Request(Operation{false, std::move(path), std::move(bytes)});
}

void SaveFileWriter::Delete(std::filesystem::path path) {
    Request(Operation{true, std::move(path), {}});
}

void SaveFileWriter::Request(Operation operation) {
    // Write, Write, Delete in one frame leaves just the Delete.
    waiting_ = std::move(operation);
    // No new dispatch is needed here: OnEnded, or the one already posted, will pick up whatever is
    // waiting by then.
    if (running_ != nullptr || dispatchPosted_) return;
    dispatchPosted_ = poster_.Post([this] { Dispatch(); });
    // The queue took no post, so the operation starts at once.
    if (!dispatchPosted_) Dispatch();
}

void SaveFileWriter::Dispatch() {
    dispatchPosted_ = false;
    if (running_ != nullptr || !waiting_) return;
    auto operation = std::make_shared<const Operation>(std::move(*waiting_));
    waiting_.reset();
    running_ = operation;
    // The job shares ownership of the operation and reports through the poster, so the worker
    // never changes the counters or slots itself.
    job_ = jobs_.Schedule([operation, poster = poster_, this] {
        const bool ok = Run(*operation);
        poster.Post([this, ok] { OnEnded(ok); });
    });
    // Only while the pool shuts down: nobody will run it.
    if (job_.IsCompleted() && job_.WasDropped()) OnEnded(Run(*operation));
}

void SaveFileWriter::OnEnded(bool ok) {
    ++completed_;
    if (!ok) {
        ++failed_;
        engine::Log::Error(running_ != nullptr && running_->remove ? "Failed to delete save data."
                                                                   : "Failed to write save data.");
    }
    // Freed only after the message above has read it, and before Dispatch, which returns at once
    // while an operation is running.
    running_.reset();
    job_ = engine::JobHandle();
    Dispatch();
}

bool SaveFileWriter::Run(const Operation& operation) {
    if (operation.remove) return engine::RemoveFile(operation.path);
    return engine::WriteFileAtomic(operation.path, operation.bytes);
}
