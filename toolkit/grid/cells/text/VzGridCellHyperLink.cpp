/*
 * Implements a text cell that acts as a link. Mouse and keyboard input both lead to OpenTarget,
 * which picks the address and passes it to OpenLink; that tries up to three ways of opening and
 * records a success in m_bVisited. Painting reads this mark back through GetVisitedTextColor,
 * while the hover underline comes from a font built on demand in QueryFont.
 */
#include "toolkit/grid/cells/text/VzGridCellHyperLink.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/text/VzLinkOpening.h"
#include "toolkit/core/resources/VzRawCursor.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/grid/cells/model/GridCellPlace.h"
#include "toolkit/grid/windows/VzGridWnd.h"

IMPLEMENT_SERIAL(CVzGridCellHyperLink, CVzGridCellString, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr DWORD kNoEditorStyle = 0x80000000;
// The print and drag-image passes' paint flags: they take the print colours, never the visited one.
constexpr DWORD kPrintOrDragPass = 0xC00;

// An owned copy of the cursor of that number: the toolkit's drawn cursor, a module's cursor resource,
// else the system's cursor.
HCURSOR LoadOwnedCursor(UINT nId)
{
    if (HCURSOR hDrawn = LoadRawCursorResource(nId))
        return hDrawn;
    const LPCTSTR pszName = MAKEINTRESOURCE(nId);
    // A module that has the resource but fails to load it does not end the search; the system
    // cursor is tried next.
    if (HINSTANCE hModule = g_ResourceManager->FindResourceHandle(RT_GROUP_CURSOR, pszName))
        if (HANDLE hCursor = ::LoadImage(hModule, pszName, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE))
            return (HCURSOR)hCursor;
    // LoadCursor returns a shared system handle that must not be destroyed, so the caller gets a
    // copy it can own.
    if (HCURSOR hSystem = ::LoadCursor(nullptr, pszName))
        return (HCURSOR)::CopyImage(hSystem, IMAGE_CURSOR, 0, 0, 0);
    return nullptr;
}

CString Trimmed(CString strText)
{
    strText.Trim();
    return strText;
}

} // namespace

CVzGridCellHyperLink::CVzGridCellHyperLink(CVzGridDataProvider* pDataProvider)
    : CVzGridCellString(pDataProvider)
{
    // This style bit also matters in OnKey, where it lets a released Enter open the link.
    ModifyStyle(kNoEditorStyle, 0);
    // COLORREF is laid out as 0x00BBGGRR, so 0xFF0000 is blue.
    SetTextColor(kLinkColorEntry, kLinkColor);
    // A program built without the toolkit's cursors gets the system's hand.
    if (!LoadCursorResource(kHandCursorId))
        if (HCURSOR hHand = ::LoadCursor(nullptr, IDC_HAND))
            SetCursor((HCURSOR)::CopyImage(hHand, IMAGE_CURSOR, 0, 0, 0));
}

bool CVzGridCellHyperLink::LoadCursorResource(UINT nId)
{
    if (nId == UINT(-1))
        return false;
    const HCURSOR hCursor = LoadOwnedCursor(nId);
    if (!hCursor)
        return false;
    SetCursor(hCursor);
    return true;
}

void CVzGridCellHyperLink::Serialize(CArchive& ar)
{
    CVzGridCellString::Serialize(ar);
    VzSerializeValue(ar, m_visitedColor);
    // The flags pass through BYTE locals so that each takes one byte in the archive. On loading
    // the calls overwrite the locals, which are then copied back, any nonzero byte meaning true;
    // on storing the copy back changes nothing. The order of the calls is the stored format.
    BYTE nUnderline = m_bUnderlineOnHover ? 1 : 0;
    BYTE nTrack = m_bTrackVisited ? 1 : 0;
    VzSerializeValue(ar, nUnderline);
    VzSerializeValue(ar, nTrack);
    VzSerializeValue(ar, m_strLinkAddress);
    m_bUnderlineOnHover = nUnderline != 0;
    m_bTrackVisited = nTrack != 0;
}

void CVzGridCellHyperLink::Assign(const CVzGridCell& other)
{
    CVzGridCellString::Assign(other);
    if (&other == this)
        return;
    if (other.IsKindOf(RUNTIME_CLASS(CVzGridCellHyperLink))) {
        const CVzGridCellHyperLink& source = static_cast<const CVzGridCellHyperLink&>(other);
        m_visitedColor = source.m_visitedColor;
        m_bUnderlineOnHover = source.m_bUnderlineOnHover;
        m_bTrackVisited = source.m_bTrackVisited;
        m_strLinkAddress = source.m_strLinkAddress;
        return;
    }
    m_visitedColor = kVisitedColor;
    m_bUnderlineOnHover = false;
    m_bTrackVisited = true;
    // With no address left, GetTargetAddress falls back to the cell's text.
    m_strLinkAddress.Empty();
}

COLORREF CVzGridCellHyperLink::GetVisitedTextColor() const
{
    // Switching tracking off only hides the visited colour; m_bVisited is kept, so switching it on
    // again brings the colour back.
    return m_bVisited && m_bTrackVisited ? m_visitedColor : (COLORREF)-1;
}

CString CVzGridCellHyperLink::GetTargetAddress() const
{
    // An address made only of blanks trims to nothing and counts as missing, so the text is used
    // instead.
    const CString strAddress = Trimmed(m_strLinkAddress);
    if (!strAddress.IsEmpty())
        return strAddress;
    CString strText;
    GetText(strText);
    return Trimmed(strText);
}

bool CVzGridCellHyperLink::OpenTarget()
{
    const CString strAddress = GetTargetAddress();
    return !strAddress.IsEmpty() && OpenLink(strAddress, kVzLinkOpen, false);
}

bool CVzGridCellHyperLink::OpenLink(LPCTSTR pszAddress, int nVerb, bool bShowErrors)
{
    // True here does not mean that something was opened, and the visited mark stays as it was.
    if (IsDisabled() || IsValueHidden() || IsEmpty())
        return true;
    bool bOpened;
    // Each chain stops at the first way that succeeds. Web addresses start with the HTML command
    // and honour bShowErrors; other addresses try it last, and all their attempts run with error
    // display off.
    if (VzIsWebAddress(pszAddress)) {
        bOpened = OpenByHtmlCommand(pszAddress, nVerb, bShowErrors) ||
                  OpenByInternetShortcut(pszAddress, nVerb, bShowErrors) ||
                  OpenByShellExecute(pszAddress, nVerb, bShowErrors);
    } else {
        bOpened = OpenByInternetShortcut(pszAddress, nVerb, false) ||
                  OpenByShellExecute(pszAddress, nVerb, false) || OpenByHtmlCommand(pszAddress, nVerb, false);
    }
    // A later failure does not clear the mark, and nothing else in this class resets it.
    if (bOpened)
        m_bVisited = true;
    return bOpened;
}

bool CVzGridCellHyperLink::OpenByInternetShortcut(LPCTSTR pszAddress, int nVerb, bool)
{
    return VzOpenByInternetShortcut(pszAddress, nVerb);
}

bool CVzGridCellHyperLink::OpenByShellExecute(LPCTSTR pszAddress, int nVerb, bool bShowErrors)
{
    return VzOpenByShellExecute(pszAddress, nVerb, bShowErrors);
}

bool CVzGridCellHyperLink::OpenByHtmlCommand(LPCTSTR pszAddress, int nVerb, bool bShowErrors)
{
    return VzOpenByHtmlCommand(pszAddress, nVerb, bShowErrors);
}

// ---- Look and input ----

HFONT CVzGridCellHyperLink::QueryFont(const GridCellPlace& place, bool& bDelete) const
{
    HFONT hFont = CVzGridCellString::QueryFont(place, bDelete);
    // Both bits must be set: a cell that shares only the hovered row or only the hovered column is
    // not underlined.
    const DWORD dwHover = CVzGridBaseWnd::kPaintHoverColumn | CVzGridBaseWnd::kPaintHoverRow;
    if (!m_bUnderlineOnHover || (place.dwPaintFlags & dwHover) != dwHover)
        return hFont;
    // Without a font of its own the cell is painted in the grid's font: that one is underlined.
    const HFONT hBase = hFont ? hFont : place.pGrid ? place.pGrid->GetItemFont() : nullptr;
    if (!hBase)
        return hFont;
    LOGFONT logFont;
    if (::GetObject(hBase, sizeof(logFont), &logFont) != sizeof(logFont))
        return hFont;
    logFont.lfUnderline = TRUE;
    const HFONT hUnderlined = ::CreateFontIndirect(&logFont);
    if (!hUnderlined)
        return hFont;
    // Only a font the base handed over for deletion is destroyed here. The grid's own font is
    // never touched, because hFont is null when it served as the pattern.
    if (hFont && bDelete)
        ::DeleteObject(hFont);
    // The new font now belongs to the caller. The earlier returns leave bDelete as the base set
    // it, matching the font they return.
    bDelete = true;
    return hUnderlined;
}

COLORREF CVzGridCellHyperLink::GetTextColorForState(const GridCellPlace& place) const
{
    const COLORREF visited = GetVisitedTextColor();
    // Either of the two pass bits is enough, unlike the hover test in QueryFont, which needs both.
    const bool bPrint = (place.dwPaintFlags & kPrintOrDragPass) != 0;
    if (visited == COLORREF(-1) || bPrint)
        return CVzGridCellString::GetTextColorForState(place);
    if (place.pGrid) {
        const COLORREF themed = place.pGrid->QueryThemeHook(this, place, 0, !IsDisabled());
        if (themed != COLORREF(-1) && themed != CLR_INVALID)
            return themed;
    }
    // Entry 0 outranks the visited colour: with no theme colour and entry 0 unset, a visited link
    // with default settings is painted 0x800080, purple.
    const COLORREF all = GetTextColor(0);
    if (all != COLORREF(-1) && all != CLR_INVALID)
        return all;
    return visited;
}

bool CVzGridCellHyperLink::OnClick(CVzGridWnd& grid, const GridHitInfo& hit, int nButton, int nEvent,
                                   UINT nKeyFlags)
{
    if (IsDisabled())
        return false;
    // The window handle is taken before the base runs, because handling the click may destroy the
    // grid. If the window is gone afterwards, neither the grid nor this cell is used again.
    const HWND hGrid = grid.GetSafeHwnd();
    const bool bAnswer = CVzGridCellString::OnClick(grid, hit, nButton, nEvent, nKeyFlags);
    if (!::IsWindow(hGrid))
        return true;
    const DWORD dwParts = GridHitInfo::kPartButton | GridHitInfo::kPartCheck;
    // Presses on the cell's button or check part are left to the base alone. The result of opening
    // is dropped, and the base's answer is returned from a local, so no member is read after
    // OpenTarget.
    if (!(GetStyle() & kVzCellStyleReadOnly) && nButton == 1 && nEvent == 1 && !(hit.m_dwWhereFlags & dwParts))
        OpenTarget();
    return bAnswer;
}

bool CVzGridCellHyperLink::OnKey(CVzGridWnd& grid, int nKeyEvent, UINT nChar, UINT nRepeat, UINT nFlags)
{
    if (IsDisabled() || (GetStyle() & kVzCellStyleReadOnly))
        return false;
    // The key counts as handled even when opening fails. Space and Enter presses, as opposed to
    // releases, still go to the base.
    if (nKeyEvent == kVzKeyUp && (nChar == VK_SPACE || (nChar == VK_RETURN && (GetStyle() & kNoEditorStyle)))) {
        OpenTarget();
        return true;
    }
    return CVzGridCellString::OnKey(grid, nKeyEvent, nChar, nRepeat, nFlags);
}

bool CVzGridCellHyperLink::OnSetCursor(CVzGridWnd&, const GridHitInfo&)
{
    // These are the states in which OpenLink or OpenTarget would open nothing, so the link cursor
    // does not promise a target that is not there.
    if (IsDisabled() || IsValueHidden() || IsEmpty() || GetTargetAddress().IsEmpty())
        return false;
    const HCURSOR hCursor = GetCursor();
    if (!hCursor)
        return false;
    ::SetCursor(hCursor);
    return true;
}
