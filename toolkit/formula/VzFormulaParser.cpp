// CVzFormulaParser
//   ---- Construction ----  source, clean-up
//   ---- Automaton ----     the table-driven loop and the rule actions
//   ---- Scanner ----       characters, tokens, literals, comments
//   ---- Nodes ----         the set of nodes of the current parse
#include "toolkit/formula/VzFormulaParser.h"

#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaParserTables.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <new>
#include <utility>

namespace {

// Ends a parse; never leaves the parser.
struct ParseError
{
    LPCTSTR pszMessage;
    // True when the stacks are full, false for a syntax or scanning error; Run turns it into
    // kRefusedTooDeep or kRefusedSyntax.
    bool bTooDeep;
};

bool IsSpaceChar(TCHAR ch)
{
    return ch == L'\t' || ch == L'\n' || ch == L'\r' || ch == L' ';
}

bool IsDigitChar(TCHAR ch)
{
    return ch >= L'0' && ch <= L'9';
}

bool IsHexChar(TCHAR ch)
{
    return IsDigitChar(ch) || (ch >= L'a' && ch <= L'f') || (ch >= L'A' && ch <= L'F');
}

// A character after digits that makes them part of a real or hexadecimal number.
bool ContinuesNumber(TCHAR ch)
{
    return ch == L'.' || ch == L'e' || ch == L'E' || ch == L'x' || ch == L'X';
}

} // namespace

// ---- Construction ----

CVzFormulaParser::CVzFormulaParser(LPCTSTR pszText, int nLength)
{
    // Run reads the text through this pointer, so the caller's buffer has to stay valid until
    // parsing is done.
    m_pszSource = pszText;
    // A length below 1 means the text is zero-terminated and is measured here; a null pointer
    // counts as empty.
    m_nLength = !pszText ? 0 : nLength < 1 ? (int)wcslen(pszText) : nLength;
}

CVzFormulaParser::~CVzFormulaParser()
{
    // Run takes the finished tree out of the node set, so the root and the set share no node and
    // both can be freed.
    delete m_pRoot;
    DeleteAllItems();
}

// Drops the previous tree and rewinds the scanner. Run does not rewind: it leaves the read
// position where the last parse stopped, so a further parse needs this call first.
void CVzFormulaParser::SetSource(LPCTSTR pszText, int nLength)
{
    delete m_pRoot;
    m_pRoot = nullptr;
    DeleteAllItems();
    m_pszSource = pszText;
    m_nLength = !pszText ? 0 : nLength < 1 ? (int)wcslen(pszText) : nLength;
    m_read = Mark();
    m_tokenStart = Mark();
    m_tokenEnd = Mark();
    m_strToken.Empty();
    m_nTokenCount = 0;
}

// Failures do not escape as parse errors: they become a null root, a reason in m_refusal and the
// result false.
bool CVzFormulaParser::Run()
{
    m_nTokenCount = 0;
    m_states.clear();
    m_values.clear();
    m_nStackCapacity = 0;
    m_refusal = kRefusedNothing;
    if (m_nLength > kMaxSourceLength) {
        m_refusal = kRefusedTooLong;
        return false;
    }
    try {
        Parse();
    } catch (const ParseError& error) {
        // The root is just forgotten, not deleted: its nodes are still in m_items, and
        // DeleteAllItems below frees them.
        m_pRoot = nullptr;
        m_refusal = error.bTooDeep ? kRefusedTooDeep : kRefusedSyntax;
    } catch (const std::bad_alloc&) {
        m_pRoot = nullptr;
        m_refusal = kRefusedNoMemory;
    } catch (CException* pException) {
        // The framework's strings report running out of memory this way while a token grows.
        pException->Delete();
        m_pRoot = nullptr;
        m_refusal = kRefusedNoMemory;
    }
    // Capacity 0 makes the next Parse reserve its stacks again.
    m_states.clear();
    m_values.clear();
    m_nStackCapacity = 0;
    // Every walk of a tree recurses: a tree too deep for them (a long chain of operators parses with
    // a short stack) is refused while its nodes can still be deleted one by one.
    if (m_pRoot && TreeDepth(m_pRoot) > kMaxTreeDepth) {
        m_pRoot = nullptr;
        m_refusal = kRefusedTooDeep;
    }
    // This must come before DeleteAllItems. It takes the finished tree out of the set, so what is
    // left there is scrap, such as the tokens that rules 1, 23 and 30 pass over without deleting.
    if (m_pRoot)
        ForgetSubtree(m_pRoot);
    DeleteAllItems();
    return m_pRoot != nullptr;
}

// ---- Automaton ----

void CVzFormulaParser::GrowStacks()
{
    // The stacks grow once, from 0 to kStackCapacity. A second call means that the limit is
    // reached, and the parse ends as too deep.
    if (m_nStackCapacity >= kStackCapacity)
        throw ParseError{L"parser stack overflow", true};
    m_nStackCapacity = kStackCapacity;
    m_states.reserve(m_nStackCapacity);
    m_values.reserve(m_nStackCapacity);
}

// Both vectors grow and shrink together: the value at an index belongs to the state at the same
// index.
void CVzFormulaParser::Push(short nState, CVzFormulaItem* pValue)
{
    if ((int)m_states.size() >= m_nStackCapacity)
        GrowStacks();
    m_states.push_back(nState);
    m_values.push_back(pValue);
}

void CVzFormulaParser::RaiseError(LPCTSTR pszMessage)
{
    throw ParseError{pszMessage, false};
}

// A table-driven shift-reduce loop. Tokens are shifted with their nodes until a rule is complete,
// then Reduce joins the nodes on top of the stack into one. The root is set by rule 1, and the
// loop ends at the accept state once the input is used up.
void CVzFormulaParser::Parse()
{
    using namespace FormulaParserTables;
    // The rows of the table overlap, so kCheck tells whether a slot belongs to the symbol asked
    // for. With base 10 and symbol 40 the slot is 50, valid if kCheck[50] is 40. Base 0 means that
    // the state has no row.
    const auto lookup = [](int nBase, int nSymbol) {
        const int i = nBase + nSymbol;
        return nBase != 0 && i >= 0 && i <= kTableSize && kCheck[i] == nSymbol ? i : -1;
    };
    if (m_nStackCapacity == 0)
        GrowStacks();
    Push(0, nullptr);
    int nLookahead = -1;
    for (;;) {
        const int nState = m_states.back();
        // A state with a default reduction reduces without asking for a token, so the scanner runs
        // no further ahead than needed.
        int nRule = kDefaultReduction[nState];
        if (nRule == 0) {
            if (nLookahead < 0) {
                nLookahead = NextToken();
                if (nLookahead < 0)
                    nLookahead = kEnd;
            }
            // A shift uses up the lookahead; -1 makes the loop fetch a new token when a state next
            // needs one.
            if (const int i = lookup(kShiftIndex[nState], nLookahead); i >= 0) {
                Push(kAction[i], m_pTokenValue);
                nLookahead = -1;
                continue;
            }
            // A reduction keeps the lookahead, which the states that follow still have to act on.
            const int i = lookup(kReduceIndex[nState], nLookahead);
            if (i < 0)
                RaiseError(L"syntax error");
            nRule = kAction[i];
        }

        const int nLength = kRuleLength[nRule];
        // The rule's values are the topmost nLength entries: with 8 on the stack and a rule of 3,
        // v[0] is entry 5. The result starts out as v[0], which is what lets rules without an
        // action pass their first value on.
        CVzFormulaItem** ppRuleValues = m_values.data() + m_values.size() - nLength;
        CVzFormulaItem* pValue = nLength > 0 ? ppRuleValues[0] : nullptr;
        // Runs before the stacks shrink, because it reads the operands in place.
        Reduce(nRule, pValue, ppRuleValues);
        m_states.resize(m_states.size() - nLength);
        m_values.resize(m_values.size() - nLength);

        const int nUncovered = m_states.back();
        const int nSymbol = kRuleSymbol[nRule];
        // The start symbol has been reduced down to the bottom state. The parse succeeds if the
        // input ends here; otherwise the loop goes on from the accept state with the token still
        // pending.
        if (nUncovered == 0 && nSymbol == 0) {
            Push(kAcceptState, pValue);
            if (nLookahead < 0) {
                nLookahead = NextToken();
                if (nLookahead < 0)
                    nLookahead = kEnd;
            }
            if (nLookahead == kEnd)
                return;
            continue;
        }
        const int i = kGotoIndex[nSymbol] + nUncovered;
        // Goto rows are packed by symbol and checked against the uncovered state; a state without
        // an entry of its own takes the symbol's default.
        const bool bPacked = kGotoIndex[nSymbol] != 0 && i >= 0 && i <= kTableSize && kCheck[i] == nUncovered;
        Push(bPacked ? kAction[i] : kDefaultGoto[nSymbol], pValue);
    }
}

// Rule numbers follow FormulaGrammar.y.
void CVzFormulaParser::Reduce(int nRule, CVzFormulaItem*& pValue, CVzFormulaItem** v)
{
    // Indexed by rule number minus 3, so the order has to match rules 3 to 14: rule 5 picks index
    // 2, kAdd.
    static constexpr int kBinaryKinds[] = {
        CVzFormulaItem::kMultiply,       CVzFormulaItem::kDivide,      CVzFormulaItem::kAdd,
        CVzFormulaItem::kSubtract,       CVzFormulaItem::kLess,        CVzFormulaItem::kGreater,
        CVzFormulaItem::kGreaterOrEqual, CVzFormulaItem::kLessOrEqual, CVzFormulaItem::kNotEqual,
        CVzFormulaItem::kConcatenate,    CVzFormulaItem::kPower,       CVzFormulaItem::kEqual,
    };
    switch (nRule) {
    case 1:
        m_pRoot = v[1];
        pValue = v[1];
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
        // The operator's own token becomes the node and keeps its text. In 1+2 the + token turns
        // into kAdd with the children 1 and 2, left operand first.
        pValue = v[1];
        pValue->m_nKind = kBinaryKinds[nRule - 3];
        pValue->AddChild(v[0]);
        pValue->AddChild(v[2]);
        break;
    case 15: {
        // The operator here is the whitespace token, which turns into the node; its start is taken
        // from the left operand and its end from the right one.
        pValue = v[1];
        pValue->m_nKind = CVzFormulaItem::kIntersection;
        pValue->m_strDescription = L"range intersection";
        pValue->CopyPositions(*v[0], false, true, false);
        pValue->CopyPositions(*v[2], false, false, true);
        // Intersections are flat: a nested one hands over its operands.
        for (CVzFormulaItem* pOperand : {v[0], v[2]}) {
            if (pOperand->m_nKind == CVzFormulaItem::kIntersection) {
                pValue->AdoptChildren(pOperand, false);
                // DeleteItem is used instead of letting AdoptChildren delete the node, because the
                // pointer must leave m_items too.
                DeleteItem(pOperand);
            } else {
                pValue->AddChild(pOperand);
            }
        }
        break;
    }
    case 16:
        // Unlike the binary operators, a range gets a fresh node that spans both corners, and the
        // colon's token is thrown away.
        pValue = NewItem(CVzFormulaItem::kRange);
        pValue->m_strDescription = L"range";
        pValue->CopyPositions(*v[0], false, true, false);
        pValue->CopyPositions(*v[2], false, false, true);
        pValue->AddChild(v[0]);
        pValue->AddChild(v[2]);
        DeleteItem(v[1]);
        break;
    case 17:
        pValue = v[0];
        DeleteItem(v[1]);
        break;
    case 18:
        pValue = v[1];
        DeleteItem(v[0]);
        break;
    case 20:
    case 21: {
        // The percent token becomes the node on either side of its operand, so 50% and %50 give
        // the same shape of tree.
        const bool bPostfix = nRule == 20;
        pValue = bPostfix ? v[1] : v[0];
        pValue->m_nKind = CVzFormulaItem::kPercent;
        pValue->m_strDescription = L"unary";
        pValue->m_strText = L"%";
        pValue->AddChild(bPostfix ? v[0] : v[1]);
        break;
    }
    // v[0] is neither linked nor deleted here; it stays in m_items until Run clears the set.
    case 23:
        pValue = v[1];
        break;
    case 24:
        pValue = v[0];
        pValue->m_nKind = CVzFormulaItem::kNegate;
        pValue->m_strDescription = L"unary";
        pValue->m_strText = L"-";
        pValue->AddChild(v[1]);
        break;
    // Rules 25 to 28 turn the scanner's plain token into a typed leaf. pValue is already v[0], so
    // setting the kind is enough.
    case 25:
        pValue->m_nKind = CVzFormulaItem::kInteger;
        break;
    case 26:
        pValue->m_nKind = CVzFormulaItem::kReal;
        break;
    case 27:
        pValue->m_nKind = CVzFormulaItem::kString;
        break;
    case 28:
        pValue->m_nKind = CVzFormulaItem::kName;
        break;
    case 30:
        pValue = v[1];
        break;
    case 31:
    case 32: {
        // The node takes its text and positions from the name token, so its span covers the name
        // and not the arguments. With rule 32, v[2] is the temporary list built by rules 33 and
        // 34: its children move over, then the empty list goes. SUM(1,2) ends as one call node
        // with two children.
        pValue = NewItem(CVzFormulaItem::kFunctionCall);
        pValue->m_strDescription = L"function call";
        pValue->m_strText = v[0]->m_strText;
        pValue->CopyPositions(*v[0], false, true, true);
        DeleteItem(v[0]);
        DeleteItem(v[1]);
        if (nRule == 32) {
            pValue->AdoptChildren(v[2], false);
            DeleteItem(v[2]);
            DeleteItem(v[3]);
        } else {
            DeleteItem(v[2]);
        }
        break;
    }
    // Starts an argument list: a plain token node that holds the arguments until rule 32 takes
    // them. Rule 34 appends the later ones.
    case 33:
        pValue = NewItem(CVzFormulaItem::kToken);
        pValue->AddChild(v[0]);
        break;
    case 34:
        pValue = v[0];
        pValue->AddChild(v[2]);
        DeleteItem(v[1]);
        break;
    default:
        // Rules 2, 19, 22 and 29 pass their first value on.
        break;
    }
}

// ---- Scanner ----

TCHAR CVzFormulaParser::ReadChar()
{
    // Past the end of the text a space is delivered and the position still advances, so reads and
    // unreads stay balanced there.
    const TCHAR ch = m_read.nPosition < m_nLength ? m_pszSource[m_read.nPosition] : L' ';
    ++m_read.nPosition;
    if (ch == L'\n') {
        ++m_read.nLine;
        m_read.nColumn = 0;
    } else {
        ++m_read.nColumn;
    }
    return ch;
}

// Exact reverse of ReadChar. Stepping back over a line feed finds the column by searching for the
// start of that line: in ab\nc, going back from position 3 gives position 2, column 2, one line
// up.
void CVzFormulaParser::UnreadChar()
{
    if (m_read.nPosition <= 0)
        return;
    --m_read.nPosition;
    const bool bLineFeed = m_read.nPosition < m_nLength && m_pszSource[m_read.nPosition] == L'\n';
    if (!bLineFeed) {
        --m_read.nColumn;
        return;
    }
    --m_read.nLine;
    int nLineStart = m_read.nPosition;
    while (nLineStart > 0 && m_pszSource[nLineStart - 1] != L'\n')
        --nLineStart;
    m_read.nColumn = m_read.nPosition - nLineStart;
}

// Moves one character at a time so that line and column stay in step with the position. A target
// out of range is ignored.
void CVzFormulaParser::SeekTo(int nPosition)
{
    if (nPosition < 0 || nPosition > m_nLength + kTrailingSpaces)
        return;
    while (m_read.nPosition < nPosition)
        ReadChar();
    while (m_read.nPosition > nPosition)
        UnreadChar();
}

// The input ends kTrailingSpaces positions after the text, so the scanner sees that many spaces
// first; an empty or null source ends at once.
bool CVzFormulaParser::IsEndOfInput() const
{
    return !m_pszSource || m_nLength < 1 || m_read.nPosition >= m_nLength + kTrailingSpaces;
}

void CVzFormulaParser::MarkToken(bool bStart, bool bEnd)
{
    if (bStart)
        m_tokenStart = m_read;
    if (bEnd)
        m_tokenEnd = m_read;
}

// Wraps the scanned token in a node registered in m_items. Positions count from 0 and the end is
// exclusive: in =A1 the name runs from 1 to 3. At the end of input no node is made.
int CVzFormulaParser::NextToken()
{
    const int nToken = Scan();
    if (nToken == kEnd)
        return kEnd;
    MarkToken(false, true);
    CVzFormulaItem* pItem = NewItem(CVzFormulaItem::kToken);
    pItem->m_strText = m_strToken;
    // The scanned string still has both quotes. A token of 4 characters keeps the 2 in the middle,
    // while the positions go on covering the quotes.
    if (nToken == kString)
        pItem->m_strText = m_strToken.Mid(1, m_strToken.GetLength() - 2);
    pItem->m_nStart = m_tokenStart.nPosition;
    pItem->m_nStartColumn = m_tokenStart.nColumn;
    pItem->m_nStartLine = m_tokenStart.nLine;
    pItem->m_nEnd = m_tokenEnd.nPosition;
    pItem->m_nEndColumn = m_tokenEnd.nColumn;
    pItem->m_nEndLine = m_tokenEnd.nLine;
    m_pTokenValue = pItem;
    ++m_nTokenCount;
    return nToken;
}

void CVzFormulaParser::SkipComment(bool bBlock)
{
    if (!bBlock) {
        while (!IsEndOfInput() && ReadChar() != L'\n') {
        }
        return;
    }
    for (TCHAR previous = 0;;) {
        if (IsEndOfInput())
            RaiseError(L"unexpected EOF");
        const TCHAR ch = ReadChar();
        if (previous == L'*' && ch == L'/')
            return;
        previous = ch;
    }
}

int CVzFormulaParser::Scan()
{
    bool bSpaceSeen = false;
    TCHAR ch = 0;
    for (;;) {
        if (IsEndOfInput())
            return kEnd;
        // The start mark freezes at the first significant space, so a whitespace token covers the
        // whole gap. Leading spaces and comments with no space before them push the mark forward
        // instead.
        MarkToken(!bSpaceSeen, true);
        ch = ReadChar();
        if (IsSpaceChar(ch)) {
            // Whitespace between tokens is significant (the intersection operator); before the first
            // token it is not.
            if (m_nTokenCount > 0)
                bSpaceSeen = true;
            continue;
        }
        if (ch == L'/' && !IsEndOfInput()) {
            const TCHAR next = ReadChar();
            if (next == L'*' || next == L'/') {
                SkipComment(next == L'*');
                continue;
            }
            // The slash is a division after all, so the character behind it goes back for the next
            // token.
            UnreadChar();
        }
        break;
    }

    m_strToken.Empty();
    // A whole run of spaces and comments yields one token, and the character that ended it is put
    // back for the next call. Spaces at the end of the text yield none, because the loop reaches
    // the end of input first.
    if (bSpaceSeen) {
        if (ch == L':') {
            // Spaces around a colon vanish.
            while (m_read.nPosition < m_nLength && IsSpaceChar(m_pszSource[m_read.nPosition]))
                ReadChar();
            return L':';
        }
        UnreadChar();
        return L' ';
    }

    // The scanners below read their token from its first character, so that character goes back.
    UnreadChar();
    const int nTokenStart = m_read.nPosition;
    if (iswalpha(ch) || ch == L'_' || ch == L'$')
        return ScanName();
    if (IsDigitChar(ch)) {
        // The order matters, and a scanner that fails leaves the position where it was. 0x1F is
        // turned down by the first two because of its x and taken by ScanHex; 1.5 is turned down
        // by all three and left to ScanReal.
        if (ScanLeadingZero() || ScanDecimal() || ScanHex())
            return kInteger;
        if (ScanReal())
            return kReal;
    } else if (ch == L'.' && ScanReal()) {
        return kReal;
    }
    SeekTo(nTokenStart);
    ReadChar();
    if (ch == L'"') {
        UnreadChar();
        return ScanString();
    }
    if (ch == L'>' || ch == L'<') {
        // Looks one character ahead without using it up, so a lone < or > falls through to the
        // single-character case.
        const TCHAR next = m_read.nPosition < m_nLength ? m_pszSource[m_read.nPosition] : 0;
        const int nPair = ch == L'>' ? (next == L'=' ? kGreaterOrEqual : 0)
                                     : (next == L'='   ? kLessOrEqual
                                        : next == L'>' ? kNotEqual
                                                       : 0);
        if (nPair != 0) {
            ReadChar();
            m_strToken = CString(ch) + next;
            return nPair;
        }
    }
    // Operators and any other character alike are delivered as themselves; the grammar refuses
    // those it has no rule for.
    m_strToken = CString(ch);
    return ch;
}

// The first character was checked by Scan. An exclamation mark may follow, which keeps Sheet1!A1
// together as one name.
int CVzFormulaParser::ScanName()
{
    m_strToken = CString(ReadChar());
    while (m_read.nPosition < m_nLength) {
        const TCHAR ch = m_pszSource[m_read.nPosition];
        if (!iswalnum(ch) && ch != L'_' && ch != L'!')
            break;
        m_strToken += ReadChar();
    }
    return kName;
}

// Appends to what the string already holds, so callers that put a sign there first must go by the
// count, not by the string, to tell whether digits followed.
int CVzFormulaParser::ReadDigits(CString& strDigits)
{
    int nCount = 0;
    while (m_read.nPosition < m_nLength && IsDigitChar(m_pszSource[m_read.nPosition])) {
        strDigits += ReadChar();
        ++nCount;
    }
    return nCount;
}

// Takes 0 and 012 and keeps their zeros in the text.
bool CVzFormulaParser::ScanLeadingZero()
{
    const int nStart = m_read.nPosition;
    if (m_pszSource[nStart] != L'0')
        return false;
    ReadChar();
    CString strDigits;
    ReadDigits(strDigits);
    const TCHAR next = m_read.nPosition < m_nLength ? m_pszSource[m_read.nPosition] : L' ';
    // A 9 cannot follow a leading zero in this form; such numbers read as plain decimals.
    if (ContinuesNumber(next) || strDigits.Find(L'9') >= 0) {
        SeekTo(nStart);
        return false;
    }
    m_strToken = L"0" + strDigits;
    return true;
}

bool CVzFormulaParser::ScanDecimal()
{
    const int nStart = m_read.nPosition;
    CString strDigits;
    ReadDigits(strDigits);
    const TCHAR next = m_read.nPosition < m_nLength ? m_pszSource[m_read.nPosition] : L' ';
    // Digits followed by a point, e or x belong to a longer number, so they are given back: in
    // 12.5 the 12 is not taken alone.
    if (strDigits.IsEmpty() || ContinuesNumber(next)) {
        SeekTo(nStart);
        return false;
    }
    m_strToken = strDigits;
    return true;
}

bool CVzFormulaParser::ScanHex()
{
    const int nStart = m_read.nPosition;
    // At least one hexadecimal digit has to follow the prefix. The token's prefix is written in
    // lower case, so 0X1F becomes 0x1F.
    if (m_read.nPosition + 2 >= m_nLength || m_pszSource[nStart] != L'0' ||
        (m_pszSource[nStart + 1] != L'x' && m_pszSource[nStart + 1] != L'X') ||
        !IsHexChar(m_pszSource[nStart + 2]))
        return false;
    ReadChar();
    ReadChar();
    m_strToken = L"0x";
    while (m_read.nPosition < m_nLength && IsHexChar(m_pszSource[m_read.nPosition]))
        m_strToken += ReadChar();
    return true;
}

bool CVzFormulaParser::ScanReal()
{
    const int nStart = m_read.nPosition;
    const auto peek = [this]() {
        return m_read.nPosition < m_nLength ? m_pszSource[m_read.nPosition] : L' ';
    };
    const auto fail = [this, nStart]() {
        SeekTo(nStart);
        return false;
    };
    CString strInteger, strFraction, strExponent;
    const int nIntegerDigits = ReadDigits(strInteger);
    const bool bPoint = peek() == L'.';
    int nFractionDigits = 0;
    if (bPoint) {
        ReadChar();
        nFractionDigits = ReadDigits(strFraction);
    }
    if (nIntegerDigits == 0 && nFractionDigits == 0)
        return fail();
    if (peek() == L'e' || peek() == L'E') {
        ReadChar();
        const TCHAR sign = peek();
        // A plus sign is dropped and a minus is kept. Digits after a sign stay as typed, so 1e-05
        // reads 1.0e-05.
        if (sign == L'+' || sign == L'-') {
            ReadChar();
            if (sign == L'-')
                strExponent = L"-";
            if (ReadDigits(strExponent) == 0)
                return fail();
        } else {
            CString strDigits;
            if (ReadDigits(strDigits) == 0)
                return fail();
            // An unsigned exponent loses one leading zero (1e05 reads 1.0e5), never its last digit.
            if (strDigits.GetLength() > 1 && strDigits[0] == L'0')
                strDigits = strDigits.Mid(1);
            strExponent = strDigits;
        }
    } else {
        strExponent = L"0";
    }
    m_strToken = (nIntegerDigits ? strInteger : CString(L"0")) + L"." +
                 (bPoint ? strFraction : CString(L"0")) + L"e" + strExponent;
    return true;
}

// Called after a backslash. Characters without a meaning of their own stand for themselves, so \"
// puts a quote into the string without closing it.
TCHAR CVzFormulaParser::ScanEscape()
{
    if (m_read.nPosition >= m_nLength)
        RaiseError(L"unexpected EOF");
    const TCHAR ch = ReadChar();
    switch (ch) {
    case L'n':
        return L'\n';
    case L'r':
        return L'\r';
    case L't':
        return L'\t';
    default:
        if (IsDigitChar(ch) || ch == L'x' || ch == L'X')
            RaiseError(L"hex char codes in string values not supported");
        return ch;
    }
}

int CVzFormulaParser::ScanString()
{
    m_strToken = CString(ReadChar());
    for (;;) {
        // Tests the text's real length, not the trailing spaces, so a missing closing quote is an
        // error rather than a string padded with blanks.
        if (m_read.nPosition >= m_nLength)
            RaiseError(L"unexpected EOF");
        TCHAR ch = ReadChar();
        if (ch == L'"')
            break;
        if (ch == L'\\')
            ch = ScanEscape();
        m_strToken += ch;
    }
    // Both quotes belong to the token, because NextToken cuts one character off either end; an
    // empty string is thus 2 long and comes out empty.
    m_strToken += L'"';
    return kString;
}

// ---- Nodes ----

CVzFormulaItem* CVzFormulaParser::NewItem(int nKind)
{
    auto* pItem = new CVzFormulaItem(nKind);
    try {
        // From here the set is responsible for the node, so a parse that fails halfway leaks
        // nothing. If the insertion itself fails, the node is freed on the spot.
        m_items.insert(pItem);
    } catch (...) {
        delete pItem;
        throw;
    }
    return pItem;
}

void CVzFormulaParser::DeleteItem(CVzFormulaItem* pItem)
{
    // Its children belong to other nodes by now.
    pItem->DetachChildren();
    // Without this, DeleteAllItems would delete the node a second time.
    m_items.erase(pItem);
    delete pItem;
}

// Uses its own list of pending nodes instead of recursion, since it has to cope with the very
// trees that are too deep to recurse into. The root counts as level 1, so 1+2+3 has depth 3.
int CVzFormulaParser::TreeDepth(const CVzFormulaItem* pRoot)
{
    int nDepth = 0;
    std::vector<std::pair<const CVzFormulaItem*, int>> pending{{pRoot, 1}};
    while (!pending.empty()) {
        const auto [pItem, nLevel] = pending.back();
        pending.pop_back();
        nDepth = std::max(nDepth, nLevel);
        for (const CVzFormulaItem* pChild : pItem->m_children)
            pending.emplace_back(pChild, nLevel + 1);
    }
    return nDepth;
}

// Recursive, so Run calls it after the depth check. Afterwards the tree is no longer freed by
// DeleteAllItems and belongs to whoever holds the root.
void CVzFormulaParser::ForgetSubtree(CVzFormulaItem* pItem)
{
    m_items.erase(pItem);
    for (CVzFormulaItem* pChild : pItem->m_children)
        ForgetSubtree(pChild);
}

void CVzFormulaParser::DeleteAllItems()
{
    // Each node is deleted on its own: its child list is emptied first so nothing goes twice.
    for (CVzFormulaItem* pItem : m_items) {
        pItem->DetachChildren();
        delete pItem;
    }
    m_items.clear();
}
