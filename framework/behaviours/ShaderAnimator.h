#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane {

// One animated shader parameter: its name and where it goes, from
// `initialValue` to `finalValue`. The base does nothing; a parameter type
// says how its value moves.
template <class T>
class ShaderParamInfo {
  public:
    std::string param;
    // Seconds a transition is meant to take; the float parameter moves at
    // one unit per second and does not read it.
    float duration = 1.0f;
    T initialValue{};
    T finalValue{};
    T currentValue{};

    virtual ~ShaderParamInfo() = default;

    virtual void Start() {}
    // Moves the value on by `value` (for the float parameter: the frame's
    // seconds).
    virtual void Update(T value) { (void)value; }
    virtual bool IsCompleted() const { return false; }
    virtual T CurrentValue() const { return currentValue; }
};

// A float parameter that climbs by the time passed from wherever it stands
// and stops at `finalValue` once its magnitude would pass that of
// `finalValue`. Start (which the animator never calls) puts it back to
// `initialValue`.
class ShaderParamFloat : public ShaderParamInfo<float> {
  public:
    void Start() override { currentValue = initialValue; }
    void Update(float value) override {
        currentValue += value;
        if (std::fabs(currentValue) > std::fabs(finalValue)) currentValue = finalValue;
    }
    bool IsCompleted() const override { return currentValue == finalValue; }
};

// Drives float shader parameters on its object's renderers: StartTransition
// (bound in scenes to buttons, animations and events) sets a parameter
// running, and every frame each running parameter moves on by the scaled
// frame time and is written into every renderer's own material copy, until
// it completes and goes back to the idle ones. With nothing running the
// component turns its per-frame work off.
//
// Renderers: `meshes` as the scene gives them, or, when it gives none,
// every renderer on the object and then every renderer on it and its
// children, found before the first frame (the object's own are listed twice
// that way, which only writes the same value twice).
class ShaderAnimator : public engine::Behaviour {
  public:
    std::vector<ShaderParamFloat> shaderParams;
    std::vector<engine::Ref<engine::Renderer>> meshes;

    ShaderAnimator() = default;

    // Sets the first idle parameter named `paramName` running, where its
    // value stands, and turns the per-frame work on. A name that is not
    // idle (unknown, or already running) does nothing: a parameter runs at
    // most once at a time.
    void StartTransition(std::string_view paramName);
    void AddRenderer(engine::Ref<engine::Renderer> renderer);

    // The running and the idle parameters, as indices into `shaderParams`,
    // in the order they run and idle.
    const std::vector<std::size_t>& ParamsEnabled() const { return paramsEnabled_; }
    const std::vector<std::size_t>& ParamDisabled() const { return paramDisabled_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void Apply(const ShaderParamFloat& parameter);

    std::vector<std::size_t> paramsEnabled_;
    std::vector<std::size_t> paramDisabled_;
};

}  // namespace Kelvane
