/*
 * Draws a random clip from a sound set and checks its authored values, reporting the first problem
 * found as text.
 */
#include "framework/audio/KV_SoundSet.h"

#include "engine/text/NumberFormat.h"
#include "framework/utility/KV_Utility.h"

namespace Kelvane::Audio {

engine::Color KV_SoundSet::TypeColor() const {
    return CanLoop() ? engine::Color(0.5f, 1.0f, 0.5f, 1.0f)
                     : engine::Color(1.0f, 1.0f, 0.5f, 1.0f);
}

engine::Ref<engine::AudioClip> KV_SoundSet::GetSound() const {
    return Utility::KV_Utility::RandomElement(soundsElements);
}

std::string KV_SoundSet::Problems() const {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too;
    // `volume < 0 || volume > 1` would let it through.
    if (!(volume >= 0.0f && volume <= 1.0f))
        return "field \"volume\": expected a volume from 0 to 1, found " + engine::ToString(volume);
    for (std::size_t i = 0; i < soundsElements.size(); ++i)
        if (!soundsElements[i])
            return "field \"soundsElements[" + std::to_string(i) +
                   "]\": expected a clip, found null";
    return {};
}

}  // namespace Kelvane::Audio
