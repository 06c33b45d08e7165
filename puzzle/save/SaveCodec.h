#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "puzzle/pieces/Piece.h"

class BrickType;
class BrickTypeDictionary;
class SaveReader;
class SaveWriter;
struct SaveData;

// The saved game's file format: the image to bytes and back. Fields in
// order: version, valid, level, tutorialCompleted, and only when valid:
// moves (version 1 on), continueUsed (version 2 on), the cells (kind id,
// role, hits), the last piece's coordinate and record, the drop bag, points
// and bar points, the win list and the lose list (version 1 on). A piece
// record is its brick count, then per brick local ring, local column and
// kind id. A kind id is 0 for no kind, else the kind's dictionary byte + 1.
//
// Stored files of every version the game ever wrote must keep reading the
// same: version 2 is written, 0 to 2 are read. The bonus flag of a piece is
// not stored and reads back false.
//
// The codec logs under `owner` (the loader's object name), as the loader's
// messages read. It touches no runtime state, so a fuzzer drives it alone.
class SaveCodec {
  public:
    static constexpr int32_t kVersion = 2;

    // Takes the kinds' ids from `dictionary` as it is now (a codec lives for
    // one save or load); none gives no kind an id.
    SaveCodec(const BrickTypeDictionary* dictionary, std::string owner);

    // The id written for `kind`: 0 for none, else its byte + 1. A kind
    // without a byte logs "<owner>: Missing BrickType on dictionary." and
    // answers false.
    bool GetTypeDictionaryValue(const engine::Ref<BrickType>& kind, uint8_t& id) const;
    // The kind of a stored id: none for 0, else the first kind whose byte is
    // id - 1. An id that names no kind logs the same message and answers
    // false.
    bool GetTypeFromDictionary(uint8_t id, engine::Ref<BrickType>& kind) const;
    // One piece record; false when a kind has no id.
    bool SavePiece(SaveWriter& writer, const Piece& piece) const;
    // One piece record into new lists (a piece of no bricks has empty
    // lists); a coordinate given twice is kept once. Fails the reader on
    // damage.
    Piece LoadPiece(SaveReader& reader) const;

    // The whole file of `image` (the fields after tutorialCompleted only
    // when it is valid). False when a kind has no id; `bytes` is then not a
    // file to write.
    bool Write(const SaveData& image, std::vector<uint8_t>& bytes) const;
    // Reads a whole file into `image`: the fields it holds replace the
    // image's, those its version lacks keep the image's values. On any
    // damage (short file, a count past the end, an unknown version, kind or
    // role) the image is left as it was but marked not valid, `error` says
    // why and the answer is false.
    bool Read(std::span<const uint8_t> bytes, SaveData& image, std::string& error) const;

  private:
    const BrickTypeDictionary* dictionary_;
    std::string owner_;
    // The kind of each stored id - 1, taken from the dictionary once, so
    // reading a file costs the same whatever the dictionary's size.
    std::array<engine::Ref<BrickType>, 255> kindsById_;
};
