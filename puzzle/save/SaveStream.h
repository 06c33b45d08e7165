#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The primitive values of the saved-game file, written and read as the
// format fixes them: little-endian two's-complement int32, a bool as one
// byte 0 or 1, an unsigned byte, and a string as its UTF-8 length in a
// variable-length unsigned integer (7 bits a byte, low bits first, the high
// bit set on every byte but the last) followed by the bytes.

// Appends to a byte buffer the caller owns.
class SaveWriter {
  public:
    explicit SaveWriter(std::vector<uint8_t>& bytes) : bytes_(&bytes) {}

    void WriteInt32(int32_t value);
    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteByte(uint8_t value) { bytes_->push_back(value); }
    void WriteString(std::string_view value);

  private:
    std::vector<uint8_t>* bytes_;
};

// Reads from bytes that may be anything (a damaged or hostile file): every
// read checks what is left, and the first one that cannot be satisfied
// fails the reader for good, so later reads give zeros and callers test
// Ok() once a record is through. Nothing is allocated on the strength of a
// count the file gives without checking it against the bytes left.
class SaveReader {
  public:
    explicit SaveReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    int32_t ReadInt32();
    // Any byte but 0 reads true.
    bool ReadBool() { return ReadByte() != 0; }
    uint8_t ReadByte();
    std::string ReadString();
    // A count of records of `recordBytes` bytes each that must all fit in
    // what is left; a negative count or one that cannot fit fails the
    // reader and gives 0.
    int32_t ReadCount(std::size_t recordBytes);

    bool Ok() const { return error_.empty(); }
    // Why the reader failed, empty while it has not.
    const std::string& Error() const { return error_; }
    // Fails the reader (a value that reads but means nothing).
    void Fail(std::string why);
    std::size_t Remaining() const { return bytes_.size() - position_; }

  private:
    bool Take(std::size_t count, const char* what);

    std::span<const uint8_t> bytes_;
    std::size_t position_ = 0;
    std::string error_;
};
