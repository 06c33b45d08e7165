#include "engine/render/Renderer.h"

#include <algorithm>
#include <utility>

namespace engine {

Renderer::~Renderer() = default;

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    slots_ = std::move(materials);
    DropUnusedCopies();
}

Ref<Material> Renderer::SharedMaterial() const {
    return slots_.empty() ? Ref<Material>() : slots_.front();
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    if (slots_.empty()) slots_.emplace_back();
    slots_.front() = std::move(material);
    DropUnusedCopies();
}

Ref<Material> Renderer::GetMaterial() {
    if (slots_.empty()) return {};
    return OwnMaterialAt(0);
}

const std::vector<Ref<Material>>& Renderer::GetMaterials() {
    for (std::size_t i = 0; i < slots_.size(); ++i) OwnMaterialAt(i);
    return slots_;
}

bool Renderer::IsOwnMaterial(std::size_t index) const {
    if (index >= slots_.size()) return false;
    const Material* held = slots_[index].Get();
    if (held == nullptr) return false;
    return std::any_of(
        copies_.begin(), copies_.end(),
        [held](const std::unique_ptr<Material>& copy) { return copy.get() == held; });
}

Ref<Material> Renderer::OwnMaterialAt(std::size_t index) {
    Ref<Material>& slot = slots_[index];
    Material* held = slot.Get();
    if (held == nullptr || IsOwnMaterial(index)) return slot;
    auto copy = std::make_unique<Material>(*held);
    copy->SetName(held->Name() + " (Instance)");
    slot = Ref<Material>(copy.get());
    copies_.push_back(std::move(copy));
    return slot;
}

void Renderer::DropUnusedCopies() {
    if (copies_.empty()) return;
    std::erase_if(copies_, [this](const std::unique_ptr<Material>& copy) {
        return std::none_of(slots_.begin(), slots_.end(), [&copy](const Ref<Material>& slot) {
            return slot.Get() == copy.get();
        });
    });
}

}  // namespace engine
