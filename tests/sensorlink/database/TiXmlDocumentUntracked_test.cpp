// The parse without position tracking against TinyXML's own Parse: the same tree and the same error
// on hand-picked texts and on mutations of the sample database.
#include "tests/sensorlink/database/DbTestSupport.h"

#include "sensorlink/XmlNesting.h"
#include "sensorlink/database/TiXmlDocumentUntracked.h"

#include <random>
#include <string>

namespace {

// Everything a reader of the document can see, apart from positions.
std::string Outcome(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return std::to_string(document.ErrorId()) + "|" + document.ErrorDesc() + "|" + printer.Str();
}

void ExpectSameParse(const std::string& text, const std::string& name)
{
    TiXmlDocument tracked;
    tracked.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    TiXmlDocumentUntracked untracked;
    untracked.ParseUntracked(text.c_str());
    ASSERT_EQ(Outcome(untracked), Outcome(tracked)) << name;
}

} // namespace

TEST(TiXmlDocumentUntracked, ParsesAsTheParserDoes)
{
    const std::vector<uint8_t> sample = dbtest::ReadSampleDb();
    struct Row
    {
        const char* name;
        std::string text;
    };
    const Row rows[] = {
        {"sample database", std::string(sample.begin(), sample.end())},
        {"every node kind", "<?xml version='1.0'?><!-- c --><!DOCTYPE x><r a=\"&amp;\">t<![CDATA[<d>]]><e/></r>"},
        {"UTF-8 declared: a lead byte takes the \"<\" along", "<?xml version='1.0'?><r>\xE0<b/>x</r>"},
        {"legacy encoding reads the lead byte alone",
         "<?xml version='1.0' encoding='ISO-8859-1'?><r>\xE0<b/>x</r>"},
        {"byte-order mark", "\xEF\xBB\xBF<r>\xC3\xA9</r>"},
        {"empty", ""},
        {"white space only", " \n\t"},
        {"text only", "text"},
        {"unclosed element", "<r><a></r>"},
        {"broken attribute", "<r a=></r>"},
        {"garbage after the root", "<r/><"},
    };
    for (const Row& row : rows)
        ExpectSameParse(row.text, row.name);
}

// Random cuts and insertions of markup bytes reach the error paths of every node parser.
TEST(TiXmlDocumentUntracked, ParsesMutatedDatabasesAsTheParserDoes)
{
    const std::vector<uint8_t> sample = dbtest::ReadSampleDb();
    const std::string original(sample.begin(), sample.end());
    const std::string markup = "<>/=\"'&;#x!?-[] \xE0\xEF";
    std::mt19937 random(19);
    for (int round = 0; round < 200; ++round) {
        std::string text = original;
        for (int edit = 0; edit < 3; ++edit) {
            const size_t at = random() % text.size();
            if (random() % 2 == 0)
                text.erase(at, 1 + random() % 8);
            else
                text.insert(at, 1, markup[random() % markup.size()]);
        }
        // The database never parses a text the scan refuses: the parser could read past its end.
        if (IsXmlNestingWithin(text))
            ExpectSameParse(text, "round " + std::to_string(round));
    }
}
