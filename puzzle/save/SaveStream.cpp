/*
 * Encodes and decodes the primitive values of the save file. Each read goes through Take, which
 * checks the bytes left and moves the position, and the first failure stays, so a caller can read
 * several fields and test Ok once afterwards.
 */
#include "puzzle/save/SaveStream.h"

#include <utility>

// Shifting the unsigned bits gives the low byte first: -2 becomes FE FF FF FF.
void SaveWriter::WriteInt32(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes_->push_back(static_cast<uint8_t>(bits >> shift));
}

// A length of 300 is written as AC 02: the low seven bits (2C) with the high bit set, then 300 >>
// 7 = 2.
void SaveWriter::WriteString(std::string_view value) {
    std::size_t length = value.size();
    while (length >= 0x80) {
        bytes_->push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    bytes_->push_back(static_cast<uint8_t>(length));
    bytes_->insert(bytes_->end(), value.begin(), value.end());
}

// On success the position is already past the bytes, so callers look back by the same count to
// find them.
bool SaveReader::Take(std::size_t count, const char* what) {
    if (!Ok()) return false;
    if (count > Remaining()) {
        Fail(std::string("the file ends inside ") + what);
        return false;
    }
    position_ += count;
    return true;
}

void SaveReader::Fail(std::string why) {
    // The first reason is kept. It must not be empty, as an empty error is what Ok takes for
    // success.
    if (Ok()) error_ = std::move(why);
}

int32_t SaveReader::ReadInt32() {
    if (!Take(4, "a number")) return 0;
    const uint8_t* at = bytes_.data() + position_ - 4;
    const uint32_t bits = static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
                          (static_cast<uint32_t>(at[2]) << 16) |
                          (static_cast<uint32_t>(at[3]) << 24);
    return static_cast<int32_t>(bits);
}

uint8_t SaveReader::ReadByte() {
    if (!Take(1, "a byte")) return 0;
    return bytes_[position_ - 1];
}

std::string SaveReader::ReadString() {
    // At most five length bytes giving a length that fits an int32: what the
    // game's writer can produce. The fifth byte may add no more than the top
    // four bits, and so never asks for a sixth.
    uint32_t length = 0;
    for (int index = 0; index < 5; ++index) {
        const uint8_t byte = ReadByte();
        if (!Ok()) return {};
        // The mask leaves the fifth byte three bits, which land on bits 28 to 30, so the length is
        // at most 2^31 - 1.
        if (index == 4 && (byte & 0xF8) != 0) {
            Fail("a text length is out of range");
            return {};
        }
        length |= static_cast<uint32_t>(byte & 0x7F) << (7 * index);
        if ((byte & 0x80) == 0) break;
    }
    // Checked before the string is built, so a huge length fails without allocating.
    if (!Take(length, "a text")) return {};
    const uint8_t* at = bytes_.data() + position_ - length;
    return std::string(reinterpret_cast<const char*>(at), length);
}

int32_t SaveReader::ReadCount(std::size_t recordBytes) {
    const int32_t count = ReadInt32();
    if (!Ok()) return 0;
    if (count < 0) {
        Fail("a count is negative (" + std::to_string(count) + ")");
        return 0;
    }
    // Dividing avoids an overflowing product: with 20 bytes left and 9 a record, 20 / 9 = 2, so a
    // count of 2 passes and 3 fails. A record size of 0 skips the test.
    if (recordBytes > 0 && static_cast<std::size_t>(count) > Remaining() / recordBytes) {
        Fail("a count of " + std::to_string(count) + " does not fit in the " +
             std::to_string(Remaining()) + " bytes left");
        return 0;
    }
    return count;
}
