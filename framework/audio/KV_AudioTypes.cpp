/*
 * Tells the asset registry how audio and haptic content is spelled and which members it fills. The
 * types it builds on are registered first, then a module guard lets the rest run once per
 * registry, enums ahead of the asset types whose fields hold them.
 */
#include "framework/audio/KV_AudioTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioAssetTypes.h"
#include "framework/audio/KV_HapticType.h"
#include "framework/audio/KV_SoundSet.h"
#include "framework/values/KV_AtomTypes.h"

namespace Kelvane {

void RegisterAudioFrameworkTypes(engine::AssetRegistry& registry) {
    // These two calls stand before the guard, so they are reached on every call, even when this
    // module is already registered.
    RegisterAtomFrameworkTypes(registry);
    engine::RegisterAudioAssetTypes(registry);
    if (!registry.BeginModule("framework.audio")) return;

    using Audio::KV_SoundSet;
    // The strings are the spellings that content uses, so renaming one breaks assets already
    // authored with it, while the C++ enumerators can be renamed freely.
    engine::RegisterEnum<KV_SoundSet::Type>(
        registry, "SoundSetType",
        {{"SFX", KV_SoundSet::Type::SFX}, {"Track", KV_SoundSet::Type::Track}});
    engine::RegisterEnum<engine::HapticKind>(registry, "HapticKind",
                                             {{"Selection", engine::HapticKind::Selection},
                                              {"Success", engine::HapticKind::Success},
                                              {"Warning", engine::HapticKind::Warning},
                                              {"Failure", engine::HapticKind::Failure},
                                              {"LightImpact", engine::HapticKind::LightImpact},
                                              {"MediumImpact", engine::HapticKind::MediumImpact},
                                              {"HeavyImpact", engine::HapticKind::HeavyImpact},
                                              {"RigidImpact", engine::HapticKind::RigidImpact},
                                              {"SoftImpact", engine::HapticKind::SoftImpact},
                                              {"None", engine::HapticKind::None}});

    // A field name may differ from its member, as "soundSetType" does for `type`. Problems()
    // serves as the check, where an empty string means the set is usable; a new field with limits
    // needs its test there.
    engine::AssetType<KV_SoundSet>(registry, "KV_SoundSet")
        .Field("soundSetType", &KV_SoundSet::type)
        .Field("soundsElements", &KV_SoundSet::soundsElements)
        .Field("volume", &KV_SoundSet::volume)
        .Field("sfxSource", &KV_SoundSet::sfxSource)
        .Field("loop", &KV_SoundSet::loop)
        .Field("description", &KV_SoundSet::description)
        .Check([](const KV_SoundSet& set) { return set.Problems(); });
    engine::AssetType<Audio::KV_SoundSetEvent>(registry, "KV_SoundSetEvent");

    engine::AssetType<Vibrations::KV_HapticType>(registry, "KV_HapticType")
        .Field("hapticType", &Vibrations::KV_HapticType::type);
    engine::AssetType<Vibrations::KV_HapticTypeEvent>(registry, "KV_HapticTypeEvent");
}

}  // namespace Kelvane
