// The saved game's file format, against files built byte by byte as the
// stored files of each version read: what each version restores, what the
// writer produces, and damaged files of every kind, which read as no saved
// game and never crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "puzzle/bricks/HardBrick.h"
#include "puzzle/bricks/IndestructibleBrick.h"
#include "puzzle/bricks/NormalBrick.h"
#include "puzzle/save/BrickTypeDictionary.h"
#include "puzzle/save/SaveCodec.h"
#include "puzzle/save/SaveData.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestRuntime.h"

namespace {

// A file written by hand: little-endian int32, one-byte bools and ids, and
// texts with a one-byte length (all the texts here are short).
struct Bytes {
    // The file so far. The calls append to its end and return the builder, so a chain reads in the
    // order of the stored bytes.
    std::vector<uint8_t> data;

    Bytes& Int(int32_t value) {
        // Shifting an unsigned copy gives the same bytes on any host and for negative values: 42
        // becomes 2A 00 00 00, and -1 becomes FF FF FF FF.
        const uint32_t bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            data.push_back(static_cast<uint8_t>((bits >> shift) & 0xFF));
        return *this;
    }
    Bytes& Bool(bool value) { return Byte(value ? 1 : 0); }
    Bytes& Byte(uint8_t value) {
        data.push_back(value);
        return *this;
    }
    // Holds for texts of up to 127 bytes. From 128 on, the high bit of the length byte would be
    // set, which the format takes as "another length byte follows". "LevelA" is stored as 06 and
    // its six letters.
    Bytes& Text(std::string_view text) {
        Byte(static_cast<uint8_t>(text.size()));
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
};

// Kind ids as stored: dictionary byte + 1.
constexpr uint8_t kNormal = 1;
// These constants mirror the bytes set in the fixture's constructor, here 1 + 1 = 2, and have to
// change together with them. A stored 0 stays free for a cell without a brick.
constexpr uint8_t kHard = 2;
constexpr uint8_t kGolden = 3;

class SaveFileFormat : public ::testing::Test {
  protected:
    SaveFileFormat() {
        // Bytes are given per brick asset, starting at 0, so the first kind is stored as 1 and
        // never as the 0 of an empty cell.
        ids.dictionary[&normal] = 0;
        ids.dictionary[&hard] = 1;
        ids.dictionary[&golden] = 2;
    }

    // One level's game as every version stores it: a board of four cells
    // (a normal brick, an empty cell, a hard brick of the player's with one
    // hit, a golden brick), a last piece of two bricks at (3,5), a bag of a
    // single and an empty piece, 42 points with 17 in the bar, one win count
    // and, from version 1, two lose counts.
    static std::vector<uint8_t> File(int32_t version) {
        Bytes file;
        file.Int(version).Bool(true).Text("LevelA").Bool(true);
        // Moves and continues sit between the header and the cell count, so reading a file by the
        // wrong version's layout would shift everything after this point by four or eight bytes.
        if (version >= 1) file.Int(7);
        if (version >= 2) file.Int(2);
        file.Int(4);
        // A cell takes nine bytes: kind id, role, hits. Role 0 reads back as Goal and 1 as Drop,
        // and an empty cell still stores both numbers.
        file.Byte(kNormal).Int(0).Int(0);
        file.Byte(0).Int(0).Int(0);
        file.Byte(kHard).Int(1).Int(1);
        file.Byte(kGolden).Int(0).Int(0);
        file.Int(3).Int(5);
        // A piece is a count, then x, y and kind id for each brick. These two bricks lie at (0,0)
        // and (1,0), and a piece without bricks is the count 0 alone.
        file.Int(2).Int(0).Int(0).Byte(kNormal).Int(1).Int(0).Byte(kNormal);
        file.Int(2);
        file.Int(1).Int(0).Int(0).Byte(kNormal);
        file.Int(0);
        file.Int(42).Int(17);
        file.Int(1).Int(9);
        // The lose list comes last, so a version 0 file simply ends after the win counts.
        if (version >= 1) file.Int(2).Int(20).Int(5);
        return file.data;
    }

    // What an earlier run left in the image, for the fields an older file
    // does not hold.
    static SaveData Earlier() {
        // The values differ from those in File() (11 against 7 moves, 1 against 2 continues, {99}
        // against {20, 5}), so a kept field can't be mistaken for a restored one.
        SaveData image;
        image.moves = 11;
        image.continueUsed = 1;
        image.loseRemaining = {99};
        return image;
    }

    // A codec of the dictionary as it is now, as the loader makes one for
    // each save and load.
    SaveCodec Codec() const { return SaveCodec(&ids, "Loader"); }
    bool Read(const std::vector<uint8_t>& bytes, SaveData& image) {
        // Several tests read more than once. Clearing first means the text belongs to the latest
        // read.
        error.clear();
        return Codec().Read(bytes, image, error);
    }

    // The texts keep the piece's own brick order, so comparing them checks the order as well as
    // the positions.
    static std::vector<std::string> Coords(const Piece& piece) {
        std::vector<std::string> coords;
        for (std::size_t i = 0; i < piece.Count(); ++i)
            coords.push_back(piece.LocalCoordsAt(i).ToString());
        return coords;
    }

    // Members are built in the order they are declared. The runtime has to come first because `db`
    // below refers to the current database, and the assets after it are created through `db`.
    testing_support::TestRuntime rt;
    engine::LogCapture log;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    NormalBrick& normal = *db.Create<NormalBrick>("NormalBrick");
    HardBrick& hard = *db.Create<HardBrick>("HardBrick");
    IndestructibleBrick& golden = *db.Create<IndestructibleBrick>("IndestructibleBrick");
    BrickTypeDictionary& ids = *db.Create<BrickTypeDictionary>("BrickTypeDictionary");
    std::string error;
};

// Every version -----------------------------------------------------------------------------

struct VersionCase {
    std::string name;
    int32_t version;
    int32_t moves;
    int32_t continueUsed;
    std::vector<int32_t> loseRemaining;
    // Tells lose amounts read from the file apart from amounts that were already in the image, as
    // {99} is after a version 0 read.
    bool hasLoseList;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class SaveFileVersions : public SaveFileFormat,
                         public ::testing::WithParamInterface<VersionCase> {};

TEST_P(SaveFileVersions, RestoreWhatTheirVersionHoldsAndKeepTheRestOfTheImage) {
    const VersionCase& c = GetParam();
    // Reading into an image that already holds values is what shows which fields a version leaves
    // alone. A blank image would hide it.
    SaveData image = Earlier();
    ASSERT_TRUE(Read(File(c.version), image)) << error;

    EXPECT_TRUE(image.valid);
    EXPECT_EQ(image.level, "LevelA");
    EXPECT_TRUE(image.tutorialCompleted);
    EXPECT_EQ(image.moves, c.moves);
    EXPECT_EQ(image.continueUsed, c.continueUsed);
    // Stops the test on a wrong size, since the lines below index the four cells directly.
    ASSERT_EQ(image.grid.size(), 4u);
    EXPECT_EQ(image.grid[0].Get(), &normal);
    EXPECT_FALSE(image.grid[1]);
    EXPECT_EQ(image.grid[2].Get(), &hard);
    EXPECT_EQ(image.grid[3].Get(), &golden);
    // The second entry belongs to the empty cell. Its stored role 0 reads as Goal, so the role
    // list stays as long as the grid.
    EXPECT_EQ(image.roles, (std::vector<BrickRole>{BrickRole::Goal, BrickRole::Goal,
                                                   BrickRole::Drop, BrickRole::Goal}));
    EXPECT_EQ(image.hits, (std::vector<int32_t>{0, 0, 1, 0}));
    EXPECT_EQ(image.lastPieceCoords, GridCoords(3, 5));
    EXPECT_EQ(Coords(image.lastPiece), (std::vector<std::string>{"(0,0)", "(1,0)"}));
    EXPECT_EQ(image.lastPiece.TypeAt(1).Get(), &normal);
    ASSERT_EQ(image.dropBag.size(), 2u);
    EXPECT_EQ(Coords(image.dropBag[0]), std::vector<std::string>{"(0,0)"});
    // An empty piece comes back with lists that hold nothing, which is a different state from a
    // default Piece() that has no lists.
    EXPECT_TRUE(image.dropBag[1].HasLists());
    EXPECT_EQ(image.dropBag[1].Count(), 0u);
    EXPECT_EQ(image.points, 42);
    EXPECT_EQ(image.barPoints, 17);
    EXPECT_EQ(image.winRemaining, std::vector<int32_t>{9});
    EXPECT_EQ(image.loseRemaining, c.loseRemaining);
    EXPECT_EQ(image.hasLoseList, c.hasLoseList);
    // Older versions are ordinary input, so reading them logs nothing.
    EXPECT_EQ(log.Entries().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(SaveFile, SaveFileVersions,
                         ::testing::Values(
                             // Neither moves nor continues nor a lose list: the lose amounts are
                             // the level's.
                             VersionCase{"Version0", 0, 11, 1, {99}, false},
                             // Moves and the lose list, but the continues keep the image's count.
                             VersionCase{"Version1", 1, 7, 1, {20, 5}, true},
                             VersionCase{"Version2", 2, 7, 2, {20, 5}, true}),
                         testing_support::CaseName());

TEST_F(SaveFileFormat, TheWriterWritesVersionTwoAsStoredFilesHoldIt) {
    SaveData image;
    ASSERT_TRUE(Read(File(2), image)) << error;
    std::vector<uint8_t> written;
    ASSERT_TRUE(Codec().Write(image, written));
    // Comparing whole files catches a field that is missing, added or out of order. The image
    // started blank, so what is written came from the file just read.
    EXPECT_EQ(written, File(2));
}

TEST_F(SaveFileFormat, AGameNotValidHoldsOnlyTheHeader) {
    SaveData image;
    ASSERT_TRUE(Read(File(2), image));
    // The rest of the image stays filled, so the short result shows that the writer goes by this
    // flag. The file is 13 bytes: version 4, flag 1, text 7, tutorial flag 1.
    image.valid = false;
    std::vector<uint8_t> written;
    ASSERT_TRUE(Codec().Write(image, written));
    EXPECT_EQ(written, Bytes().Int(2).Bool(false).Text("LevelA").Bool(true).data);

    // Read back, it changes the header alone.
    SaveData earlier = Earlier();
    // Moves stay 11 and the grid stays empty because the file ends after its header. A reader has
    // to stop there too, or it would run past the end.
    ASSERT_TRUE(Read(written, earlier));
    EXPECT_FALSE(earlier.valid);
    EXPECT_EQ(earlier.level, "LevelA");
    EXPECT_EQ(earlier.moves, 11);
    EXPECT_TRUE(earlier.grid.empty());
}

TEST_F(SaveFileFormat, PiecesWithoutBricksWriteACountOfZeroAndReadBackWithEmptyLists) {
    SaveData image;
    image.valid = true;
    image.lastPiece = Piece();  // no lists at all
    // This piece has lists with nothing in them, unlike the last piece above. Both are written as
    // the same count of 0.
    image.dropBag = {Piece(true)};
    std::vector<uint8_t> written;
    ASSERT_TRUE(Codec().Write(image, written));
    // Header, moves, continues, no cells, coordinate, the last piece's 0,
    // one bag entry of 0, points, empty lists.
    EXPECT_EQ(written, Bytes()
                           .Int(2)
                           .Bool(true)
                           .Text("")
                           .Bool(false)
                           .Int(0)
                           .Int(0)
                           .Int(0)
                           .Int(0)
                           .Int(0)
                           .Int(0)
                           .Int(1)
                           .Int(0)
                           .Int(0)
                           .Int(0)
                           .Int(0)
                           .Int(0)
                           .data);
    SaveData back;
    ASSERT_TRUE(Read(written, back)) << error;
    // The last piece was written without lists and comes back with empty ones, because a count of
    // 0 can't tell the two states apart.
    EXPECT_TRUE(back.lastPiece.HasLists());
    EXPECT_EQ(back.lastPiece.Count(), 0u);
    ASSERT_EQ(back.dropBag.size(), 1u);
    EXPECT_TRUE(back.dropBag[0].HasLists());
    EXPECT_EQ(back.dropBag[0].Count(), 0u);
}

TEST_F(SaveFileFormat, APieceKeepsACoordinateOnceAndLosesItsBonusFlag) {
    Piece bonus(true);
    bonus.Add({0, 0}, &normal, nullptr);
    // A stored piece has room for coordinates and kind ids alone, so this flag is lost on the way
    // through the file.
    bonus.SetBonusPiece(true);
    SaveData image;
    image.valid = true;
    image.lastPiece = Piece(true);
    image.dropBag = {bonus};
    std::vector<uint8_t> written;
    ASSERT_TRUE(Codec().Write(image, written));
    SaveData back;
    ASSERT_TRUE(Read(written, back)) << error;
    ASSERT_EQ(back.dropBag.size(), 1u);
    EXPECT_FALSE(back.dropBag[0].BonusPiece());

    // A record naming a coordinate twice keeps the first brick there.
    std::vector<uint8_t> twice = Bytes().Int(2).Bool(true).Text("L").Bool(true).data;
    // The last piece has three records: hard at (0,0), normal at (0,0), normal at (1,0). The
    // reader drops the second but still has to consume its nine bytes, or the third record and the
    // lists after it would be read from the wrong place.
    const std::vector<uint8_t> rest = Bytes()
                                          .Int(0)
                                          .Int(0)
                                          .Int(0)  // moves, continues, cells
                                          .Int(0)
                                          .Int(0)  // coordinate
                                          .Int(3)  // the last piece
                                          .Int(0)
                                          .Int(0)
                                          .Byte(kHard)
                                          .Int(0)
                                          .Int(0)
                                          .Byte(kNormal)
                                          .Int(1)
                                          .Int(0)
                                          .Byte(kNormal)
                                          .Int(0)  // bag
                                          .Int(0)
                                          .Int(0)  // points
                                          .Int(0)
                                          .Int(0)  // lists
                                          .data;
    twice.insert(twice.end(), rest.begin(), rest.end());
    ASSERT_TRUE(Read(twice, back)) << error;
    EXPECT_EQ(Coords(back.lastPiece), (std::vector<std::string>{"(0,0)", "(1,0)"}));
    EXPECT_EQ(back.lastPiece.TypeAt(0).Get(), &hard);
}

TEST_F(SaveFileFormat, AKindWithoutAnIdFailsTheWrite) {
    SaveData image;
    ASSERT_TRUE(Read(File(2), image));
    // The image still holds the hard brick in its third cell. Codec() makes a new codec for each
    // call, so the write already works with the reduced dictionary.
    ids.dictionary.Remove(&hard);
    std::vector<uint8_t> written;
    EXPECT_FALSE(Codec().Write(image, written));
    // The failure is logged once, under the name that Codec() hands to the codec.
    EXPECT_EQ(log.Count(engine::LogType::Error, "Loader: Missing BrickType on dictionary."), 1);
}

TEST_F(SaveFileFormat, AnIdOfTwoFiftyFiveCannotBeWrittenSinceItWouldWrapToNoKind) {
    // The id that goes into a file is the byte plus one, and 255 + 1 doesn't fit in a byte.
    ids.dictionary[&hard] = 255;
    uint8_t id = 0;
    EXPECT_FALSE(Codec().GetTypeDictionaryValue(&hard, id));
    // One unusable byte doesn't affect the other kinds: golden still gets 2 + 1 = 3.
    ASSERT_TRUE(Codec().GetTypeDictionaryValue(&golden, id));
    EXPECT_EQ(id, kGolden);
}

// Damaged files ------------------------------------------------------------------------------

TEST_F(SaveFileFormat, AFileCutAnywhereReadsAsNoSavedGame) {
    const std::vector<uint8_t> whole = File(2);
    // File(2) is 140 bytes long, so this tries the lengths 0 to 139. The last cut lacks a single
    // byte of the final lose amount and still has to be refused.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SaveData image = Earlier();
        // Earlier() doesn't set this flag. Setting it here shows that a failed read clears it,
        // rather than finding it already false.
        image.valid = true;
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(size));
        EXPECT_FALSE(Read(cut, image)) << "cut at " << size;
        EXPECT_FALSE(image.valid) << "cut at " << size;
        // Nothing of the half-read file stays in the image.
        EXPECT_EQ(image.moves, 11) << "cut at " << size;
        // A cut at 100 bytes comes well after the moves and all four cells, yet the image keeps
        // its 11 moves and an empty grid. Values read before the failure must therefore not reach
        // the caller's image.
        EXPECT_TRUE(image.grid.empty()) << "cut at " << size;
    }
}

struct DamageCase {
    std::string name;
    std::vector<uint8_t> bytes;
    // A fragment of the reason.
    std::string why;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedSaveFiles : public SaveFileFormat, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSaveFiles, ReadAsNoSavedGame) {
    SaveData image = Earlier();
    image.valid = true;
    EXPECT_FALSE(Read(GetParam().bytes, image));
    EXPECT_FALSE(image.valid);
    // Checking the reason makes sure that a file is refused for the damage it was built with, not
    // for an unrelated slip in its bytes.
    EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
}

// The header of a valid version-2 file of level "L", then `rest`.
std::vector<uint8_t> After(const Bytes& rest) {
    // The two zeros are moves and continues, so `rest` starts at the cell count. Three more zeros
    // there stand for no cells and the coordinate (0,0), which leads to the last piece's count.
    std::vector<uint8_t> file = Bytes().Int(2).Bool(true).Text("L").Bool(true).Int(0).Int(0).data;
    file.insert(file.end(), rest.data.begin(), rest.data.end());
    return file;
}

// Counts are held against the bytes that remain: five win amounts need 20 bytes where four are
// left, and 1000 bricks are announced where nothing follows. A huge count has to be refused before
// room is made for it. Text lengths carry seven bits per byte, so FF FF FF FF 0F means 4294967295,
// past the int32 limit, while a sixth length byte is too many whatever its value.
INSTANTIATE_TEST_SUITE_P(
    SaveFile, DamagedSaveFiles,
    ::testing::Values(
        DamageCase{"Empty", {}, "ends inside"},
        DamageCase{"NegativeVersion", Bytes().Int(-1).Bool(false).Text("L").Bool(true).data,
                   "version -1"},
        DamageCase{"VersionFromTheFuture", Bytes().Int(3).Bool(false).Text("L").Bool(true).data,
                   "version 3"},
        DamageCase{"TextLongerThanTheFile", Bytes().Int(2).Bool(false).Byte(40).Byte('L').data,
                   "ends inside"},
        DamageCase{"TextLengthRunningOn",
                   Bytes()
                       .Int(2)
                       .Bool(false)
                       .Byte(0xFF)
                       .Byte(0xFF)
                       .Byte(0xFF)
                       .Byte(0xFF)
                       .Byte(0xFF)
                       .Byte(0x01)
                       .data,
                   "length"},
        DamageCase{
            "TextLengthPastInt32",
            Bytes().Int(2).Bool(false).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x0F).data,
            "out of range"},
        DamageCase{"NegativeCellCount", After(Bytes().Int(-4)), "negative"},
        DamageCase{"CellCountPastTheEnd", After(Bytes().Int(0x7FFFFFFF).Byte(kNormal)),
                   "does not fit"},
        DamageCase{"CellOfAnUnknownKind", After(Bytes().Int(1).Byte(200).Int(0).Int(0)),
                   "kind id 200"},
        DamageCase{"CellOfAnUnknownRole", After(Bytes().Int(1).Byte(kNormal).Int(7).Int(0)),
                   "role 7"},
        DamageCase{"PieceCountPastTheEnd", After(Bytes().Int(0).Int(0).Int(0).Int(1000)),
                   "does not fit"},
        DamageCase{"PieceOfAnUnknownKind",
                   After(Bytes().Int(0).Int(0).Int(0).Int(1).Int(0).Int(0).Byte(77)), "kind id 77"},
        DamageCase{"NegativeBagCount", After(Bytes().Int(0).Int(0).Int(0).Int(0).Int(-1)),
                   "negative"},
        DamageCase{"WinCountPastTheEnd",
                   After(Bytes().Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Int(5).Int(1)),
                   "does not fit"}),
    testing_support::CaseName());

TEST_F(SaveFileFormat, AnUnknownKindIdIsLoggedUnderTheLoadersName) {
    SaveData image;
    // Stored id 200 would be dictionary byte 199, which no kind has here. Reading reports it with
    // the same message as writing a kind that has no id.
    EXPECT_FALSE(Read(After(Bytes().Int(1).Byte(200).Int(0).Int(0)), image));
    EXPECT_EQ(log.Count(engine::LogType::Error, "Loader: Missing BrickType on dictionary."), 1);
}

}  // namespace
