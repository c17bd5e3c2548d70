// Twofish-128 CBC through libgcrypt; see DbCipher.h.
#include "sensorlink/database/DbCipher.h"

#include <gcrypt.h>

#include <algorithm>
#include <mutex>

namespace {

constexpr size_t kPlainTestBytes = 64;

// The key is never stored whole: its four words are mixed from these at run time, so the
// program's image holds no run of key bytes.
constexpr uint32_t kKeySeeds[4] = {0x5A3C96E1u, 0x0F1E2D3Cu, 0xC3A55A3Cu, 0x7B19E4D2u};
constexpr uint32_t kKeyStep = 0x9E3779B9u;

// The initial vector is picked byte by byte from this table (every third byte, from the end).
constexpr uint8_t kVectorTable[48] = {0x4D, 0x12, 0xA7, 0x3E, 0x91, 0x5C, 0xE8, 0x07, 0x6B, 0xD2, 0x29, 0xF4,
                                      0x80, 0x1B, 0xC6, 0x75, 0x38, 0xAF, 0x54, 0xEB, 0x0E, 0x99, 0x62, 0xBD,
                                      0x17, 0xC8, 0x43, 0xFA, 0x26, 0x8E, 0xD5, 0x6C, 0xB1, 0x0A, 0x7F, 0xE2,
                                      0x35, 0x9C, 0x48, 0xF1, 0x2A, 0x83, 0x5E, 0xC9, 0x14, 0xA6, 0x71, 0xDB};

uint32_t RotateLeft(uint32_t value, unsigned bits)
{
    bits &= 31;
    return bits == 0 ? value : (value << bits) | (value >> (32 - bits));
}

CDbCipher::Block BuildDbKey()
{
    CDbCipher::Block key{};
    for (size_t word = 0; word < 4; ++word) {
        const uint32_t value = RotateLeft(kKeySeeds[word], 5 + 7 * word) ^ (kKeyStep * (word + 1));
        // Twofish takes its key words little-endian.
        for (size_t byte = 0; byte < 4; ++byte)
            key[word * 4 + byte] = static_cast<uint8_t>(value >> (8 * byte));
    }
    return key;
}

CDbCipher::Block BuildDbInitialVector()
{
    CDbCipher::Block vector{};
    for (size_t i = 0; i < vector.size(); ++i)
        vector[i] = kVectorTable[sizeof(kVectorTable) - 1 - 3 * i];
    return vector;
}

// libgcrypt must be initialised once per process before any cipher is opened.
bool InitLibrary()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        if (gcry_check_version(GCRYPT_VERSION) == nullptr)
            return;
        // No secret is worth locked memory here: the key is in the program anyway.
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        ready = true;
    });
    return ready;
}

} // namespace

CDbCipher::~CDbCipher()
{
    if (m_cipher)
        gcry_cipher_close(m_cipher);
}

bool CDbCipher::InitDbCipher()
{
    return InitCipher(BuildDbKey(), BuildDbInitialVector());
}

bool CDbCipher::InitCipher(const Block& key, const Block& initialVector)
{
    if (m_cipher) {
        gcry_cipher_close(m_cipher);
        m_cipher = nullptr;
    }
    if (!InitLibrary())
        return true;
    gcry_cipher_hd_t cipher = nullptr;
    if (gcry_cipher_open(&cipher, GCRY_CIPHER_TWOFISH128, GCRY_CIPHER_MODE_CBC, 0) != 0)
        return true;
    if (gcry_cipher_setkey(cipher, key.data(), key.size()) != 0) {
        gcry_cipher_close(cipher);
        return true;
    }
    m_cipher = cipher;
    m_initialVector = initialVector;
    return false;
}

bool CDbCipher::ResetChaining()
{
    return m_cipher && gcry_cipher_setiv(m_cipher, m_initialVector.data(), m_initialVector.size()) == 0;
}

std::vector<uint8_t> CDbCipher::DecipherDbBuffer(std::vector<uint8_t> text)
{
    if (!ResetChaining() || text.empty() || text.size() % kBlockSize != 0)
        return {};
    if (gcry_cipher_decrypt(m_cipher, text.data(), text.size(), nullptr, 0) != 0)
        return {};
    // The enciphered text was padded with zeros to whole blocks: keep exactly one as terminator.
    if (text.back() != 0) {
        text.push_back(0);
    } else {
        while (text.size() >= 2 && text[text.size() - 2] == 0)
            text.pop_back();
    }
    return text;
}

std::vector<uint8_t> CDbCipher::EncipherDbBuffer(const std::vector<uint8_t>& text)
{
    if (!ResetChaining())
        return {};
    const size_t blocks = std::max<size_t>(1, (text.size() + kBlockSize - 1) / kBlockSize);
    std::vector<uint8_t> bytes(text);
    bytes.resize(blocks * kBlockSize, 0);
    if (gcry_cipher_encrypt(m_cipher, bytes.data(), bytes.size(), nullptr, 0) != 0)
        return {};
    return bytes;
}

bool IsDbEnciphered(const uint8_t* bytes, size_t length)
{
    const size_t count = std::min(length, kPlainTestBytes);
    return std::any_of(bytes, bytes + count, [](uint8_t byte) { return byte > 0x7F; });
}
