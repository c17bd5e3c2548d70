/*
 * Moves a cell's nine optional font attributes between archive, cell and GDI font, and orders
 * cells by them. The archive functions work on the attribute block itself, while comparison,
 * copying and font creation go through the cell's virtual getters and setters, so they accept a
 * cell of any class. A getter's false result means "not set" and must be kept apart from a stored
 * 0 or false. The font builder also takes over the deletion duty of the font it is given.
 */
#include "toolkit/grid/cells/model/VzGCF.h"

#include "toolkit/grid/cells/model/VzCellText.h"
#include "toolkit/grid/windows/VzGridWnd.h"

namespace {

// The flag travels apart from the value because -1 is a legal height. A height of -12 takes five
// bytes, 0 and then the LONG, while an unset one takes the single byte 1.
void SerializeSize(CArchive& ar, bool& bUnset, LONG& nValue)
{
    if (ar.IsStoring()) {
        ar << (BYTE)(bUnset ? 1 : 0);
        if (!bUnset)
            ar << nValue;
        return;
    }
    BYTE byUnset = 0;
    ar >> byUnset;
    bUnset = byUnset != 0;
    nValue = -1;
    if (!bUnset)
        ar >> nValue;
}

// 0xFFFF, like any negative value, stands for an unset attribute.
void SerializeShort(CArchive& ar, SHORT& nValue)
{
    // A byte value such as 255 becomes 0x00FF and stays positive as a SHORT, so it can't be
    // mistaken for unset. The assignment back runs when storing too, which turns any other
    // negative value in the caller's field into kUnset.
    WORD wValue = (WORD)nValue;
    VzSerializeValue(ar, wValue);
    nValue = (SHORT)wValue < 0 ? VzCellFontAttributes::kUnset : (SHORT)wValue;
}

// Compares instead of subtracting, as the difference of two LONGs can overflow. Flags and bytes
// widen to LONG without loss.
int Order(LONG nLeft, LONG nRight)
{
    return nLeft < nRight ? -1 : (nLeft > nRight ? 1 : 0);
}

// Snapshot of one cell for ordering. The getters' results are ignored, so an attribute that isn't
// answered keeps its initial value here, and an unset weight ties with a weight set to 0.
struct ReadAttributes
{
    LONG nHeight = 0, nWidth = 0, nWeight = 0;
    bool bItalic = false, bUnderline = false, bStrikeOut = false;
    BYTE charSet = 0, quality = 0;
    CString strFaceName;

    explicit ReadAttributes(const CVzGridCell& cell)
    {
        cell.GetFontHeight(nHeight);
        cell.GetFontWidth(nWidth);
        cell.GetFontWeight(nWeight);
        cell.GetFontItalic(bItalic);
        cell.GetFontUnderline(bUnderline);
        cell.GetFontStrikeOut(bStrikeOut);
        cell.GetFontCharSet(charSet);
        cell.GetFontQuality(quality);
        cell.GetFontFaceName(strFaceName);
    }
};

// Every field of the loaded form back at its unset state means no attribute is set.
bool IsAllUnset(const VzCellFontAttributes& attributes)
{
    return attributes.bHeightUnset && attributes.bWidthUnset && attributes.bWeightUnset &&
           attributes.nItalic < 0 && attributes.nUnderline < 0 && attributes.nStrikeOut < 0 &&
           attributes.nCharSet < 0 && attributes.nQuality < 0 && attributes.bFaceNameUnset;
}

// The order of these calls is the archive layout, with character set ahead of quality although the
// struct declares them the other way round. With nothing set, a record is 14 bytes: three flags,
// five WORDs and the face name's flag.
void SerializeAttributes(CArchive& ar, VzCellFontAttributes& attributes)
{
    SerializeSize(ar, attributes.bHeightUnset, attributes.nHeight);
    SerializeSize(ar, attributes.bWidthUnset, attributes.nWidth);
    SerializeSize(ar, attributes.bWeightUnset, attributes.nWeight);
    SerializeShort(ar, attributes.nItalic);
    SerializeShort(ar, attributes.nUnderline);
    SerializeShort(ar, attributes.nStrikeOut);
    SerializeShort(ar, attributes.nCharSet);
    SerializeShort(ar, attributes.nQuality);
    if (ar.IsStoring()) {
        ar << (BYTE)(attributes.bFaceNameUnset ? 1 : 0);
        if (!attributes.bFaceNameUnset)
            ar << attributes.strFaceName;
        return;
    }
    BYTE byUnset = 0;
    ar >> byUnset;
    attributes.bFaceNameUnset = byUnset != 0;
    if (!attributes.bFaceNameUnset)
        ar >> attributes.strFaceName;
}

} // namespace

const VzCellFontAttributes& VzUnsetFontAttributes()
{
    static const VzCellFontAttributes unset;
    return unset;
}

void VzSerializeFontAttributes(CArchive& ar, std::unique_ptr<VzCellFontAttributes>& pAttributes)
{
    if (ar.IsStoring()) {
        // Storing works on a copy, since the helpers take their fields by reference and may write
        // to them. A cell without attributes thus stays without a block.
        VzCellFontAttributes stored = pAttributes ? *pAttributes : VzCellFontAttributes();
        SerializeAttributes(ar, stored);
        return;
    }
    // Loads into a fresh block and hands it over last, so an archive exception leaves the cell's
    // previous attributes in place.
    auto pLoaded = std::make_unique<VzCellFontAttributes>();
    SerializeAttributes(ar, *pLoaded);
    pAttributes = IsAllUnset(*pLoaded) ? nullptr : std::move(pLoaded);
}

int VzCompareFontAttributes(const CVzGridCell& left, const CVzGridCell& right)
{
    const ReadAttributes a(left);
    const ReadAttributes b(right);
    // The array order is the sort priority. With equal heights and widths, weight 400 against 700
    // gives -1 whatever the face names are. Heights compare as signed numbers, so -16 sorts before
    // -12.
    const int orders[] = {
        Order(a.nHeight, b.nHeight), Order(a.nWidth, b.nWidth),         Order(a.nWeight, b.nWeight),
        Order(a.bItalic, b.bItalic), Order(a.bUnderline, b.bUnderline), Order(a.bStrikeOut, b.bStrikeOut),
        Order(a.charSet, b.charSet), Order(a.quality, b.quality),
    };
    for (int nOrder : orders) {
        if (nOrder)
            return nOrder;
    }
    return VzCompareCodeUnits(a.strFaceName, b.strFaceName);
}

void VzAssignFontAttributes(CVzGridCell& target, const CVzGridCell& source)
{
    LONG nSize;
    bool bFlag;
    BYTE value;
    CString strFaceName;
    // Everything is reset first because the setters below run only for attributes the source
    // answers; a weight the source lacks would otherwise survive in the target. The two must be
    // different cells, as the resets come before the source is read.
    target.ResetFontHeight();
    target.ResetFontWidth();
    target.ResetFontWeight();
    target.ResetFontItalic();
    target.ResetFontUnderline();
    target.ResetFontStrikeOut();
    target.ResetFontCharSet();
    target.ResetFontQuality();
    target.ResetFontFaceName();
    if (source.GetFontHeight(nSize))
        target.SetFontHeight(nSize);
    if (source.GetFontWidth(nSize))
        target.SetFontWidth(nSize);
    if (source.GetFontWeight(nSize))
        target.SetFontWeight(nSize);
    if (source.GetFontItalic(bFlag))
        target.SetFontItalic(bFlag);
    if (source.GetFontUnderline(bFlag))
        target.SetFontUnderline(bFlag);
    if (source.GetFontStrikeOut(bFlag))
        target.SetFontStrikeOut(bFlag);
    if (source.GetFontCharSet(value))
        target.SetFontCharSet(value);
    if (source.GetFontQuality(value))
        target.SetFontQuality(value);
    if (source.GetFontFaceName(strFaceName))
        target.SetFontFaceName(strFaceName);
}

HFONT VzFontWithAttributes(const CVzGridCell& cell, const GridCellPlace& place, HFONT hBase, bool& bDelete)
{
    LONG nHeight = 0, nWidth = 0, nWeight = 0;
    bool bItalic = false, bUnderline = false, bStrikeOut = false;
    BYTE nCharSet = 0, nQuality = 0;
    CString strFaceName;
    // Each getter's result is kept beside its value, so an italic attribute set to false can still
    // turn off the italics of the base font.
    const bool bHeight = cell.GetFontHeight(nHeight), bWidth = cell.GetFontWidth(nWidth),
               bWeight = cell.GetFontWeight(nWeight), bHasItalic = cell.GetFontItalic(bItalic),
               bHasUnderline = cell.GetFontUnderline(bUnderline), bHasStrikeOut = cell.GetFontStrikeOut(bStrikeOut),
               bCharSet = cell.GetFontCharSet(nCharSet), bQuality = cell.GetFontQuality(nQuality),
               bFaceName = cell.GetFontFaceName(strFaceName);
    if (!(bHeight || bWidth || bWeight || bHasItalic || bHasUnderline || bHasStrikeOut || bCharSet || bQuality ||
          bFaceName))
        return hBase;
    // The font to start from is the given one, then the grid's item font, then the stock GUI font.
    // The last two are only read and never deleted here.
    HGDIOBJ hSource = hBase;
    if (!hSource)
        hSource = place.pGrid ? static_cast<HGDIOBJ>(place.pGrid->GetItemFont()) : nullptr;
    if (!hSource)
        hSource = ::GetStockObject(DEFAULT_GUI_FONT);
    LOGFONT logFont = {};
    ::GetObject(hSource, sizeof(logFont), &logFont);
    // Must follow GetObject, which still needs the handle. From here on the caller's old handle is
    // gone if it was flagged for deletion.
    if (hBase && bDelete)
        ::DeleteObject(hBase);
    if (bHeight)
        logFont.lfHeight = nHeight;
    if (bWidth)
        logFont.lfWidth = nWidth;
    if (bWeight)
        logFont.lfWeight = nWeight;
    if (bHasItalic)
        logFont.lfItalic = bItalic;
    if (bHasUnderline)
        logFont.lfUnderline = bUnderline;
    if (bHasStrikeOut)
        logFont.lfStrikeOut = bStrikeOut;
    // Not the base font's character set: one that fits the face the cell may name.
    logFont.lfCharSet = bCharSet ? nCharSet : BYTE(DEFAULT_CHARSET);
    if (bQuality)
        logFont.lfQuality = nQuality;
    // Copies at most LF_FACESIZE - 1 characters, 31, and ends them with a null; a longer name is
    // cut.
    if (bFaceName)
        lstrcpyn(logFont.lfFaceName, strFaceName, LF_FACESIZE);
    const HFONT hFont = ::CreateFontIndirect(&logFont);
    // When creation fails the result is null and the flag is false, so the caller has nothing to
    // delete.
    bDelete = hFont != nullptr;
    return hFont;
}
