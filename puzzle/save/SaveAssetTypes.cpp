/*
 * Describes the brick id dictionary to the asset registry, registering the brick types first
 * because the dictionary's keys refer to them, and hands the registry the dictionary's own Problem
 * check along with its field.
 */
#include "puzzle/save/SaveAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "framework/utility/KV_Dictionary.h"
#include "puzzle/bricks/BrickAssetTypes.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/save/BrickTypeDictionary.h"

void RegisterSaveAssetTypes(engine::AssetRegistry& registry) {
    RegisterBrickAssetTypes(registry);
    if (!registry.BeginModule("puzzle.save")) return;
    Kelvane::RegisterDictionaryType<engine::Ref<BrickType>, int32_t>(registry,
                                                                     "BrickTypeIdDictionary");
    engine::AssetType<BrickTypeDictionary>(registry, "BrickTypeDictionary")
        .Field("dictionary", &BrickTypeDictionary::dictionary)
        .Check(&BrickTypeDictionary::Problem);
}
