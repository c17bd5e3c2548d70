// CVzGCF: the font-attribute layer. Stacked over a cell class, it keeps nine optional LOGFONT
// attributes that override the cell's font; an unset attribute leaves the font's own.
#pragma once

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzGridCell.h"


// The nine attributes as stored; a negative 16-bit value or a set unset-flag means "not set".
struct VzCellFontAttributes
{
    static constexpr SHORT kUnset = -1;
    static constexpr WORD kArchivedUnset = 0xFFFF;

    bool bHeightUnset = true;
    LONG nHeight = -1;
    bool bWidthUnset = true;
    LONG nWidth = -1;
    bool bWeightUnset = true;
    LONG nWeight = -1;
    SHORT nItalic = kUnset;
    SHORT nUnderline = kUnset;
    SHORT nStrikeOut = kUnset;
    SHORT nQuality = kUnset;
    SHORT nCharSet = kUnset;
    bool bFaceNameUnset = true;
    CString strFaceName;
};

// Archive form: an unset byte and the value only when set, for height, width and weight; five WORDs
// (italic, underline, strike-out, character set, quality); an unset byte and the face name.
void VzSerializeFontAttributes(CArchive& ar, VzCellFontAttributes& attributes);
// Font attributes first (sizes, flags, character set and quality, face name), each read through the
// cells' own getters with unset as 0, false or empty.
int VzCompareFontAttributes(const CVzGridCell& left, const CVzGridCell& right);
// Resets this cell's attributes, then sets each one the other cell answers.
void VzAssignFontAttributes(CVzGridCell& target, const CVzGridCell& source);

template <class TBase> class CVzGCF : public TBase
{
public:
    explicit CVzGCF(CVzGridDataProvider* pDataProvider = nullptr) : TBase(pDataProvider) {}

    void Serialize(CArchive& ar) override
    {
        TBase::Serialize(ar);
        VzSerializeFontAttributes(ar, m_font);
    }
    void Assign(const CVzGridCell& other) override
    {
        TBase::Assign(other);
        VzAssignFontAttributes(*this, other);
    }
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override
    {
        const int nOrder = VzCompareFontAttributes(*this, other);
        return nOrder ? nOrder : TBase::Compare(other, dwStyleMask, dwExStyleMask);
    }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return CVzGridCell::stat_CloneAs(*this, pMalloc); }

    void SetFontHeight(LONG nValue) override { SetSize(m_font.bHeightUnset, m_font.nHeight, nValue); }
    bool GetFontHeight(LONG& nValue) const override { return GetSize(m_font.bHeightUnset, m_font.nHeight, nValue); }
    void ResetFontHeight() override { SetSize(m_font.bHeightUnset, m_font.nHeight, -1, true); }
    void SetFontWidth(LONG nValue) override { SetSize(m_font.bWidthUnset, m_font.nWidth, nValue); }
    bool GetFontWidth(LONG& nValue) const override { return GetSize(m_font.bWidthUnset, m_font.nWidth, nValue); }
    void ResetFontWidth() override { SetSize(m_font.bWidthUnset, m_font.nWidth, -1, true); }
    void SetFontWeight(LONG nValue) override { SetSize(m_font.bWeightUnset, m_font.nWeight, nValue); }
    bool GetFontWeight(LONG& nValue) const override { return GetSize(m_font.bWeightUnset, m_font.nWeight, nValue); }
    void ResetFontWeight() override { SetSize(m_font.bWeightUnset, m_font.nWeight, -1, true); }

    void SetFontItalic(bool bValue) override { m_font.nItalic = bValue ? 1 : 0; }
    bool GetFontItalic(bool& bValue) const override { return GetFlag(m_font.nItalic, bValue); }
    void ResetFontItalic() override { m_font.nItalic = VzCellFontAttributes::kUnset; }
    void SetFontUnderline(bool bValue) override { m_font.nUnderline = bValue ? 1 : 0; }
    bool GetFontUnderline(bool& bValue) const override { return GetFlag(m_font.nUnderline, bValue); }
    void ResetFontUnderline() override { m_font.nUnderline = VzCellFontAttributes::kUnset; }
    void SetFontStrikeOut(bool bValue) override { m_font.nStrikeOut = bValue ? 1 : 0; }
    bool GetFontStrikeOut(bool& bValue) const override { return GetFlag(m_font.nStrikeOut, bValue); }
    void ResetFontStrikeOut() override { m_font.nStrikeOut = VzCellFontAttributes::kUnset; }

    // Character set and quality keep the low byte of what they are given.
    int SetFontCharSet(int nValue) override { return m_font.nCharSet = (SHORT)(BYTE)nValue; }
    bool GetFontCharSet(BYTE& value) const override { return GetByte(m_font.nCharSet, value); }
    int ResetFontCharSet() override { return m_font.nCharSet = VzCellFontAttributes::kUnset; }
    int SetFontQuality(int nValue) override { return m_font.nQuality = (SHORT)(BYTE)nValue; }
    bool GetFontQuality(BYTE& value) const override { return GetByte(m_font.nQuality, value); }
    int ResetFontQuality() override { return m_font.nQuality = VzCellFontAttributes::kUnset; }

    void SetFontFaceName(LPCTSTR pszName) override
    {
        m_font.strFaceName = pszName ? pszName : _T("");
        m_font.bFaceNameUnset = false;
    }
    bool GetFontFaceName(CString& strName) const override
    {
        if (m_font.bFaceNameUnset)
            return false;
        strName = m_font.strFaceName;
        return true;
    }
    void ResetFontFaceName() override
    {
        m_font.strFaceName.Empty();
        m_font.bFaceNameUnset = true;
    }

private:
    static void SetSize(bool& bUnset, LONG& nStored, LONG nValue, bool bMakeUnset = false)
    {
        bUnset = bMakeUnset;
        nStored = nValue;
    }
    static bool GetSize(bool bUnset, LONG nStored, LONG& nValue)
    {
        if (bUnset)
            return false;
        nValue = nStored;
        return true;
    }
    static bool GetFlag(SHORT nStored, bool& bValue)
    {
        if (nStored < 0)
            return false;
        bValue = nStored != 0;
        return true;
    }
    static bool GetByte(SHORT nStored, BYTE& value)
    {
        if (nStored < 0)
            return false;
        value = (BYTE)nStored;
        return true;
    }

    VzCellFontAttributes m_font;
};
