// Device database load: locate, read, decipher, parse and check a database of about 1 MB, then
// build a memory map from it. Prints the times in milliseconds, the load per MiB, and the load
// beside a bare TinyXML parse of the same text: the median and the best of several runs of each,
// alternating.
//   tools/wine-session.sh build/x86_64 /usr/lib/wine/wine64 build/x86_64/bench/bench_sensorlink.exe
#include "sensorlink/SensorFunctions.h"
#include "sensorlink/XmlNesting.h"
#include "sensorlink/database/DeviceDb.h"
#include "sensorlink/database/DeviceMmDb.h"
#include "sensorlink/database/TiXmlDocumentUntracked.h"
#include "tests/TestPaths.h"

#include <tinyxml.h>
#include <windows.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr size_t kTargetBytes = 1 << 20;
constexpr int kRuns = 21;

double NowMs()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The times of one stage over all runs.
class StageTimes
{
public:
    void Add(double ms) { m_times.push_back(ms); }
    double Median() const
    {
        std::vector<double> sorted = m_times;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    double Best() const { return *std::min_element(m_times.begin(), m_times.end()); }

private:
    std::vector<double> m_times;
};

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

    StageTimes bareParse, untrackedParse, decipher, scan, parse, fromBytes, load;
    // Each run loads into a new database and parses into a new document, and frees the last one
    // outside the timing: a program loads its database once, into nothing. Every timed parse starts
    // with no other document alive, so that each finds the heap as the others do.
    std::unique_ptr<CDeviceDb> database;
    for (int run = 0; run < kRuns; ++run) {
        database.reset();
        auto document = std::make_unique<TiXmlDocument>();
        const double parseStart = NowMs();
        document->Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
        bareParse.Add(NowMs() - parseStart);
        document.reset();
        // The load parses without TinyXML's position stamps.
        {
            TiXmlDocumentUntracked untracked;
            const double untrackedStart = NowMs();
            untracked.ParseUntracked(text.c_str());
            untrackedParse.Add(NowMs() - untrackedStart);
        }
        // The stages of the load on their own, each on a copy made outside the timing and taken
        // over as the load takes its bytes: deciphering in place, the nesting scan with its name
        // lowering, and the parse with the scan before it.
        std::vector<uint8_t> bytes = enciphered;
        const double decipherStart = NowMs();
        std::vector<uint8_t> deciphered = cipher.DecipherDbBuffer(std::move(bytes));
        decipher.Add(NowMs() - decipherStart);
        std::vector<uint8_t> scanned = deciphered;
        bool upperCaseLeft = false;
        const double scanStart = NowMs();
        if (!IsXmlNestingWithinDownCasing(reinterpret_cast<char*>(scanned.data()), scanned.size(),
                                          upperCaseLeft)) {
            std::fprintf(stderr, "the nesting scan refused the database\n");
            return 1;
        }
        scan.Add(NowMs() - scanStart);
        const double documentStart = NowMs();
        document = ParseDbDocument(deciphered);
        parse.Add(NowMs() - documentStart);
        document.reset();
        // Everything but locating, opening and reading the file, which the load adds.
        {
            CDeviceDb fromMemory;
            bytes = enciphered;
            const double bytesStart = NowMs();
            if (fromMemory.InitDbCipher() || fromMemory.ReadDeviceDbBytes(std::move(bytes))) {
                std::fprintf(stderr, "the database did not load from memory\n");
                return 1;
            }
            fromBytes.Add(NowMs() - bytesStart);
        }
        database = std::make_unique<CDeviceDb>();
        const double loadStart = NowMs();
        const std::vector<int> errors = database->LoadDeviceDb(L"");
        load.Add(NowMs() - loadStart);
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
    std::printf("database of %zu bytes, median (best) of %d runs in ms; build map %.2f ms\n", enciphered.size(),
                kRuns, buildEnd - buildStart);
    const auto print = [](const char* stage, const StageTimes& times) {
        std::printf("  %-52s %6.2f (%6.2f)\n", stage, times.Median(), times.Best());
    };
    print("locate, read, decipher, parse and check", load);
    print("of which from the bytes read", fromBytes);
    print("  decipher", decipher);
    print("  parse with lower-cased names", parse);
    print("    of which the nesting scan", scan);
    print("bare TinyXML parse of the text", bareParse);
    print("  the same without row and column tracking", untrackedParse);
    std::printf("load per MiB %.1f ms; load / bare parse %.2f (best %.2f)\n", load.Median() / mebibytes,
                load.Median() / bareParse.Median(), load.Best() / bareParse.Best());
    return 0;
}
