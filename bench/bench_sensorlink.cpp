// Device database load: locate, read, decipher, parse and check a database of about 1 MB, then
// build a memory map from it. Prints the times in milliseconds, the load per MiB, and the load
// beside a bare TinyXML parse of the same text (the best of several runs of each, alternating).
//   tools/wine-session.sh build/x86_64 /usr/lib/wine/wine64 build/x86_64/bench/bench_sensorlink.exe
#include "SensorFunctions.h"
#include "XmlNesting.h"
#include "database/DeviceDb.h"
#include "database/DeviceMmDb.h"
#include "TestPaths.h"

#include <tinyxml.h>
#include <windows.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iterator>
#include <string>

namespace {

constexpr size_t kTargetBytes = 1 << 20;
constexpr int kRuns = 11;

double NowMs()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string ReadSample()
{
    std::ifstream file(zem8test::SourcePath("data/zem8db.xml"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The sample with copies of its richest type block under new type ids until it is about 1 MB.
std::string MakeLargeDb(const std::string& sample)
{
    const size_t start = sample.find("<type_000101>");
    const size_t end = sample.find("</type_000101>") + std::string("</type_000101>").size();
    const std::string body = sample.substr(start + 13, end - start - 13 - 14);
    std::string extra;
    for (int id = 0x100000; sample.size() + extra.size() < kTargetBytes; ++id) {
        char name[32];
        std::snprintf(name, sizeof(name), "type_%06x", id);
        extra += std::string("<") + name + ">" + body + "</" + name + ">\n";
    }
    std::string large = sample;
    large.insert(large.find("</types>"), extra);
    return large;
}

} // namespace

int main()
{
    InitExpressionFunctions();
    const std::string text = MakeLargeDb(ReadSample());
    CDbCipher cipher;
    if (cipher.InitDbCipher()) {
        std::fprintf(stderr, "cipher set-up failed\n");
        return 1;
    }
    const std::vector<uint8_t> enciphered =
        cipher.EncipherDbBuffer(std::vector<uint8_t>(text.begin(), text.end()));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / L"zem8db-bench";
    std::filesystem::create_directories(folder);
    {
        std::ofstream file(folder / L"zem8db.bin", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(enciphered.data()),
                   static_cast<std::streamsize>(enciphered.size()));
    }
    const std::filesystem::path oldFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder);

    double bareParse = 1e300;
    double decipher = 1e300;
    double parse = 1e300;
    double nestingScan = 1e300;
    double fromBytes = 1e300;
    double load = 1e300;
    // Each run loads into a new database and parses into a new document, and frees the last one
    // outside the timing: a program loads its database once, into nothing.
    auto database = std::make_unique<CDeviceDb>();
    for (int run = 0; run < kRuns; ++run) {
        auto document = std::make_unique<TiXmlDocument>();
        const double parseStart = NowMs();
        document->Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
        bareParse = std::min(bareParse, NowMs() - parseStart);
        document.reset();
        // The stages of the load on their own: deciphering, then the parse with its name
        // lower-casing.
        const double decipherStart = NowMs();
        std::vector<uint8_t> deciphered = cipher.DecipherDbBuffer(enciphered);
        decipher = std::min(decipher, NowMs() - decipherStart);
        const double documentStart = NowMs();
        document = ParseDbDocument(deciphered);
        parse = std::min(parse, NowMs() - documentStart);
        document.reset();
        const double scanStart = NowMs();
        if (!IsXmlNestingWithin(text)) {
            std::fprintf(stderr, "the nesting scan refused the database\n");
            return 1;
        }
        nestingScan = std::min(nestingScan, NowMs() - scanStart);
        // Everything but locating, opening and reading the file, which the load adds.
        CDeviceDb fromMemory;
        const double bytesStart = NowMs();
        if (fromMemory.InitDbCipher() || fromMemory.ReadDeviceDbBytes(enciphered)) {
            std::fprintf(stderr, "the database did not load from memory\n");
            return 1;
        }
        fromBytes = std::min(fromBytes, NowMs() - bytesStart);
        database = std::make_unique<CDeviceDb>();
        const double loadStart = NowMs();
        const std::vector<int> errors = database->LoadDeviceDb(L"");
        load = std::min(load, NowMs() - loadStart);
        if (!errors.empty() || !database->IsLoaded()) {
            std::fprintf(stderr, "the database did not load\n");
            return 1;
        }
    }
    std::filesystem::current_path(oldFolder);
    std::filesystem::remove_all(folder);
    const double buildStart = NowMs();
    CDeviceMmDb map(*database, 0x0a, 0x100000 + 200, L"Quorvane", L"QV210", false);
    const double buildEnd = NowMs();
    const double mebibytes = double(enciphered.size()) / (1 << 20);
    std::printf("database of %zu bytes: locate, read, decipher, parse and check %.2f ms (%.1f ms per MiB); "
                "build map %.2f ms\n",
                enciphered.size(), load, load / mebibytes, buildEnd - buildStart);
    std::printf(
        "of which from the bytes read %.2f ms: decipher %.2f ms, parse with lower-cased names %.2f ms\n",
        fromBytes, decipher, parse);
    std::printf("of the parse: nesting scan %.2f ms\n", nestingScan);
    std::printf("bare TinyXML parse of the text %.2f ms; load / bare parse %.2f\n", bareParse,
                load / bareParse);
    return 0;
}
