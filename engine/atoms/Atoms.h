#pragma once

// The shared variable, constant and event assets by value type, their
// per-scene instancers and event references, under the names scenes and
// content use.

#include <cstdint>
#include <string>

#include "engine/atoms/AtomCondition.h"
#include "engine/atoms/AtomConstant.h"
#include "engine/atoms/AtomEvent.h"
#include "engine/atoms/AtomEventInstancer.h"
#include "engine/atoms/AtomEventReference.h"
#include "engine/atoms/AtomValue.h"
#include "engine/atoms/AtomVariable.h"
#include "engine/atoms/AtomVariableInstancer.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

namespace engine {

using BoolEvent = AtomEvent<bool>;
using IntEvent = AtomEvent<int32_t>;
using FloatEvent = AtomEvent<float>;
using DoubleEvent = AtomEvent<double>;
using StringEvent = AtomEvent<std::string>;
using Vector2Event = AtomEvent<Vector2>;
using Vector3Event = AtomEvent<Vector3>;
using GameObjectEvent = AtomEvent<Ref<GameObject>>;

using BoolConstant = AtomConstant<bool>;
using IntConstant = AtomConstant<int32_t>;
using FloatConstant = AtomConstant<float>;
using DoubleConstant = AtomConstant<double>;
using StringConstant = AtomConstant<std::string>;
using Vector2Constant = AtomConstant<Vector2>;
using Vector3Constant = AtomConstant<Vector3>;
using GameObjectConstant = AtomConstant<Ref<GameObject>>;

using IntCondition = AtomCondition<int32_t>;

using BoolVariable = AtomVariable<bool>;
using IntVariable = AtomVariable<int32_t>;
using FloatVariable = AtomVariable<float>;
using DoubleVariable = AtomVariable<double>;
using StringVariable = AtomVariable<std::string>;
using Vector2Variable = AtomVariable<Vector2>;
using Vector3Variable = AtomVariable<Vector3>;
using GameObjectVariable = AtomVariable<Ref<GameObject>>;

using BoolPair = AtomPair<bool>;
using IntPair = AtomPair<int32_t>;
using FloatPair = AtomPair<float>;
using DoublePair = AtomPair<double>;
using StringPair = AtomPair<std::string>;
using Vector2Pair = AtomPair<Vector2>;
using Vector3Pair = AtomPair<Vector3>;
using GameObjectPair = AtomPair<Ref<GameObject>>;

using BoolPairEvent = AtomEvent<BoolPair>;
using IntPairEvent = AtomEvent<IntPair>;
using FloatPairEvent = AtomEvent<FloatPair>;
using DoublePairEvent = AtomEvent<DoublePair>;
using StringPairEvent = AtomEvent<StringPair>;
using Vector2PairEvent = AtomEvent<Vector2Pair>;
using Vector3PairEvent = AtomEvent<Vector3Pair>;
using GameObjectPairEvent = AtomEvent<GameObjectPair>;

// Per-scene copies (scene components).
using BoolVariableInstancer = AtomVariableInstancer<bool>;
using IntVariableInstancer = AtomVariableInstancer<int32_t>;
using FloatVariableInstancer = AtomVariableInstancer<float>;
using DoubleVariableInstancer = AtomVariableInstancer<double>;
using StringVariableInstancer = AtomVariableInstancer<std::string>;
using Vector2VariableInstancer = AtomVariableInstancer<Vector2>;
using Vector3VariableInstancer = AtomVariableInstancer<Vector3>;
using GameObjectVariableInstancer = AtomVariableInstancer<Ref<GameObject>>;

using VoidEventInstancer = AtomEventInstancer<void>;
using BoolEventInstancer = AtomEventInstancer<bool>;
using IntEventInstancer = AtomEventInstancer<int32_t>;
using FloatEventInstancer = AtomEventInstancer<float>;
using DoubleEventInstancer = AtomEventInstancer<double>;
using StringEventInstancer = AtomEventInstancer<std::string>;
using Vector2EventInstancer = AtomEventInstancer<Vector2>;
using Vector3EventInstancer = AtomEventInstancer<Vector3>;
using GameObjectEventInstancer = AtomEventInstancer<Ref<GameObject>>;

using VoidEventReference = AtomEventReference<void>;
using BoolEventReference = AtomEventReference<bool>;
using IntEventReference = AtomEventReference<int32_t>;
using FloatEventReference = AtomEventReference<float>;
using DoubleEventReference = AtomEventReference<double>;
using StringEventReference = AtomEventReference<std::string>;
using Vector2EventReference = AtomEventReference<Vector2>;
using Vector3EventReference = AtomEventReference<Vector3>;
using GameObjectEventReference = AtomEventReference<Ref<GameObject>>;

}  // namespace engine
