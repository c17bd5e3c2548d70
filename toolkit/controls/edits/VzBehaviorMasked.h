// The masked input behaviour: a mask text whose rule characters ('#' digit, '@' letter, '$' letter or
// digit by default) are editable positions and whose other characters are literals the user cannot
// change; empty positions can show a prompt. The masked edit carries it; the grid's masked cell stores
// its mask, rules, prompt and options.
#pragma once

#include "toolkit/controls/edits/VzEditWithBehavior.h"

class CVzEditWithBehavior::CBehaviorMasked : public CVzEditWithBehavior::CBehaviorBase
{
public:
    using CheckFunction = bool (*)(WCHAR ch);
    using ConvertFunction = WCHAR (*)(WCHAR ch);

    class CharRule
    {
    public:
        CharRule() = default;
        CharRule(WCHAR chMask, CheckFunction pfnCheck, ConvertFunction pfnConvert = nullptr,
                 COLORREF clrColor = COLORREF(-1))
            : m_chMask(chMask), m_clrColor(clrColor), m_pfnCheck(pfnCheck), m_pfnConvert(pfnConvert)
        {
        }
        virtual ~CharRule() = default;
        CharRule(const CharRule&) = default;
        CharRule& operator=(const CharRule&) = default;

        virtual bool Check(WCHAR ch) const { return m_pfnCheck == nullptr || m_pfnCheck(ch); }
        virtual WCHAR Convert(WCHAR ch) const { return m_pfnConvert != nullptr ? m_pfnConvert(ch) : ch; }
        // The character and colour, 32 bits each; the functions are not stored.
        virtual void Serialize(CArchive& ar);

        WCHAR m_chMask = 0;
        COLORREF m_clrColor = COLORREF(-1);
        CheckFunction m_pfnCheck = nullptr;
        ConvertFunction m_pfnConvert = nullptr;
    };

    class CharRuleArray : public CArray<CharRule, const CharRule&>
    {
    public:
        // A 32-bit count, then each rule.
        void Serialize(CArchive& ar) override;
        INT_PTR FindRule(WCHAR ch) const;
    };

    static constexpr BYTE kOptInsert = 0x01;
    static constexpr BYTE kOptShowPrompts = 0x02;
    static constexpr BYTE kOptSelectNextGroup = 0x04;
    static constexpr WCHAR kDefaultPrompt = L'_';

    CBehaviorMasked(CVzEditWithBehavior* pOwner, LPCTSTR lpszMask);

    // The longest prefix of the text that fits the mask.
    void GetValidText(CString& strText, bool bApply) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    virtual void Normalize(bool bPadTrailingLiterals);
    virtual void OnTextNormalized(CString&) {}

    void SetMask(LPCTSTR lpszMask);
    const CString& GetMask() const { return m_strMask; }
    WCHAR GetPromptChar() const { return m_chPrompt; }
    void SetPromptChar(WCHAR chPrompt);
    bool GetFlag0() const { return (m_nMaskOptions & kOptInsert) != 0; }
    void SetFlag0(bool bOn) { SetOption(kOptInsert, bOn); }
    bool GetFlag1() const { return (m_nMaskOptions & kOptShowPrompts) != 0; }
    void SetFlag1(bool bOn) { SetOption(kOptShowPrompts, bOn); }
    bool GetFlag2() const { return (m_nMaskOptions & kOptSelectNextGroup) != 0; }
    void SetFlag2(bool bOn) { SetOption(kOptSelectNextGroup, bOn); }
    CharRuleArray& RulesRef() { return m_rules; }

    // The data view: the characters that differ from the mask at their position.
    CString GetData() const;
    void GetDataSelection(int& nStart, int& nEnd) const;
    void SetData(const CString& strData);
    void ReplaceSelection(const CString& strText);
    bool AppendTrailingLiterals();
    void SelectNextGroup(int nPosition);
    void ResetTextToPrompts();

protected:
    bool IsEditable(int nPosition) const;
    bool ArePromptsShown() const { return GetFlag1(); }
    void SetOption(BYTE nOption, bool bOn)
    {
        m_nMaskOptions = BYTE(bOn ? m_nMaskOptions | nOption : m_nMaskOptions & ~nOption);
    }

    CharRuleArray m_rules;
    CString m_strMask;
    BYTE m_nMaskOptions = kOptShowPrompts | kOptSelectNextGroup;
    WCHAR m_chPrompt = kDefaultPrompt;
    // Bit 0: the Delete being processed was started by Backspace.
    BYTE m_nMaskState = 0;

private:
    void TypeAtEditable(WCHAR ch, int nStart, int nEnd, const CString& strText, int nFirstPrompt);
    void TypeOwnLiteral(WCHAR ch, int nStart, int nEnd, const CString& strText, int nFirstPrompt);
    void TypeAcrossLiterals(WCHAR ch, UINT nRepCnt, UINT nFlags, int nStart, int nEnd);
    void Backspace();
    void Delete();
    void Select(int nStart, int nEnd) { m_pOwner->SetSel(nStart, nEnd); }
    CString Text() const;
};
