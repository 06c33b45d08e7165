/*
 * Looks up the save byte of a brick kind and checks the authored table. TryGetId guards each
 * lookup by itself, while Problem gathers every fault of the key and value lists into one text,
 * parted by "; ".
 */
#include "puzzle/save/BrickTypeDictionary.h"

#include <array>
#include <cstddef>

#include "puzzle/bricks/BrickType.h"

bool BrickTypeDictionary::TryGetId(const BrickType& kind, uint8_t& id) const {
    const int32_t* found = dictionary.Find(engine::Ref<BrickType>(const_cast<BrickType*>(&kind)));
    // The range test has to come before the cast, which would turn 256 into 0, another kind's
    // possible byte.
    if (found == nullptr || *found < 0 || *found > kMaxId) return false;
    id = static_cast<uint8_t>(*found);
    return true;
}

std::string BrickTypeDictionary::Problem() const {
    std::string problems;
    const auto add = [&problems](const std::string& problem) {
        problems += (problems.empty() ? "" : "; ") + problem;
    };
    // The lists as authored: the map has already folded repeated keys.
    for (std::size_t i = 0; i < dictionary.keys.size(); ++i) {
        const std::string entry = "\"dictionary.keys[" + std::to_string(i) + "]\"";
        if (!dictionary.keys[i]) add(entry + " names no brick kind");
    }
    // Where each byte was first given.
    std::array<std::size_t, kMaxId + 1> firstUse;
    // The list's size stands for "not used yet", as no index reaches it.
    firstUse.fill(dictionary.values.size());
    for (std::size_t i = 0; i < dictionary.values.size(); ++i) {
        const int32_t value = dictionary.values[i];
        const std::string entry = "\"dictionary.values[" + std::to_string(i) + "]\"";
        if (value < 0 || value > kMaxId) {
            add(entry + " is " + std::to_string(value) + ", expected an id from 0 to " +
                std::to_string(kMaxId));
            continue;
        }
        // For values 3, 7, 3 the entry at index 2 finds 0 here and is reported as repeating it;
        // the first use stays recorded, so a further 3 also points to index 0.
        std::size_t& first = firstUse[static_cast<std::size_t>(value)];
        if (first < i)
            add(entry + " repeats the id of \"dictionary.values[" + std::to_string(first) + "]\"");
        else
            first = i;
    }
    return problems;
}
