#include "engine/storage/Prefs.h"

#include "engine/storage/DataFolder.h"

namespace engine::detail {

PreferenceStore& OpenNamedPreferenceStore(NamedPreferenceStore& slot, std::string_view fileName) {
    Runtime& runtime = Runtime::Current();
    const std::filesystem::path folder = runtime.Service<DataFolder>().Path();
    // Code-given names never fail the join.
    slot.store = std::make_unique<PreferenceStore>(*DataFolder::Join(folder, fileName));
    PreferenceStore* store = slot.store.get();
    // The runtime drops its hooks before its services, so the hook never
    // outlives the store.
    runtime.AddPhaseHook(
        FramePhase::Commit, [store] { store->Commit(); }, kPreferenceCommitOrder);
    return *store;
}

}  // namespace engine::detail
