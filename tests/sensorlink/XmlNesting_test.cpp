// The XML nesting scan against TinyXML itself: texts that hide their depth from a scan which
// tokenises differently from the parser, the file form's line ends, and the refusals.
#include "sensorlink/XmlNesting.h"
#include "sensorlink/database/DeviceDb.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Repeat(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

int TreeDepth(const TiXmlNode& node)
{
    int deepest = 0;
    for (const TiXmlElement* child = node.FirstChildElement(); child; child = child->NextSiblingElement())
        deepest = std::max(deepest, 1 + TreeDepth(*child));
    return deepest;
}

// How deep TinyXML's tree goes after parsing the text, as a string or through a file.
int ParsedDepth(const std::string& text, bool throughFile)
{
    TiXmlDocument document;
    if (!throughFile) {
        document.Parse(text.c_str());
        return TreeDepth(document);
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() / L"xml-nesting-test.xml";
    FILE* file = _wfopen(path.c_str(), L"w+b");
    EXPECT_NE(file, nullptr);
    if (file == nullptr)
        return -1;
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    document.LoadFile(file);
    std::fclose(file);
    std::filesystem::remove(path);
    return TreeDepth(document);
}

} // namespace

// Each text ends in a run of unclosed elements, each of which the parser enters: the scan must see
// exactly the depth the parser reaches, neither less (a stack overflow slips through) nor more (a
// sound file is refused).
TEST(XmlNesting, ScanSeesTheDepthTheParserReaches)
{
    const std::string run = Repeat("<a>", 40);
    struct Row
    {
        const char* name;
        std::string text;
        bool throughFile;
    };
    const Row rows[] = {
        {"plain run", "<r>" + run, false},
        {"\"<?\" node ends at its first \">\"", "<?x>" + run, false},
        {"declaration ends at its first \">\"", "<?xml foo>" + run, false},
        {"\"<!\" node ends at its first \">\"", "<r><!x y='>'" + run, false},
        {"comment and CDATA hide their markup", "<r><!-- <b> --><![CDATA[<c>]]>" + run, false},
        {"quoted values hide markup", "<r x='<b>' y=\"/>\">" + run, false},
        {"UTF-8 lead byte carries the text over \"<b\"", "<?xml version='1.0'?><r>\xE0<b c=\"" + run, false},
        {"a legacy encoding reads the lead byte alone",
         "<?xml version='1.0' encoding='ISO-8859-1'?><r>\xE0<b c=\"x\">" + run, false},
        {"a byte-order mark means UTF-8", "\xEF\xBB\xBF<r>\xE0<b c=\"" + run, false},
        {"numeric reference runs to the next \";\"", "<r>&#x<b c=\"x1;" + run, false},
        {"file line ends join a lead byte to \"<\"", "<?xml version='1.0'?><r>\xE0\r\n<b c=\"" + run, true},
        {"lone carriage returns too", "<?xml version='1.0'?><r>\xE0\r<b c=\"" + run, true},
    };
    for (const Row& row : rows) {
        const int depth = ParsedDepth(row.text, row.throughFile);
        ASSERT_GE(depth, 2) << row.name;
        const auto within = [&](int maxDepth) {
            return row.throughFile ? IsXmlFileNestingWithin(row.text, maxDepth)
                                   : IsXmlNestingWithin(row.text, maxDepth);
        };
        EXPECT_TRUE(within(depth)) << row.name << " (parser depth " << depth << ")";
        EXPECT_FALSE(within(depth - 1)) << row.name << " (parser depth " << depth << ")";
    }
}

TEST(XmlNesting, RefusesWhatTheParserWouldMisread)
{
    struct Row
    {
        const char* name;
        std::string text;
    };
    const Row rows[] = {
        {"UTF-8 sequence cut off by the end", "<?xml version='1.0'?><r a=\"\xF0"},
        {"UTF-8 sequence cut off by a NUL", std::string("<?xml version='1.0'?><r a=\"\xE0\0x\">", 29)},
        {"encoding behind a reference", "<?xml version='1.0' encoding='&#x55;TF-8'?><r/>"},
    };
    for (const Row& row : rows)
        EXPECT_FALSE(IsXmlNestingWithin(row.text)) << row.name;
}

// The reported inputs, at full size, go nowhere near the parser; the limit itself is accepted.
TEST(XmlNesting, DeepDocumentsAreRefusedBeforeParsing)
{
    const auto parse = [](const std::string& text) {
        std::vector<uint8_t> bytes(text.begin(), text.end());
        bytes.push_back(0);
        return ParseDbDocument(bytes);
    };
    EXPECT_EQ(parse("<?x>" + Repeat("<a>", 10000)), nullptr);
    EXPECT_EQ(parse("<qjdb>" + Repeat("<a>", 10000)), nullptr);

    const std::string atLimit = Repeat("<a>", kMaxXmlNesting) + Repeat("</a>", kMaxXmlNesting);
    const std::unique_ptr<TiXmlDocument> document = parse(atLimit);
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->Error());
    EXPECT_EQ(TreeDepth(*document), kMaxXmlNesting);
    EXPECT_FALSE(IsXmlNestingWithin("<b>" + atLimit + "</b>"));
}

// The database scan lowers element names in the text itself, start and end tag together, and
// nothing the parser reads as a value, a comment or a declaration; names it must leave alone are
// reported so that the lowering after the parse still runs.
TEST(XmlNesting, ElementNamesAreLoweredWhereTheParserPairsThem)
{
    struct Row
    {
        const char* name;
        std::string text;
        std::string lowered;
        bool upperCaseLeft;
    };
    const Row rows[] = {
        {"start and end tags", "<QJDB><Maps></Maps><E/></QJDB>", "<qjdb><maps></maps><e/></qjdb>", false},
        {"attribute names stay, and are reported", "<R Version='1'/>", "<r Version='1'/>", true},
        {"values, text, comments and CDATA stay", "<R a='B'>Text<!--<C>--><![CDATA[<D>]]></R>",
         "<r a='B'>Text<!--<C>--><![CDATA[<D>]]></r>", false},
        {"the declaration stays", "<?xml Version='1.0'?><R/>", "<?xml Version='1.0'?><r/>", false},
        {"a name with bytes from 0x80 up stays", "<?xml version='1.0'?><\xC3\x89" "A></\xC3\x89" "A>",
         "<?xml version='1.0'?><\xC3\x89" "A></\xC3\x89" "A>", true},
        {"tags the parser does not pair stay", "<A></B>", "<A></B>", false},
    };
    for (const Row& row : rows) {
        std::string text = row.text;
        bool upperCaseLeft = !row.upperCaseLeft;
        EXPECT_TRUE(IsXmlNestingWithinDownCasing(text.data(), text.size(), upperCaseLeft)) << row.name;
        EXPECT_EQ(text, row.lowered) << row.name;
        EXPECT_EQ(upperCaseLeft, row.upperCaseLeft) << row.name;
    }
}
