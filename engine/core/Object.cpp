/*
 * Gives each object an id from one process-wide counter and keeps its shared block pointing at it
 * while it lives.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int32_t> nextInstanceId{1};
}

Object::Object(std::string name)
    : name_(std::move(name)),
      instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)),
      block_(std::make_shared<detail::ObjectBlock>()) {
    block_->target = this;
}

Object::~Object() { block_->target = nullptr; }

void Object::Renew() {
    instanceId_ = nextInstanceId.fetch_add(1, std::memory_order_relaxed);
    // A count of 1 means no Ref shares the block, so nothing needs cutting off.
    if (block_.use_count() == 1) return;
    block_->target = nullptr;
    block_ = std::make_shared<detail::ObjectBlock>();
    block_->target = this;
}

}  // namespace engine
