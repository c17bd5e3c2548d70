// CVzGridCellHeaderFilter sections: construction and copying, the filter decisions, the archive form,
// and the drop-down button that shows whether the filter is active. The menu is in
// VzGridCellHeaderFilterMenu.cpp.
#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/paint/VzPaintManager.h"

IMPLEMENT_SERIAL(CVzGridCellHeaderFilter, CVzGridCellHeader, VERSIONABLE_SCHEMA | 1)

namespace {

// Archive flag word: the filter flags shifted down by one, the collect bit moved to the top.
constexpr DWORD kArchivedShowAll = 0x01, kArchivedSort = 0x02, kArchivedText = 0x04, kArchivedValues = 0x08,
                kArchivedCollect = 0x10;
// Room the filter button takes beyond a plain drop-down button, and how far it stands off the edge.
constexpr int kFilterButtonExtraWidth = 6, kFilterButtonInset = 3;
// The button kinds of the theme's two filter images.
constexpr int kFilterActiveButton = CVzPaintManager::kGridButtonImage1, kFilterButton = CVzPaintManager::kGridButtonImage2;

bool StartsWith(const CString& strText, const CString& strPart)
{
    // The length test keeps a shorter text from matching. The comparison is case-sensitive:
    // "Total" starts with "To" but not with "to".
    return strText.GetLength() >= strPart.GetLength() &&
           ::wcsncmp(strText, strPart, size_t(strPart.GetLength())) == 0;
}

bool EndsWith(const CString& strText, const CString& strPart)
{
    // The number of characters before the possible ending: "report.txt" and ".txt" give 10 - 4 =
    // 6, so the comparison starts at the dot. A negative result means the text is too short and
    // must be caught before it is used as an offset.
    const int nSkip = strText.GetLength() - strPart.GetLength();
    return nSkip >= 0 && ::wcscmp(LPCTSTR(strText) + nSkip, strPart) == 0;
}

// An inactive filter shows a down arrow, an active one a funnel.
DWORD ToArchivedFlags(BYTE nFlags)
{
    // For example kCollectValues with kOfferSort, 0x05 in memory, is stored as 0x10 + 0x02 = 0x12.
    // The stored layout is separate from the member's, so a change to the flag constants does not
    // change the archive as long as both conversions are kept in step.
    DWORD dwFlags = 0;
    dwFlags |= (nFlags & CVzGridCellHeaderFilter::kShowAll) ? kArchivedShowAll : 0;
    dwFlags |= (nFlags & CVzGridCellHeaderFilter::kOfferSort) ? kArchivedSort : 0;
    dwFlags |= (nFlags & CVzGridCellHeaderFilter::kOfferTextConditions) ? kArchivedText : 0;
    dwFlags |= (nFlags & CVzGridCellHeaderFilter::kOfferValueList) ? kArchivedValues : 0;
    dwFlags |= (nFlags & CVzGridCellHeaderFilter::kCollectValues) ? kArchivedCollect : 0;
    return dwFlags;
}

BYTE FromArchivedFlags(DWORD dwFlags)
{
    // Bits outside the five known ones are dropped on loading.
    BYTE nFlags = 0;
    nFlags |= (dwFlags & kArchivedShowAll) ? CVzGridCellHeaderFilter::kShowAll : 0;
    nFlags |= (dwFlags & kArchivedSort) ? CVzGridCellHeaderFilter::kOfferSort : 0;
    nFlags |= (dwFlags & kArchivedText) ? CVzGridCellHeaderFilter::kOfferTextConditions : 0;
    nFlags |= (dwFlags & kArchivedValues) ? CVzGridCellHeaderFilter::kOfferValueList : 0;
    nFlags |= (dwFlags & kArchivedCollect) ? CVzGridCellHeaderFilter::kCollectValues : 0;
    return nFlags;
}

void SerializeValues(CArchive& ar, CVzSortedStringArray& values)
{
    // The list is stored as a count followed by that many strings.
    if (ar.IsStoring()) {
        ar << DWORD(values.GetCount());
        for (int i = 0; i < values.GetCount(); ++i)
            ar << values.GetAt(i);
        return;
    }
    DWORD nCount = 0;
    ar >> nCount;
    values.RemoveAll();
    for (DWORD i = 0; i < nCount; ++i) {
        CString strValue;
        ar >> strValue;
        // Inserting one by one restores the sorted, duplicate-free order that the searches depend
        // on, whatever order the archive holds. Duplicates in the archive leave fewer than nCount
        // values.
        values.InsertSortedUnique(strValue);
    }
}

} // namespace

// ---- Construction and copying ----

CVzGridCellHeaderFilter::CVzGridCellHeaderFilter(CVzGridDataProvider* pDataProvider)
    : CVzGridCellHeader(pDataProvider)
{
    // The filter opens from the drop-down button; without it the cell would offer nothing.
    ModifyStyle(kVzCellStyleDropDown, 0);
}

void CVzGridCellHeaderFilter::Empty()
{
    CVzGridCellHeader::Empty();
    ResetFilter();
}

void CVzGridCellHeaderFilter::Assign(const CVzGridCell& other)
{
    CVzGridCellHeader::Assign(other);
    if (const auto* pFilter = dynamic_cast<const CVzGridCellHeaderFilter*>(&other)) {
        TakeFilterState(*pFilter);
        return;
    }
    // This goes further than ResetFilter: the offered values are dropped too, and all flags return
    // to their defaults, not just kShowAll.
    for (CString& strCondition : m_conditions)
        strCondition.Empty();
    m_selected.RemoveAll();
    m_offered.RemoveAll();
    m_nFilterFlags = kDefaultFilterFlags;
    m_nFieldWidth = kDefaultFieldWidth;
}

void CVzGridCellHeaderFilter::TakeFilterState(const CVzGridCellHeaderFilter& other)
{
    // Assign can pass the cell itself, in which case there is nothing to copy.
    if (&other == this)
        return;
    for (int i = 0; i < kConditionCount; ++i)
        m_conditions[i] = other.m_conditions[i];
    m_selected = other.m_selected;
    m_offered = other.m_offered;
    m_nFilterFlags = other.m_nFilterFlags;
    m_nFieldWidth = other.m_nFieldWidth;
}

int CVzGridCellHeaderFilter::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    // The first difference found decides the order. The filter flags and the field width are not
    // looked at here, so two filters that differ only in those are ordered by the base class.
    if (const auto* pFilter = dynamic_cast<const CVzGridCellHeaderFilter*>(&other)) {
        for (int i = 0; i < kConditionCount; ++i)
            if (const int nOrder =
                    CompareStringsForSort(m_conditions[i], pFilter->m_conditions[i]))
                return nOrder;
        if (const int nOrder = m_selected.Compare(pFilter->m_selected))
            return nOrder;
        if (const int nOrder = m_offered.Compare(pFilter->m_offered))
            return nOrder;
    }
    return CVzGridCellHeader::Compare(other, dwStyleMask, dwExStyleMask);
}

CString CVzGridCellHeaderFilter::GetFilterCaption() const
{
    CString strCaption;
    GetText(strCaption);
    return strCaption.IsEmpty() ? stat_LoadFilterText(kTextCellValue, _T("Cell value")) : strCaption;
}

CString CVzGridCellHeaderFilter::stat_LoadFilterText(UINT nStringId, LPCTSTR pszLiteral)
{
    CString strText;
    // A string that loads but is empty is replaced as well, so a blank table entry does not
    // produce a blank menu text.
    if (!g_ResourceManager->LoadString(strText, nStringId) || strText.IsEmpty())
        strText = pszLiteral;
    return strText;
}

// ---- Filtering ----

bool CVzGridCellHeaderFilter::IsCellFilteredOut(const CVzGridCell& cell) const
{
    CString strText;
    cell.GetText(strText);
    return IsTextFilteredOut(strText);
}

bool CVzGridCellHeaderFilter::IsTextFilteredOut(LPCTSTR pszText) const
{
    if (!pszText || !IsFilterActive())
        return false;
    // A text has to pass both tests. With a begins-with condition "A" and only "Apple" selected,
    // "Avocado" meets the condition but is still filtered out by the list.
    return FailsTextConditions(pszText) || FailsValueList(pszText);
}

bool CVzGridCellHeaderFilter::FailsTextConditions(LPCTSTR pszText) const
{
    // Conditions stay stored while this flag is off; they just do not take part.
    if (!(m_nFilterFlags & kOfferTextConditions))
        return false;
    // IsTextFilteredOut has already let null texts through, so the null case matters only for
    // direct calls, where it counts as an empty text.
    const CString strText(pszText ? pszText : _T(""));
    // Every non-empty condition must hold; a text shorter than an ends-with condition fails it and
    // passes its negation, and the remaining conditions are still tried.
    for (int i = 0; i < kConditionCount; ++i) {
        const CString& strCondition = m_conditions[i];
        // An empty condition means not set. Without this skip an unset equal-to condition would
        // reject every non-empty text, and an unset does-not-contain condition would reject
        // everything.
        if (strCondition.IsEmpty())
            continue;
        bool bHolds = true;
        switch (i) {
        case kEqualTo:
            bHolds = strText == strCondition;
            break;
        case kNotEqualTo:
            bHolds = strText != strCondition;
            break;
        case kBeginsWith:
            bHolds = StartsWith(strText, strCondition);
            break;
        case kNotBeginsWith:
            bHolds = !StartsWith(strText, strCondition);
            break;
        case kContains:
            bHolds = strText.Find(strCondition) >= 0;
            break;
        case kNotContains:
            bHolds = strText.Find(strCondition) < 0;
            break;
        case kEndsWith:
            bHolds = EndsWith(strText, strCondition);
            break;
        // Only kNotEndsWith reaches this branch, because the loop index stays below
        // kConditionCount and the other seven conditions have their own cases.
        default:
            bHolds = !EndsWith(strText, strCondition);
            break;
        }
        if (!bHolds)
            return true;
    }
    return false;
}

bool CVzGridCellHeaderFilter::FailsValueList(LPCTSTR pszText) const
{
    // With kShowAll set the selection is not consulted, so it may be empty or out of date without
    // hiding anything. With kShowAll clear, an empty selection rejects every text.
    if (!(m_nFilterFlags & kOfferValueList) || (m_nFilterFlags & kShowAll))
        return false;
    return m_selected.Find(pszText) < 0;
}

bool CVzGridCellHeaderFilter::IsFilterActive() const
{
    // Conditions count only while they are offered, matching FailsTextConditions, so the button
    // does not show an active filter that has no effect.
    if (m_nFilterFlags & kOfferTextConditions)
        for (const CString& strCondition : m_conditions)
            if (!strCondition.IsEmpty())
                return true;
    // The list counts as active as soon as kShowAll is clear, even if the selection happens to
    // hold every value.
    return (m_nFilterFlags & kOfferValueList) && !(m_nFilterFlags & kShowAll);
}

void CVzGridCellHeaderFilter::ResetFilter()
{
    for (CString& strCondition : m_conditions)
        strCondition.Empty();
    m_selected.RemoveAll();
    // Needed along with the emptied selection: if kShowAll stayed clear, the empty list would
    // filter out every text.
    m_nFilterFlags |= kShowAll;
}

// ---- Archive ----

void CVzGridCellHeaderFilter::Serialize(CArchive& ar)
{
    CVzGridCellHeader::Serialize(ar);
    SerializeFilterState(ar);
}

void CVzGridCellHeaderFilter::SerializeFilterState(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A version word and a reserved word, both zero, come before the flags. The loader refuses
        // any other version.
        ar << DWORD(0) << DWORD(0) << ToArchivedFlags(m_nFilterFlags);
        for (const CString& strCondition : m_conditions)
            ar << strCondition;
        // Each list is written only when its flag is clear, and the loader decides by the same
        // stored flags, so the two sides must test the same bits. With the default flags neither
        // list is written: the record is three words, eight strings and the field width.
        if (!(m_nFilterFlags & kShowAll))
            SerializeValues(ar, m_selected);
        if (!(m_nFilterFlags & kCollectValues))
            SerializeValues(ar, m_offered);
        ar << DWORD(m_nFieldWidth);
        return;
    }
    DWORD dwVersion = 0, dwReserved = 0, dwFlags = 0;
    ar >> dwVersion;
    if (dwVersion != 0)
        AfxThrowArchiveException(CArchiveException::badSchema);
    ar >> dwReserved >> dwFlags;
    // Everything is read before anything changes, so a short archive leaves the filter as it was.
    const BYTE nFlags = FromArchivedFlags(dwFlags);
    CString conditions[kConditionCount];
    for (CString& strCondition : conditions)
        ar >> strCondition;
    CVzSortedStringArray selected, offered;
    if (!(nFlags & kShowAll))
        SerializeValues(ar, selected);
    if (!(nFlags & kCollectValues))
        SerializeValues(ar, offered);
    // The stored field width is read past: the menu keeps the width this cell has.
    DWORD dwStoredWidth = 0;
    ar >> dwStoredWidth;
    for (int i = 0; i < kConditionCount; ++i)
        m_conditions[i] = conditions[i];
    // A list that was not in the archive is still empty here, so loading clears the cell's earlier
    // values instead of keeping them.
    m_selected = selected;
    m_offered = offered;
    m_nFilterFlags = nFlags;
}

// ---- Drop-down button ----

int CVzGridCellHeaderFilter::GetButtonWidth(const GridCellPlace& place, int nKind) const
{
    // In these passes no button of any kind takes room, while kPaintNoFilterButton removes only
    // the drop-down.
    constexpr DWORD kPrintOrDragPasses = 0x1C00;
    if ((place.dwPaintFlags & kPrintOrDragPasses) ||
        (nKind == kVzCellButtonDropDown && (place.dwPaintFlags & kPaintNoFilterButton)))
        return 0;
    const int nWidth = CVzGridCellHeader::GetButtonWidth(place, nKind);
    // The extra room is added only to a button that exists: a base width of 17 becomes 23, and 0
    // stays 0, so a cell without the button reserves nothing.
    return nKind == kVzCellButtonDropDown && nWidth > 0 ? nWidth + kFilterButtonExtraWidth : nWidth;
}

void CVzGridCellHeaderFilter::CalcLayout(CDC& dc, const GridCellPlace& place, const GridCellPartSizes& sizes,
                                         GridCellLayout& layout)
{
    CVzGridCellHeader::CalcLayout(dc, place, sizes, layout);
    // Only the right edge moves, so the button becomes 3 narrower and leaves a gap towards the
    // cell's edge.
    if (!layout.rcDropDown.IsRectEmpty() && !(place.dwPaintFlags & kPaintNoFilterButton))
        layout.rcDropDown.right -= kFilterButtonInset;
}

void CVzGridCellHeaderFilter::PaintButton(CDC& dc, const GridCellPlace& place, const CRect& rcButton,
                                          int nKind, bool bPressed, bool bHover, bool bFocus, bool bEnabled)
{
    if (!dc.RectVisible(rcButton))
        return;
    if (nKind != kVzCellButtonDropDown) {
        CVzGridCellHeader::PaintButton(dc, place, rcButton, nKind, bPressed, bHover, bFocus, bEnabled);
        return;
    }
    if (place.dwPaintFlags & kPaintNoFilterButton)
        return;
    // An enabled button is drawn hovered only while it is also pressed; for a disabled one the
    // caller's value is passed on.
    if (bEnabled)
        bHover = bHover && bPressed;
    // The image is kept off the button's edges: a rectangle from (0, 0) to (20, 20) is painted as
    // (0, 2) to (19, 19).
    CRect rc = rcButton;
    rc.top += 2;
    rc.right -= 1;
    rc.bottom -= 1;
    // The theme's image button: a funnel while the filter is set, an arrow while it is not.
    CVzGridCellHeader::PaintButton(dc, place, rc, IsFilterActive() ? kFilterActiveButton : kFilterButton, bPressed,
                                   bHover, bFocus, bEnabled);
}
