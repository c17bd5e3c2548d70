// zem8dbcrypt: enciphers a plain device database for shipping, or deciphers a shipped one for
// reading, with the same cipher code and key the program's database loader uses.
//
//   zem8dbcrypt encipher PLAIN.xml OUT.bin
//   zem8dbcrypt decipher IN.bin OUT.xml
#include "sensorlink/database/DbCipher.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

bool WriteWholeFile(const std::filesystem::path& path, const uint8_t* bytes, size_t length)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(length));
    file.close();
    return !file.fail();
}

int Fail(const char* message)
{
    std::fprintf(stderr, "zem8dbcrypt: %s\n", message);
    return kExitFailure;
}

int Encipher(CDbCipher& cipher, const std::vector<uint8_t>& text, const std::filesystem::path& output)
{
    if (text.empty())
        return Fail("the input is empty");
    if (IsDbEnciphered(text.data(), text.size()))
        return Fail("the input is already enciphered (or not 7-bit text at its start)");
    if (text.back() == 0)
        return Fail("the input ends in a zero byte, which deciphering would drop");
    const std::vector<uint8_t> enciphered = cipher.EncipherDbBuffer(text);
    // The loader tells the two forms apart by the top bits of the first 64 bytes; a result that
    // would read as plain text cannot be shipped.
    if (!IsDbEnciphered(enciphered.data(), enciphered.size()))
        return Fail("the enciphered file would be taken for plain text; change the text slightly");
    std::vector<uint8_t> expected(text);
    expected.push_back(0);
    if (cipher.DecipherDbBuffer(enciphered) != expected)
        return Fail("deciphering the result does not give the input back");
    if (!WriteWholeFile(output, enciphered.data(), enciphered.size()))
        return Fail("cannot write the output file");
    return 0;
}

int Decipher(CDbCipher& cipher, const std::vector<uint8_t>& bytes, const std::filesystem::path& output)
{
    if (!IsDbEnciphered(bytes.data(), bytes.size()))
        return Fail("the input is plain text, not an enciphered database");
    const std::vector<uint8_t> text = cipher.DecipherDbBuffer(bytes);
    if (text.empty())
        return Fail("the input is not whole 16-byte blocks");
    // Drop the terminator the decipherer adds.
    if (!WriteWholeFile(output, text.data(), text.size() - 1))
        return Fail("cannot write the output file");
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: zem8dbcrypt encipher|decipher INPUT OUTPUT\n");
        return kExitUsage;
    }
    const std::wstring mode = argv[1];
    if (mode != L"encipher" && mode != L"decipher") {
        std::fprintf(stderr, "usage: zem8dbcrypt encipher|decipher INPUT OUTPUT\n");
        return kExitUsage;
    }
    std::vector<uint8_t> input;
    if (!ReadWholeFile(argv[2], input))
        return Fail("cannot read the input file");
    CDbCipher cipher;
    if (cipher.InitDbCipher())
        return Fail("cannot set up the cipher");
    return mode == L"encipher" ? Encipher(cipher, input, argv[3]) : Decipher(cipher, input, argv[3]);
}
