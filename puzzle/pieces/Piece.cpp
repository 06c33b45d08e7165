/*
 * Implements the piece value on three shared lists, which may be absent or held by several pieces
 * at once. The methods differ in what sharers see: Add, Remove, SetInstanceAt and Clear edit the
 * list objects in place, so a change shows in each piece holding them, while NewInstances and
 * ResetLists can swap in new lists and leave the old ones to their other holders. Reads are
 * bounded by the list they touch and fall back to a fixed value.
 */
#include "puzzle/pieces/Piece.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickType.h"

Piece::Piece(bool initLists) {
    if (initLists) MakeLists();
}

Piece Piece::Copy(const Piece& other) {
    // Starts from the empty value, not from `other`: a plain copy would share its lists and carry
    // its bonus flag along.
    Piece copy;
    if (other.localCoords) copy.localCoords = std::make_shared<CoordsList>(*other.localCoords);
    if (other.types) copy.types = std::make_shared<TypesList>(*other.types);
    if (other.instances) copy.instances = std::make_shared<InstancesList>(*other.instances);
    return copy;
}

Piece Piece::FromRing(std::span<const GridCell> ring) {
    Piece piece;
    piece.SetFromRing(ring);
    return piece;
}

void Piece::SetFromRing(std::span<const GridCell> ring) {
    ResetLists();
    localCoords->reserve(ring.size());
    types->reserve(ring.size());
    instances->reserve(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // Pushes directly instead of through Add: the index makes each coordinate distinct, so no
        // duplicate search is needed. A ring of three cells gives (0, 0), (0, 1) and (0, 2).
        localCoords->emplace_back(0, static_cast<int32_t>(i));
        types->push_back(ring[i].brickType);
        instances->push_back(ring[i].brickInstance);
    }
}

namespace {

// What an entry reads as where its list has no element for it.
const engine::Ref<BrickType> kNoType;
// The accessors return references, so the fallbacks must outlive the call.
const engine::Ref<BrickInstance> kNoInstance;

// A list of a piece being refilled by its owner: kept unless another value
// holds it too.
template <class List>
void ResetList(std::shared_ptr<List>& list) {
    // A count of 1 means this piece is the sole holder. Clearing a list with a second holder would
    // empty that piece too.
    if (list != nullptr && list.use_count() == 1)
        list->clear();
    else
        list = std::make_shared<List>();
}

}  // namespace

GridCoords Piece::LocalCoordsAt(std::size_t index) const {
    return index < Count() ? (*localCoords)[index] : GridCoords::zero;
}

const engine::Ref<BrickType>& Piece::TypeAt(std::size_t index) const {
    return types && index < types->size() ? (*types)[index] : kNoType;
}

const engine::Ref<BrickInstance>& Piece::InstanceAt(std::size_t index) const {
    return instances && index < instances->size() ? (*instances)[index] : kNoInstance;
}

BrickRole Piece::RoleAt(std::size_t index) const {
    const BrickInstance* brick = InstanceAt(index).Get();
    return brick != nullptr ? brick->role : BrickRole::Goal;
}

void Piece::NewInstances() {
    if (localCoords == nullptr) return;
    instances = std::make_shared<InstancesList>(localCoords->size());
}

void Piece::SetInstanceAt(std::size_t index, engine::Ref<BrickInstance> instance) {
    if (index >= Count()) return;
    // Storing none where no element exists would change nothing, as InstanceAt already answers
    // none there.
    if (!instance && (!instances || index >= instances->size())) return;
    if (!instances) instances = std::make_shared<InstancesList>();
    // With four coordinates and two objects, setting entry 3 first pads the list to four, leaving
    // entry 2 without an object.
    if (instances->size() < localCoords->size()) instances->resize(localCoords->size());
    (*instances)[index] = std::move(instance);
}

int Piece::IndexOf(GridCoords local) const {
    if (localCoords == nullptr) return -1;
    const auto it = std::find(localCoords->begin(), localCoords->end(), local);
    return it == localCoords->end() ? -1 : static_cast<int>(it - localCoords->begin());
}

void Piece::ResetLists() {
    ResetList(localCoords);
    ResetList(types);
    ResetList(instances);
    bonusPiece_ = false;
}

void Piece::MakeLists() {
    localCoords = std::make_shared<CoordsList>();
    types = std::make_shared<TypesList>();
    instances = std::make_shared<InstancesList>();
}

void Piece::Add(GridCoords local, engine::Ref<BrickType> type,
                engine::Ref<BrickInstance> instance) {
    if (localCoords == nullptr) MakeLists();
    if (Contains(local)) return;
    localCoords->push_back(local);
    types->push_back(std::move(type));
    instances->push_back(std::move(instance));
}

void Piece::Remove(GridCoords local) {
    const int index = IndexOf(local);
    if (index < 0) return;
    // Later entries move down by one, so an index taken before the call may name another brick
    // afterwards.
    localCoords->erase(localCoords->begin() + index);
    if (types && static_cast<std::size_t>(index) < types->size())
        types->erase(types->begin() + index);
    if (instances && static_cast<std::size_t>(index) < instances->size())
        instances->erase(instances->begin() + index);
}

void Piece::Clear(bool turnOffInstances) {
    if (turnOffInstances && instances) {
        // Switching one off can run its pool's callbacks; walk by index so a
        // list that changes under us is not read past its end.
        for (std::size_t i = instances->size(); i-- > 0;) {
            // If three entries shrink to one while entry 2 is switched off, index 1 is skipped and
            // index 0 is still visited.
            if (i >= instances->size()) continue;
            BrickInstance* brick = (*instances)[i].Get();
            if (brick != nullptr && brick->Active()) brick->GetGameObject().SetActive(false);
        }
    }
    // Empties the lists for each piece sharing them, unlike ResetLists.
    if (localCoords) localCoords->clear();
    if (types) types->clear();
    if (instances) instances->clear();
    bonusPiece_ = false;
}
