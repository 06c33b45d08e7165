/*
 * Turns a SaveData image into the bytes of a save file and back. Write and Read walk the same
 * fields in the same order, so a change to one needs the matching change in the other, and a new
 * field also needs a version test in Read. Both translate brick kinds through the two dictionary
 * lookups and pieces through the shared piece record. Write reports a kind without an id by its
 * return value, while Read relies on the reader staying failed and turns that into its answer at
 * the end.
 */
#include "puzzle/save/SaveCodec.h"

#include <cstddef>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "puzzle/bricks/BrickRole.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/save/BrickTypeDictionary.h"
#include "puzzle/save/SaveData.h"
#include "puzzle/save/SaveStream.h"

namespace {

// Bytes of one cell (id, role, hits) and of one brick of a piece record
// (ring, column, id): what a count of them must find left in the file.
constexpr std::size_t kCellBytes = 1 + 4 + 4;
constexpr std::size_t kPieceBrickBytes = 4 + 4 + 1;
// The least a piece record takes (its count).
constexpr std::size_t kPieceRecordBytes = 4;

void WriteInts(SaveWriter& writer, const std::vector<int32_t>& values) {
    writer.WriteInt32(static_cast<int32_t>(values.size()));
    for (int32_t value : values) writer.WriteInt32(value);
}

// The count was checked against 4 bytes a value, so the list can't outgrow the file; a failed
// reader gives a count of 0 and so an empty list.
std::vector<int32_t> ReadInts(SaveReader& reader) {
    std::vector<int32_t> values(static_cast<std::size_t>(reader.ReadCount(4)));
    for (int32_t& value : values) value = reader.ReadInt32();
    return values;
}

}  // namespace

SaveCodec::SaveCodec(const BrickTypeDictionary* dictionary, std::string owner)
    : dictionary_(dictionary), owner_(std::move(owner)) {
    // The table then stays empty, so id 0 is the only one that resolves.
    if (dictionary_ == nullptr) return;
    // Backwards, so that of two kinds sharing a byte (a dictionary made in
    // code; content cannot) the first one wins.
    std::vector<std::pair<engine::Ref<BrickType>, int32_t>> pairs;
    for (const auto& [kind, value] : dictionary_->dictionary) pairs.emplace_back(kind, value);
    // With kinds A and then B both at byte 7, slot 7 is set to B first and then overwritten with
    // A.
    for (std::size_t i = pairs.size(); i-- > 0;) {
        const int32_t value = pairs[i].second;
        if (value >= 0 && value <= BrickTypeDictionary::kMaxId)
            kindsById_[static_cast<std::size_t>(value)] = pairs[i].first;
    }
}

bool SaveCodec::GetTypeDictionaryValue(const engine::Ref<BrickType>& kind, uint8_t& id) const {
    // A reference that resolves to nothing counts as no kind and is stored as 0; it is not an
    // error.
    const BrickType* type = kind.Get();
    if (type == nullptr) {
        id = 0;
        return true;
    }
    uint8_t byte = 0;
    if (dictionary_ == nullptr || !dictionary_->TryGetId(*type, byte)) {
        engine::Log::Error(owner_ + ": Missing BrickType on dictionary.");
        return false;
    }
    // The shift keeps 0 free for "no kind": byte 0 is stored as 1, and byte 254 as 255, which
    // still fits.
    id = static_cast<uint8_t>(byte + 1);
    return true;
}

bool SaveCodec::GetTypeFromDictionary(uint8_t id, engine::Ref<BrickType>& kind) const {
    kind.Reset();
    if (id == 0) return true;
    // Ids 1 to 255 give indexes 0 to 254, exactly the table's slots, so no further range test is
    // needed.
    kind = kindsById_[static_cast<std::size_t>(id - 1)];
    if (!kind) {
        engine::Log::Error(owner_ + ": Missing BrickType on dictionary.");
        return false;
    }
    return true;
}

// On false, the count and the bricks before the failing one are already in the buffer, so the
// caller must give up the whole file.
bool SaveCodec::SavePiece(SaveWriter& writer, const Piece& piece) const {
    writer.WriteInt32(static_cast<int32_t>(piece.Count()));
    for (std::size_t i = 0; i < piece.Count(); ++i) {
        const GridCoords local = piece.LocalCoordsAt(i);
        uint8_t id = 0;
        if (!GetTypeDictionaryValue(piece.TypeAt(i), id)) return false;
        writer.WriteInt32(local.ring);
        writer.WriteInt32(local.column);
        writer.WriteByte(id);
    }
    return true;
}

Piece SaveCodec::LoadPiece(SaveReader& reader) const {
    Piece piece(true);
    const int32_t count = reader.ReadCount(kPieceBrickBytes);
    // A file may give any number of bricks: coordinates already taken are
    // found through a set rather than by Add's walk of the list, so a long
    // record costs linear time.
    std::unordered_set<GridCoords> taken;
    for (int32_t i = 0; i < count && reader.Ok(); ++i) {
        const int32_t ring = reader.ReadInt32();
        const int32_t column = reader.ReadInt32();
        const uint8_t id = reader.ReadByte();
        // A failed read gives id 0, which would otherwise be added as a brick without a kind.
        if (!reader.Ok()) break;
        engine::Ref<BrickType> kind;
        if (!GetTypeFromDictionary(id, kind)) {
            reader.Fail("a piece names brick kind id " + std::to_string(id) +
                        ", which no kind has");
            break;
        }
        // The first brick at a coordinate wins. All 9 bytes of the duplicate have been read by
        // now, so skipping it leaves the reader at the next brick.
        if (!taken.insert(GridCoords(ring, column)).second) continue;
        // The three lists grow together, so that one index means the same brick in each.
        piece.localCoords->emplace_back(ring, column);
        piece.types->push_back(std::move(kind));
        piece.instances->emplace_back();
    }
    return piece;
}

bool SaveCodec::Write(const SaveData& image, std::vector<uint8_t>& bytes) const {
    bytes.clear();
    SaveWriter writer(bytes);
    writer.WriteInt32(kVersion);
    writer.WriteBool(image.valid);
    writer.WriteString(image.level);
    writer.WriteBool(image.tutorialCompleted);
    // A file of an invalid image ends here; Read stops at the same point because it tests the flag
    // it has just read.
    if (!image.valid) return true;

    writer.WriteInt32(image.moves);
    writer.WriteInt32(image.continueUsed);
    const std::size_t cells = image.grid.size();
    writer.WriteInt32(static_cast<int32_t>(cells));
    // The grid decides how many cells are written. Where the role or hit list is shorter, the cell
    // gets Goal or 0, so every cell record has its full 9 bytes.
    for (std::size_t i = 0; i < cells; ++i) {
        uint8_t id = 0;
        if (!GetTypeDictionaryValue(image.grid[i], id)) return false;
        writer.WriteByte(id);
        writer.WriteInt32(
            static_cast<int32_t>(i < image.roles.size() ? image.roles[i] : BrickRole::Goal));
        writer.WriteInt32(i < image.hits.size() ? image.hits[i] : 0);
    }
    writer.WriteInt32(image.lastPieceCoords.ring);
    writer.WriteInt32(image.lastPieceCoords.column);
    if (!SavePiece(writer, image.lastPiece)) return false;
    writer.WriteInt32(static_cast<int32_t>(image.dropBag.size()));
    for (const Piece& piece : image.dropBag)
        if (!SavePiece(writer, piece)) return false;
    writer.WriteInt32(image.points);
    writer.WriteInt32(image.barPoints);
    WriteInts(writer, image.winRemaining);
    WriteInts(writer, image.loseRemaining);
    return true;
}

bool SaveCodec::Read(std::span<const uint8_t> bytes, SaveData& image, std::string& error) const {
    SaveReader reader(bytes);
    // Read into a copy, so a file that fails half-way leaves nothing of
    // itself in the image.
    SaveData read = image;
    const int32_t version = reader.ReadInt32();
    // Once this fails the reader, the flag below reads false and the whole block of level fields
    // is skipped.
    if (reader.Ok() && (version < 0 || version > kVersion))
        reader.Fail("its version " + std::to_string(version) + " is not one this game reads");
    read.valid = reader.ReadBool();
    read.level = reader.ReadString();
    read.tutorialCompleted = reader.ReadBool();

    if (reader.Ok() && read.valid) {
        // A version 0 file has neither field and a version 1 file only the moves; whatever is not
        // read keeps the value copied from the image.
        if (version >= 1) read.moves = reader.ReadInt32();
        if (version >= 2) read.continueUsed = reader.ReadInt32();

        // With 90 bytes left, at most 10 cells pass, which bounds the three lists sized from this
        // count.
        const int32_t cells = reader.ReadCount(kCellBytes);
        const std::size_t count = static_cast<std::size_t>(cells);
        read.grid.assign(count, engine::Ref<BrickType>());
        read.roles.assign(count, BrickRole::Goal);
        read.hits.assign(count, 0);
        for (std::size_t i = 0; i < count && reader.Ok(); ++i) {
            const uint8_t id = reader.ReadByte();
            const int32_t role = reader.ReadInt32();
            read.hits[i] = reader.ReadInt32();
            if (!reader.Ok()) break;
            if (!GetTypeFromDictionary(id, read.grid[i])) {
                reader.Fail("cell " + std::to_string(i) + " names brick kind id " +
                            std::to_string(id) + ", which no kind has");
                break;
            }
            // Tested as a number before the cast, so the image's roles only ever hold Goal or
            // Drop.
            if (role != static_cast<int32_t>(BrickRole::Goal) &&
                role != static_cast<int32_t>(BrickRole::Drop)) {
                reader.Fail("cell " + std::to_string(i) + " has the unknown role " +
                            std::to_string(role));
                break;
            }
            read.roles[i] = static_cast<BrickRole>(role);
        }

        read.lastPieceCoords.ring = reader.ReadInt32();
        read.lastPieceCoords.column = reader.ReadInt32();
        read.lastPiece = LoadPiece(reader);

        // Four bytes is the size of a piece without bricks, so this only bounds the reserve: 40
        // bytes left allow at most 10 pieces. Longer pieces that overrun the file are caught while
        // they are read.
        const int32_t pieces = reader.ReadCount(kPieceRecordBytes);
        read.dropBag.clear();
        read.dropBag.reserve(static_cast<std::size_t>(pieces));
        for (int32_t i = 0; i < pieces && reader.Ok(); ++i)
            read.dropBag.push_back(LoadPiece(reader));

        read.points = reader.ReadInt32();
        read.barPoints = reader.ReadInt32();
        read.winRemaining = ReadInts(reader);
        if (version >= 1) read.loseRemaining = ReadInts(reader);
        // A file without a lose list leaves the lose amounts to the level,
        // whatever list the image held before.
        read.hasLoseList = version >= 1;
    }

    // Damage found anywhere above surfaces here: the loops just break, and the zeros read after a
    // failure went into the copy, which is dropped.
    if (!reader.Ok()) {
        error = reader.Error();
        image.valid = false;
        return false;
    }
    image = std::move(read);
    return true;
}
