// CVzGCF: the font-attribute layer. Stacked over a cell class, it keeps nine optional LOGFONT
// attributes that override the cell's font; an unset attribute leaves the font's own.
#pragma once

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzGridCell.h"

#include <memory>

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
// (italic, underline, strike-out, character set, quality); an unset byte and the face name. A cell
// without attributes (null) is stored as all unset; a load keeps attributes only when one is set.
void VzSerializeFontAttributes(CArchive& ar, std::unique_ptr<VzCellFontAttributes>& pAttributes);
// Every attribute unset: what a cell without attributes of its own answers.
const VzCellFontAttributes& VzUnsetFontAttributes();
// Font attributes first (sizes, flags, character set and quality, face name), each read through the
// cells' own getters with unset as 0, false or empty.
int VzCompareFontAttributes(const CVzGridCell& left, const CVzGridCell& right);
// Resets this cell's attributes, then sets each one the other cell answers.
void VzAssignFontAttributes(CVzGridCell& target, const CVzGridCell& source);
// The base font (the grid's when null) with the attributes the cell answers applied: a new font the
// caller deletes (bDelete set); the base font is deleted when it was the caller's to delete. Without any
// attribute set, the base font and its flag as they came.
HFONT VzFontWithAttributes(const CVzGridCell& cell, const GridCellPlace& place, HFONT hBase, bool& bDelete);

template <class TBase> class CVzGCF : public TBase
{
public:
    explicit CVzGCF(CVzGridDataProvider* pDataProvider = nullptr) : TBase(pDataProvider) {}

    void Serialize(CArchive& ar) override
    {
        TBase::Serialize(ar);
        VzSerializeFontAttributes(ar, m_pFont);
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
    // The base's font changed by the set attributes.
    HFONT QueryFont(const GridCellPlace& place, bool& bDelete) const override
    {
        const HFONT hBase = TBase::QueryFont(place, bDelete);
        return VzFontWithAttributes(*this, place, hBase, bDelete);
    }

    void SetFontHeight(LONG nValue) override
    {
        SetSize(FontToSet().bHeightUnset, FontToSet().nHeight, nValue);
    }
    bool GetFontHeight(LONG& nValue) const override
    {
        return GetSize(Font().bHeightUnset, Font().nHeight, nValue);
    }
    void ResetFontHeight() override { ResetSize(&Attributes::bHeightUnset, &Attributes::nHeight); }
    void SetFontWidth(LONG nValue) override { SetSize(FontToSet().bWidthUnset, FontToSet().nWidth, nValue); }
    bool GetFontWidth(LONG& nValue) const override
    {
        return GetSize(Font().bWidthUnset, Font().nWidth, nValue);
    }
    void ResetFontWidth() override { ResetSize(&Attributes::bWidthUnset, &Attributes::nWidth); }
    void SetFontWeight(LONG nValue) override
    {
        SetSize(FontToSet().bWeightUnset, FontToSet().nWeight, nValue);
    }
    bool GetFontWeight(LONG& nValue) const override
    {
        return GetSize(Font().bWeightUnset, Font().nWeight, nValue);
    }
    void ResetFontWeight() override { ResetSize(&Attributes::bWeightUnset, &Attributes::nWeight); }

    void SetFontItalic(bool bValue) override { FontToSet().nItalic = bValue ? 1 : 0; }
    bool GetFontItalic(bool& bValue) const override { return GetFlag(Font().nItalic, bValue); }
    void ResetFontItalic() override { ResetShort(&Attributes::nItalic); }
    void SetFontUnderline(bool bValue) override { FontToSet().nUnderline = bValue ? 1 : 0; }
    bool GetFontUnderline(bool& bValue) const override { return GetFlag(Font().nUnderline, bValue); }
    void ResetFontUnderline() override { ResetShort(&Attributes::nUnderline); }
    void SetFontStrikeOut(bool bValue) override { FontToSet().nStrikeOut = bValue ? 1 : 0; }
    bool GetFontStrikeOut(bool& bValue) const override { return GetFlag(Font().nStrikeOut, bValue); }
    void ResetFontStrikeOut() override { ResetShort(&Attributes::nStrikeOut); }

    // Character set and quality keep the low byte of what they are given.
    int SetFontCharSet(int nValue) override { return FontToSet().nCharSet = (SHORT)(BYTE)nValue; }
    bool GetFontCharSet(BYTE& value) const override { return GetByte(Font().nCharSet, value); }
    int ResetFontCharSet() override { return ResetShort(&Attributes::nCharSet); }
    int SetFontQuality(int nValue) override { return FontToSet().nQuality = (SHORT)(BYTE)nValue; }
    bool GetFontQuality(BYTE& value) const override { return GetByte(Font().nQuality, value); }
    int ResetFontQuality() override { return ResetShort(&Attributes::nQuality); }

    void SetFontFaceName(LPCTSTR pszName) override
    {
        VzCellFontAttributes& font = FontToSet();
        font.strFaceName = pszName ? pszName : _T("");
        font.bFaceNameUnset = false;
    }
    bool GetFontFaceName(CString& strName) const override
    {
        if (Font().bFaceNameUnset)
            return false;
        strName = Font().strFaceName;
        return true;
    }
    void ResetFontFaceName() override
    {
        if (!m_pFont)
            return;
        m_pFont->strFaceName.Empty();
        m_pFont->bFaceNameUnset = true;
    }

private:
    using Attributes = VzCellFontAttributes;

    // Attributes are made with the first one set: most cells keep the grid's font, and a set of
    // attributes in every cell made a text cell a quarter larger.
    const VzCellFontAttributes& Font() const { return m_pFont ? *m_pFont : VzUnsetFontAttributes(); }
    VzCellFontAttributes& FontToSet()
    {
        if (!m_pFont)
            m_pFont = std::make_unique<VzCellFontAttributes>();
        return *m_pFont;
    }
    static void SetSize(bool& bUnset, LONG& nStored, LONG nValue)
    {
        bUnset = false;
        nStored = nValue;
    }
    void ResetSize(bool Attributes::*pUnset, LONG Attributes::*pValue)
    {
        if (!m_pFont)
            return;
        m_pFont.get()->*pUnset = true;
        m_pFont.get()->*pValue = -1;
    }
    int ResetShort(SHORT Attributes::*pValue)
    {
        if (m_pFont)
            m_pFont.get()->*pValue = VzCellFontAttributes::kUnset;
        return VzCellFontAttributes::kUnset;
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

    std::unique_ptr<VzCellFontAttributes> m_pFont;
};
