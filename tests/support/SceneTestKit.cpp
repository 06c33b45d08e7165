/*
 * Asks for the current scene manager once the base runtime is built, and creates objects with or
 * without a parent transform.
 */
#include "tests/support/SceneTestKit.h"

namespace testing_support {

SceneRuntime::SceneRuntime(uint64_t seed) : TestRuntime(seed) { engine::SceneManager::Current(); }

engine::GameObject& SceneRuntime::MakeObject(std::string name, engine::Transform* parent) {
    if (parent != nullptr) return engine::GameObject::Create(std::move(name), *parent);
    return engine::GameObject::Create(std::move(name));
}

}  // namespace testing_support
