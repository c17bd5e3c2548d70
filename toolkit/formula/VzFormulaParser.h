// CVzFormulaParser: turns the text of a formula ("=" and an expression) into a tree of CVzFormulaItem
// nodes with a hand-written scanner and a table-driven LALR(1) automaton. The data manager keeps one
// and reuses it: SetSource, Run, then take the root. A text that does not parse yields no tree.
#pragma once

#include "framework/include/afx.h"

#include <unordered_set>
#include <vector>

class CVzFormulaItem;

class CVzFormulaParser
{
public:
    static constexpr int kStackCapacity = 500;
    // The deepest tree a parse yields; the tree's walks recurse once per level.
    static constexpr int kMaxTreeDepth = 500;
    // The longest formula text that parses: longer texts (pasted or fed from outside) are refused at
    // once instead of building a tree node by node only to refuse it.
    static constexpr int kMaxSourceLength = 8192;
    // The scanner reads this many spaces past the text before it reports the end.
    static constexpr int kTrailingSpaces = 13;

    enum Token
    {
        kEnd = 0,
        kReal = 257,
        kInteger = 258,
        kString = 259,
        kName = 260,
        kGreaterOrEqual = 261,
        kLessOrEqual = 262,
        kNotEqual = 263,
    };

    // A length below 1 means a null-terminated text.
    explicit CVzFormulaParser(LPCTSTR pszText = nullptr, int nLength = 0);
    CVzFormulaParser(const CVzFormulaParser&) = delete;
    CVzFormulaParser& operator=(const CVzFormulaParser&) = delete;
    virtual ~CVzFormulaParser();

    // Why the last Run refused its text: beyond the stack or the tree depth, or too long, is more than
    // the parser takes, not a mistake in the text.
    enum Refusal
    {
        kRefusedNothing,
        kRefusedSyntax,
        kRefusedTooDeep,
        kRefusedTooLong,
        kRefusedNoMemory,
    };

    // Drops the previous tree and every node left, and starts over on the text.
    void SetSource(LPCTSTR pszText, int nLength);
    // True when the text parsed; the tree is then in m_pRoot for the caller to take.
    bool Run();
    Refusal GetRefusal() const { return m_refusal; }

    // The result of the last successful parse; the caller takes it by reading it and nulling it.
    CVzFormulaItem* m_pRoot = nullptr;

private:
    struct Mark
    {
        int nPosition = 0;
        int nColumn = 0;
        int nLine = 0;
    };

    // ---- Automaton ----
    void Parse();
    void Reduce(int nRule, CVzFormulaItem*& pValue, CVzFormulaItem** ppRuleValues);
    void GrowStacks();
    void Push(short nState, CVzFormulaItem* pValue);
    [[noreturn]] void RaiseError(LPCTSTR pszMessage);

    // ---- Scanner ----
    int NextToken();
    int Scan();
    TCHAR ReadChar();
    void UnreadChar();
    void SeekTo(int nPosition);
    bool IsEndOfInput() const;
    void MarkToken(bool bStart, bool bEnd);
    int ScanName();
    bool ScanLeadingZero();
    bool ScanDecimal();
    bool ScanHex();
    bool ScanReal();
    int ScanString();
    TCHAR ScanEscape();
    void SkipComment(bool bBlock);
    int ReadDigits(CString& strDigits);

    // ---- Nodes ----
    CVzFormulaItem* NewItem(int nKind);
    void DeleteItem(CVzFormulaItem* pItem);
    // Counted without recursion, for trees of any depth.
    static int TreeDepth(const CVzFormulaItem* pRoot);
    void ForgetSubtree(CVzFormulaItem* pItem);
    void DeleteAllItems();

    LPCTSTR m_pszSource = nullptr;
    int m_nLength = 0;
    Mark m_read;
    std::unordered_set<CVzFormulaItem*> m_items;
    CString m_strToken;
    Mark m_tokenStart;
    Mark m_tokenEnd;
    int m_nTokenCount = 0;
    std::vector<short> m_states;
    std::vector<CVzFormulaItem*> m_values;
    CVzFormulaItem* m_pTokenValue = nullptr;
    int m_nStackCapacity = 0;
    Refusal m_refusal = kRefusedNothing;
};
