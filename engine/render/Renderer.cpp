/*
 * Keeps a renderer's material slots and the copies it owns. OwnMaterialAt replaces a slot's shared
 * material with a copy stored in copies_; once no slot refers to that copy, DropUnusedCopies moves
 * it to spares_, where CopyOf picks it up again. Code that assigns slots from outside must call
 * DropUnusedCopies afterwards, since nothing else retires a copy.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <string>
#include <string_view>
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
    // Slots are handled one by one, so two slots sharing one material end up with two separate
    // copies.
    for (std::size_t i = 0; i < slots_.size(); ++i) OwnMaterialAt(i);
    return slots_;
}

bool Renderer::IsOwnMaterial(std::size_t index) const {
    if (index >= slots_.size()) return false;
    const Material* held = slots_[index].Get();
    if (held == nullptr) return false;
    // Ownership is decided by address, not by the "(Instance)" name, which another renderer's copy
    // may carry as well.
    return std::any_of(
        copies_.begin(), copies_.end(),
        [held](const std::unique_ptr<Material>& copy) { return copy.get() == held; });
}

Ref<Material> Renderer::OwnMaterialAt(std::size_t index) {
    Ref<Material>& slot = slots_[index];
    Material* held = slot.Get();
    if (held == nullptr || IsOwnMaterial(index)) return slot;
    std::unique_ptr<Material> copy = CopyOf(*held);
    slot = Ref<Material>(copy.get());
    // Moving the unique_ptr does not move the material, so the Ref already placed in the slot
    // still points at it.
    copies_.push_back(std::move(copy));
    return slot;
}

namespace {

constexpr std::string_view kInstanceSuffix = " (Instance)";

// Whether `name` is already what a copy of a material named `source` is
// called, so a spare that was a copy of the same material keeps its string.
bool IsInstanceName(std::string_view name, std::string_view source) {
    // "Brick (Instance)" matches "Brick" because 16 = 5 + 11. The length test rules out names such
    // as "Brick Red (Instance)", which pass both the prefix and the suffix test.
    return name.size() == source.size() + kInstanceSuffix.size() && name.starts_with(source) &&
           name.ends_with(kInstanceSuffix);
}

}  // namespace

std::unique_ptr<Material> Renderer::CopyOf(const Material& source) {
    if (spares_.empty()) {
        auto copy = std::make_unique<Material>(source);
        copy->SetName(source.Name() + std::string(kInstanceSuffix));
        return copy;
    }
    // A spare that copied the same material before keeps its name.
    auto spare = std::find_if(spares_.begin(), spares_.end(),
                              [&source](const std::unique_ptr<Material>& candidate) {
                                  return IsInstanceName(candidate->Name(), source.Name());
                              });
    // Any spare will do, as its properties are overwritten below; taking the last one means erase
    // has no elements to shift.
    if (spare == spares_.end()) spare = spares_.end() - 1;
    std::unique_ptr<Material> copy = std::move(*spare);
    spares_.erase(spare);
    copy->CopyPropertiesFromMaterial(source);
    if (!IsInstanceName(copy->Name(), source.Name()))
        copy->SetName(source.Name() + std::string(kInstanceSuffix));
    return copy;
}

void Renderer::DropUnusedCopies() {
    if (copies_.empty()) return;
    for (std::unique_ptr<Material>& copy : copies_) {
        const bool held =
            std::any_of(slots_.begin(), slots_.end(),
                        [&copy](const Ref<Material>& slot) { return slot.Get() == copy.get(); });
        if (held) continue;
        copy->Renew();
        // The move leaves a null entry in copies_, which is erased after the loop so that the
        // iteration is not disturbed.
        spares_.push_back(std::move(copy));
    }
    std::erase(copies_, nullptr);
}

}  // namespace engine
