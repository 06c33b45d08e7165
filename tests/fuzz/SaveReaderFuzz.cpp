// The saved game's reader on whatever bytes a damaged or hostile file may
// hold: it must never crash, read out of bounds or overflow, and a file it
// accepts must write back to bytes that read back to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "puzzle/bricks/HardBrick.h"
#include "puzzle/bricks/IndestructibleBrick.h"
#include "puzzle/bricks/NormalBrick.h"
#include "puzzle/save/BrickTypeDictionary.h"
#include "puzzle/save/SaveCodec.h"
#include "puzzle/save/SaveData.h"

namespace {

// One runtime for the whole run, with the shipped kinds' ids.
struct Harness {
    Harness() {
        // The reader logs every damaged file; the fuzzer makes millions.
        engine::Log::AddSink([](const engine::LogEntry&) {});
        engine::AssetDatabase& db = engine::AssetDatabase::Current();
        ids = db.Create<BrickTypeDictionary>("BrickTypeDictionary").Get();
        ids->dictionary[db.Create<NormalBrick>("NormalBrick")] = 0;
        ids->dictionary[db.Create<HardBrick>("HardBrick")] = 1;
        ids->dictionary[db.Create<IndestructibleBrick>("IndestructibleBrick")] = 2;
    }

    engine::Runtime runtime;
    BrickTypeDictionary* ids = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Harness harness;
    const SaveCodec codec(harness.ids, "Fuzz");
    SaveData image;
    std::string error;
    if (!codec.Read(std::span<const uint8_t>(data, size), image, error)) {
        if (image.valid || error.empty()) std::abort();
        return 0;
    }
    std::vector<uint8_t> written;
    if (!codec.Write(image, written)) std::abort();
    SaveData again;
    if (!codec.Read(written, again, error)) std::abort();
    std::vector<uint8_t> rewritten;
    if (!codec.Write(again, rewritten) || rewritten != written) std::abort();
    return 0;
}
