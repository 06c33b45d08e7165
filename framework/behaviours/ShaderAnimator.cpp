#include "framework/behaviours/ShaderAnimator.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

namespace Kelvane {

void ShaderAnimator::Start() {
    // Both lists hold every parameter at most once between them, so with
    // this room neither grows while the animator runs.
    paramDisabled_.clear();
    paramsEnabled_.clear();
    paramDisabled_.reserve(shaderParams.size());
    paramsEnabled_.reserve(shaderParams.size());
    for (std::size_t i = 0; i < shaderParams.size(); ++i) paramDisabled_.push_back(i);

    if (meshes.empty()) {
        for (engine::Renderer* renderer : GetGameObject().GetComponents<engine::Renderer>())
            meshes.emplace_back(renderer);
        for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>())
            meshes.emplace_back(renderer);
    }
}

void ShaderAnimator::StartTransition(std::string_view paramName) {
    const auto found =
        std::find_if(paramDisabled_.begin(), paramDisabled_.end(), [&](std::size_t index) {
            return index < shaderParams.size() && shaderParams[index].param == paramName;
        });
    if (found == paramDisabled_.end()) return;
    // Taken out of the idle list: starting it again while it runs must not
    // move it twice per frame, nor return it to the idle list twice.
    paramsEnabled_.push_back(*found);
    paramDisabled_.erase(found);
    SetEnabled(true);
}

void ShaderAnimator::AddRenderer(engine::Ref<engine::Renderer> renderer) {
    meshes.push_back(std::move(renderer));
}

void ShaderAnimator::Update() {
    if (paramsEnabled_.empty()) {
        SetEnabled(false);
        return;
    }
    const float dt = engine::Time::DeltaTime();
    for (std::size_t i = paramsEnabled_.size(); i-- > 0;) {
        const std::size_t index = paramsEnabled_[i];
        if (index >= shaderParams.size()) {
            // The scene shortened the parameter list after the first frame.
            paramsEnabled_.erase(paramsEnabled_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ShaderParamFloat& parameter = shaderParams[index];
        parameter.Update(dt);
        Apply(parameter);
        if (parameter.IsCompleted()) {
            paramsEnabled_.erase(paramsEnabled_.begin() + static_cast<std::ptrdiff_t>(i));
            paramDisabled_.push_back(index);
        }
    }
}

void ShaderAnimator::Apply(const ShaderParamFloat& parameter) {
    const int32_t id = engine::Shader::PropertyToID(parameter.param);
    const float value = parameter.CurrentValue();
    for (std::size_t r = meshes.size(); r-- > 0;) {
        engine::Renderer* renderer = meshes[r].Get();
        if (renderer == nullptr) continue;
        // The renderer's own copy: the value shows on this object only, not
        // on everything sharing the material.
        if (engine::Material* material = renderer->GetMaterial().Get())
            material->SetFloat(id, value);
    }
}

}  // namespace Kelvane
