// The text built-ins. Texts and counts are converted argument by argument (26 and 25 on failure),
// each failure blamed on its own argument.
#include "toolkit/formula/functions/FormulaFunctionTexts.h"

#include "toolkit/formula/FormulaErrors.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaValue.h"

#include <algorithm>

namespace {

// Evaluates the text built-ins on local CString copies: apart from T, the bodies fetch their
// arguments with TEXT_ARG and INT_ARG, check numbers with OUT_OF_RANGE_IF and store the result in
// value at the end. These macros return from the enclosing method and use its parameter names, so
// they work only inside an evaluate body, and their order there decides which argument is
// evaluated and which error is reported first. Formula positions count from 1 and CString
// positions from 0, so the bodies convert between them. FIND and SEARCH share one body and differ
// only in case handling.
constexpr int kMaxCharCode = 255;

} // namespace

// An nMax of -1 leaves the argument count open, as CONCATENATE needs. The texts are taken through
// __VA_ARGS__ because the preprocessor splits a braced list at its commas.
#define TEXT_FUNCTION(NAME, nMin, nMax, ...)                                                                 \
    FORMULA_BUILTIN(Text, NAME, CVzFormulaFunction, nMin, nMax, kCategoryText, FORMULA_EVALUATE_MEMBER,      \
                    __VA_ARGS__)

// A text argument.
#define TEXT_ARG(nIndex, strName)                                                                            \
    CString strName;                                                                                         \
    {                                                                                                        \
        CVzFormulaValue argument;                                                                            \
        const int nCode = EvaluateArg(pContext, pData, pCall->GetChild(nIndex), ppFailing, argument,         \
                                      VT_BSTR, kFormulaStringConversion);                                    \
        if (nCode != kFormulaOk)                                                                             \
            return nCode;                                                                                    \
        strName = argument.GetString();                                                                      \
    }

// An integer argument, or the default when it is not written.
#define INT_ARG(nIndex, nName, nDefault)                                                                     \
    long nName = nDefault;                                                                                   \
    if (pCall->GetChildCount() > nIndex) {                                                                   \
        CVzFormulaValue argument;                                                                            \
        const int nCode = EvaluateArg(pContext, pData, pCall->GetChild(nIndex), ppFailing, argument, VT_I4,  \
                                      kFormulaIntConversion);                                                \
        if (nCode != kFormulaOk)                                                                             \
            return nCode;                                                                                    \
        nName = argument.GetLong();                                                                          \
    }

// pItem is expanded inside the if, so it is looked up only on failure. LEFT and RIGHT rely on
// this: without a written count the default 1 passes and child 1, which does not exist then, is
// never asked for.
#define OUT_OF_RANGE_IF(condition, pItem)                                                                    \
    if (condition) {                                                                                         \
        BlameFormulaItem(ppFailing, pItem);                                                                  \
        return kFormulaOutOfRange;                                                                           \
    }

TEXT_FUNCTION(CHAR, 1, 1,
              {L"Returns the character specified by the code number.", {L"number"}, {L"Number parameter."}});
FORMULA_ON_EVALUATE(Text, CHAR)
{
    // The range check that follows must stay ahead of the cast to TCHAR, which keeps only the low
    // bits: 65601 would otherwise turn into 65, the letter A. Code 0 is refused too. A bad code is
    // blamed on the call, not on the argument.
    INT_ARG(0, nCharCode, 0)
    OUT_OF_RANGE_IF(nCharCode < 1 || nCharCode > kMaxCharCode, pCall)
    value.SetString(CString((TCHAR)nCharCode));
    return kFormulaOk;
}

TEXT_FUNCTION(CODE, 1, 1,
              {L"Returns a numeric code for the first character in a text string.",
               {L"text"},
               {L"Text parameter."}});
FORMULA_ON_EVALUATE(Text, CODE)
{
    TEXT_ARG(0, strText)
    if (strText.IsEmpty()) {
        // An empty text has no first character to give a code for, so it fails with a code of its
        // own.
        BlameFormulaItem(ppFailing, pCall->GetChild(0));
        return kFormulaEmptyString;
    }
    // The result is not held to kMaxCharCode: "A" gives 65, but in a Unicode build the euro sign
    // gives 8364, which CHAR does not take back.
    value.SetLong((long)(unsigned)strText[0]);
    return kFormulaOk;
}

TEXT_FUNCTION(CONCATENATE, 1, -1,
              {L"Joins several text strings into one text string.", {L"text%d"}, {L"Text parameter."}});
FORMULA_ON_EVALUATE(Text, CONCATENATE)
{
    CString strResult;
    // The first argument that fails to evaluate or convert ends the call, and the text joined so
    // far is dropped.
    for (int i = 0; i < pCall->GetChildCount(); ++i) {
        // The macro declares strText inside the loop body, so every pass starts with a fresh
        // string.
        TEXT_ARG(i, strText)
        strResult += strText;
    }
    value.SetString(strResult);
    return kFormulaOk;
}

TEXT_FUNCTION(EXACT, 2, 2,
              {L"Checks whether two text strings are exactly the same, and returns TRUE or FALSE.",
               {L"text1", L"text2"},
               {L"Text parameter.", L"Text parameter."}});
FORMULA_ON_EVALUATE(Text, EXACT)
{
    // Both sides are compared as texts after conversion, so the number 1 equals the text "1". The
    // comparison is case-sensitive: "a" and "A" give FALSE.
    TEXT_ARG(0, strFirst)
    TEXT_ARG(1, strSecond)
    value.SetBool(strFirst == strSecond);
    return kFormulaOk;
}

TEXT_FUNCTION(LEFT, 1, 2,
              {L"Returns the specified number of characters from the start of a text string.",
               {L"text", L"num_chars"},
               {L"Text parameter.", L"Number parameter."}});
FORMULA_ON_EVALUATE(Text, LEFT)
{
    // A count left out means one character. A count beyond the text is cut to its length, so
    // LEFT("abc", 10) gives "abc", but a count of 0 is an error and does not give an empty text.
    TEXT_ARG(0, strText)
    INT_ARG(1, nCount, 1)
    OUT_OF_RANGE_IF(nCount < 1, pCall->GetChild(1))
    value.SetString(strText.Left((int)std::min<long>(nCount, strText.GetLength())));
    return kFormulaOk;
}

TEXT_FUNCTION(
    MID, 3, 3,
    {L"Returns the characters from the middle of a text string, given a starting position and length.",
     {L"text", L"start_num", L"num_chars"},
     {L"Text parameter.", L"Number parameter.", L"Number parameter."}});
FORMULA_ON_EVALUATE(Text, MID)
{
    // The start is checked before the count is evaluated, so a bad start is reported first. It
    // must lie within the text, which means an empty text fails for every start. MID("abcdef", 3,
    // 2) becomes Mid(2, 2) and gives "cd"; a count running past the end takes what is left, so a
    // start of 5 with a count of 10 gives "ef".
    TEXT_ARG(0, strText)
    INT_ARG(1, nStart, 1)
    OUT_OF_RANGE_IF(nStart < 1 || nStart > strText.GetLength(), pCall->GetChild(1))
    INT_ARG(2, nCount, 0)
    OUT_OF_RANGE_IF(nCount <= 0, pCall->GetChild(2))
    value.SetString(strText.Mid((int)nStart - 1, (int)std::min<long>(nCount, strText.GetLength())));
    return kFormulaOk;
}

TEXT_FUNCTION(RIGHT, 1, 2,
              {L"Returns the specified number of characters from the end of a text string.",
               {L"text", L"num_chars"},
               {L"Text parameter.", L"Number parameter."}});
FORMULA_ON_EVALUATE(Text, RIGHT)
{
    // Follows the rules of LEFT for a missing, zero or too large count: RIGHT("abc", 2) gives
    // "bc".
    TEXT_ARG(0, strText)
    INT_ARG(1, nCount, 1)
    OUT_OF_RANGE_IF(nCount < 1, pCall->GetChild(1))
    value.SetString(strText.Right((int)std::min<long>(nCount, strText.GetLength())));
    return kFormulaOk;
}

TEXT_FUNCTION(TRIM, 1, 1,
              {L"Removes all spaces from a text string except for single spaces between words.",
               {L"text"},
               {L"Text parameter."}});
FORMULA_ON_EVALUATE(Text, TRIM)
{
    // Trim takes off white space at both ends, tabs and line breaks included. Inside the text only
    // runs of the plain space are shortened, and a tab there stays.
    TEXT_ARG(0, strText)
    strText.Trim();
    CString strResult;
    for (int i = 0; i < strText.GetLength(); ++i) {
        // Looks back at the source text, not at the result, so the first space of a run is kept
        // and the others are dropped: "a", three spaces and "b" become "a b". The test i > 0 keeps
        // the index from going below 0.
        if (strText[i] == L' ' && i > 0 && strText[i - 1] == L' ')
            continue;
        strResult += strText[i];
    }
    value.SetString(strResult);
    return kFormulaOk;
}

TEXT_FUNCTION(LOWER, 1, 1,
              {L"Converts all letters in a text string to lowercase.", {L"text"}, {L"Text parameter."}});
FORMULA_ON_EVALUATE(Text, LOWER)
{
    // MakeLower changes the string in place and returns it; strText is a local copy, so nothing
    // outside this call changes.
    TEXT_ARG(0, strText)
    value.SetString(strText.MakeLower());
    return kFormulaOk;
}

TEXT_FUNCTION(UPPER, 1, 1,
              {L"Converts a text string to all uppercase letters.", {L"text"}, {L"Text parameter."}});
FORMULA_ON_EVALUATE(Text, UPPER)
{
    // Converts its local copy in place, as LOWER does.
    TEXT_ARG(0, strText)
    value.SetString(strText.MakeUpper());
    return kFormulaOk;
}

TEXT_FUNCTION(LEN, 1, 1,
              {L"Returns the number of characters in a text string.", {L"text"}, {L"Text parameter."}});
FORMULA_ON_EVALUATE(Text, LEN)
{
    // An empty text gives 0 here, where CODE reports an error. Spaces at the ends are counted.
    TEXT_ARG(0, strText)
    value.SetLong(strText.GetLength());
    return kFormulaOk;
}

TEXT_FUNCTION(REPT, 2, 2,
              {L"Repeats text a given number of times.",
               {L"text", L"number_times"},
               {L"Text parameter.", L"Number parameter."}});
FORMULA_ON_EVALUATE(Text, REPT)
{
    // Zero repetitions are allowed and give an empty text; only a negative count is refused.
    TEXT_ARG(0, strText)
    INT_ARG(1, nTimes, 0)
    OUT_OF_RANGE_IF(nTimes < 0, pCall->GetChild(1))
    CString strResult;
    // The test for an empty text ends the loop at once; without it a large count would spin
    // through every pass with nothing to add.
    for (long i = 0; i < nTimes && !strText.IsEmpty(); ++i)
        strResult += strText;
    value.SetString(strResult);
    return kFormulaOk;
}

namespace {

// FIND and SEARCH: the 1-based position of find in within at or after start.
int FindText(CString strFind, CString strWithin, bool bIgnoreCase, long nStart, long& nFound)
{
    // Both strings are parameters taken by value, so lowering them leaves the caller's texts
    // alone. The position found in the lowered text is used as the position in the original.
    if (bIgnoreCase) {
        strFind.MakeLower();
        strWithin.MakeLower();
    }
    // An empty search text counts as found at the start position itself, so with the default start
    // the result is 1.
    if (strFind.IsEmpty()) {
        nFound = nStart;
        return kFormulaOk;
    }
    // Shifts the start to CString's count from 0, and the result is shifted back below: looking
    // for "b" in "abcb" from 3 searches from index 2, finds index 3 and gives 4.
    const int nIndex = strWithin.Find(strFind, (int)nStart - 1);
    // A text that is not found is an error, not a position of 0. FIND_BODY blames it on the call.
    if (nIndex < 0)
        return kFormulaCannotCompute;
    nFound = nIndex + 1;
    return kFormulaOk;
}

} // namespace

// A written start may go no further than the last place where the search text still fits: for "cd"
// in "abcd" that is 4 - 2 + 1 = 3, and 4 is out of range. The check is skipped when the start is
// left out, so a search text longer than the other text is reported as not found and not as a bad
// third argument. The nCode declared here does not clash with those of TEXT_ARG and INT_ARG, which
// sit in inner blocks.
#define FIND_BODY(bIgnoreCase)                                                                               \
    TEXT_ARG(0, strFind)                                                                                     \
    TEXT_ARG(1, strWithin)                                                                                   \
    INT_ARG(2, nStart, 1)                                                                                    \
    OUT_OF_RANGE_IF(pCall->GetChildCount() > 2 &&                                                            \
                        (nStart < 1 || nStart > strWithin.GetLength() - strFind.GetLength() + 1),            \
                    pCall->GetChild(2))                                                                      \
    long nFound = 0;                                                                                         \
    const int nCode = FindText(strFind, strWithin, bIgnoreCase, nStart, nFound);                             \
    if (nCode != kFormulaOk) {                                                                               \
        BlameFormulaItem(ppFailing, pCall);                                                                  \
        return nCode;                                                                                        \
    }                                                                                                        \
    value.SetLong(nFound);                                                                                   \
    return kFormulaOk;

TEXT_FUNCTION(
    FIND, 2, 3,
    {L"Returns the starting position of one text string withing another text string. FIND is case-sensitive.",
     {L"text", L"within_text", L"start_num"},
     {L"Text parameter.", L"Text parameter.", L"Number parameter."}});
// The shared body ends in its own return, so nothing may follow it here.
FORMULA_ON_EVALUATE(Text, FIND){FIND_BODY(false)}

TEXT_FUNCTION(REPLACE, 4, 4,
              {L"Replaces part of a text string with a different text string.",
               {L"text", L"start_num", L"num_chars", L"new_text"},
               {L"Text parameter.", L"Number parameter.", L"Number parameter.", L"Text parameter."}});
FORMULA_ON_EVALUATE(Text, REPLACE)
{
    // Unlike MID, a start beyond the end is accepted: it is pulled back to one past the last
    // character, so the new text is appended. REPLACE("abc", 10, 1, "X") gives "abcX".
    TEXT_ARG(0, strText)
    INT_ARG(1, nStart, 1)
    OUT_OF_RANGE_IF(nStart < 1, pCall->GetChild(1))
    nStart = std::min<long>(nStart, strText.GetLength() + 1);
    INT_ARG(2, nCount, 0)
    OUT_OF_RANGE_IF(nCount < 0, pCall->GetChild(2))
    TEXT_ARG(3, strNew)
    // An empty new text removes the characters like any other.
    const int nLength = strText.GetLength();
    // Limits the count to the characters left from nStart on. Since nStart is at most nLength + 1,
    // this is never negative.
    const int n = (int)std::min<long>(nLength - nStart + 1, nCount);
    // For REPLACE("abcdef", 3, 2, "X") the parts are Left(2) "ab", the new "X" and Right(6 - 2 -
    // 2) "ef", giving "abXef".
    value.SetString(strText.Left((int)nStart - 1) + strNew + strText.Right(nLength - ((int)nStart - 1) - n));
    return kFormulaOk;
}

TEXT_FUNCTION(SEARCH, 2, 3,
              {L"Returns the number of the character at which a text is first found, reading left to right "
               L"(not case-sensitive).",
               {L"find_text", L"within_text", L"start_num"},
               {L"Text parameter.", L"Text parameter.", L"Number parameter."}});
FORMULA_ON_EVALUATE(Text, SEARCH){FIND_BODY(true)}

TEXT_FUNCTION(SUBSTITUTE, 3, 4,
              {L"Replaces existing text with new text in a text string.",
               {L"text", L"old_text", L"new_text", L"instance_num"},
               {L"Text parameter.", L"Text parameter.", L"Text parameter.", L"Number parameter."}});
FORMULA_ON_EVALUATE(Text, SUBSTITUTE)
{
    // nInstance 0 stands for replacing every occurrence and arises only when the fourth argument
    // is left out, because a written number below 1 is refused.
    TEXT_ARG(0, strText)
    TEXT_ARG(1, strOld)
    TEXT_ARG(2, strNew)
    INT_ARG(3, nInstance, 0)
    OUT_OF_RANGE_IF(pCall->GetChildCount() > 3 && nInstance < 1, pCall->GetChild(3))
    if (strOld.IsEmpty()) {
        // Returns the text unchanged. An empty search text must not reach the loop: it would match
        // without moving nFrom forward, and the loop would not end.
        value.SetString(strText);
        return kFormulaOk;
    }
    CString strResult;
    int nFrom = 0;
    // Occurrences are counted from 1 and do not overlap. The search goes on in the source text
    // behind each match, so inserted text is never searched again: replacing "aa" by "a" in "aaa"
    // gives "aa".
    for (long nOccurrence = 1;; ++nOccurrence) {
        const int nAt = strText.Find(strOld, nFrom);
        if (nAt < 0)
            break;
        const bool bReplace = nInstance == 0 || nOccurrence == nInstance;
        // Copies the stretch before the match and then the new or the old text. Replacing the
        // second "-" by "+" in "a-b-c" adds "a-", then "b+", and the tail "c" makes "a-b+c".
        strResult += strText.Mid(nFrom, nAt - nFrom) + (bReplace ? strNew : strOld);
        nFrom = nAt + strOld.GetLength();
    }
    // Adds what follows the last match; with no match at all nFrom is still 0 and this is the
    // whole text.
    value.SetString(strResult + strText.Mid(nFrom));
    return kFormulaOk;
}

TEXT_FUNCTION(
    T, 1, 1,
    {L"Checks whether a value is text, and returns the text if it is, or returns empty text if it is not.",
     {L"value"},
     {L"Value parameter."}});
FORMULA_ON_EVALUATE(Text, T)
{
    // Evaluates without converting, since a conversion to text would hide whether the argument was
    // a text to begin with. Numbers, dates, Booleans and values that are not scalar, such as
    // ranges, become an empty text.
    const int nCode = pCall->GetChild(0)->Evaluate(pContext, value, pData, ppFailing);
    if (value.m_nKind != CVzFormulaValue::kScalar || value.GetType() != VT_BSTR)
        value.SetString(L"");
    // The code of the evaluation is passed on even after value has been replaced, so a failing
    // argument still fails the call.
    return nCode;
}

// The caller receives ownership of one object per text built-in. A new one needs an entry here as
// well as its TEXT_FUNCTION and body.
std::vector<std::unique_ptr<CVzFormulaFunction>> CreateTextFunctions()
{
    using Set = CVzFormulaFunctionSet;
    std::vector<std::unique_ptr<CVzFormulaFunction>> functions;
    functions.emplace_back(new Set::FF_Text_CHAR);
    functions.emplace_back(new Set::FF_Text_CODE);
    functions.emplace_back(new Set::FF_Text_CONCATENATE);
    functions.emplace_back(new Set::FF_Text_EXACT);
    functions.emplace_back(new Set::FF_Text_LEFT);
    functions.emplace_back(new Set::FF_Text_MID);
    functions.emplace_back(new Set::FF_Text_RIGHT);
    functions.emplace_back(new Set::FF_Text_TRIM);
    functions.emplace_back(new Set::FF_Text_LOWER);
    functions.emplace_back(new Set::FF_Text_UPPER);
    functions.emplace_back(new Set::FF_Text_LEN);
    functions.emplace_back(new Set::FF_Text_REPT);
    functions.emplace_back(new Set::FF_Text_FIND);
    functions.emplace_back(new Set::FF_Text_REPLACE);
    functions.emplace_back(new Set::FF_Text_SEARCH);
    functions.emplace_back(new Set::FF_Text_SUBSTITUTE);
    functions.emplace_back(new Set::FF_Text_T);
    return functions;
}
