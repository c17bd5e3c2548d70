// The device database's cipher: Twofish with a 128-bit key in CBC mode over 16-byte blocks, every
// buffer starting from the same initial vector. The database loader and the check of a downloaded
// database decipher with it; the database encipher tool (tools/dbcrypt) enciphers with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct gcry_cipher_handle;

class CDbCipher
{
public:
    static constexpr size_t kBlockSize = 16;
    static constexpr size_t kKeySize = 16;
    using Block = std::array<uint8_t, kBlockSize>;

    CDbCipher() = default;
    ~CDbCipher();
    CDbCipher(const CDbCipher&) = delete;
    CDbCipher& operator=(const CDbCipher&) = delete;

    // Sets up the cipher with the database's own key and initial vector; true on failure.
    bool InitDbCipher();
    // Sets up the cipher with the given key and initial vector; true on failure.
    bool InitCipher(const Block& key, const Block& initialVector);
    bool IsReady() const { return m_cipher != nullptr; }

    // The deciphered text with exactly one terminating zero byte, or an empty vector when the input
    // is empty, not whole blocks, or the cipher is not set up. Deciphered in place: a caller done
    // with the bytes moves them in and saves a copy of the whole database.
    std::vector<uint8_t> DecipherDbBuffer(std::vector<uint8_t> bytes);
    // The text zero-padded to whole blocks and enciphered; empty when the cipher is not set up.
    std::vector<uint8_t> EncipherDbBuffer(const std::vector<uint8_t>& text);

private:
    bool ResetChaining();

    gcry_cipher_handle* m_cipher = nullptr;
    Block m_initialVector{};
};

// True when any of the first min(length, 64) bytes has its top bit set: a plain database is
// 7-bit text at its start, an enciphered one is not.
bool IsDbEnciphered(const uint8_t* bytes, size_t length);
