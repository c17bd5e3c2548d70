#include "toolkit/grid/cells/text/VzGridCellHyperLink.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/text/VzLinkOpening.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

IMPLEMENT_SERIAL(CVzGridCellHyperLink, CVzGridCellString, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr DWORD kNoEditorStyle = 0x80000000;

// An owned copy of the hand cursor: the toolkit's resource, else the system's cursor of that number.
HCURSOR LoadHandCursor()
{
    const LPCTSTR pszName = MAKEINTRESOURCE(CVzGridCellHyperLink::kHandCursorId);
    if (HINSTANCE hModule = g_ResourceManager->FindResourceHandle(RT_GROUP_CURSOR, pszName))
        if (HANDLE hCursor = ::LoadImage(hModule, pszName, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE))
            return (HCURSOR)hCursor;
    return (HCURSOR)::LoadImage(nullptr, pszName, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE);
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
    ModifyStyle(kNoEditorStyle, 0);
    SetTextColor(kLinkColorEntry, kLinkColor);
    SetCursor(LoadHandCursor());
}

void CVzGridCellHyperLink::Serialize(CArchive& ar)
{
    CVzGridCellString::Serialize(ar);
    VzSerializeValue(ar, m_visitedColor);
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
    m_strLinkAddress.Empty();
}

COLORREF CVzGridCellHyperLink::GetVisitedTextColor() const
{
    return m_bVisited && m_bTrackVisited ? m_visitedColor : (COLORREF)-1;
}

CString CVzGridCellHyperLink::GetTargetAddress() const
{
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
    if (IsDisabled() || IsValueHidden() || IsEmpty())
        return true;
    bool bOpened;
    if (VzIsWebAddress(pszAddress)) {
        bOpened = OpenByHtmlCommand(pszAddress, nVerb, bShowErrors) ||
                  OpenByInternetShortcut(pszAddress, nVerb, bShowErrors) ||
                  OpenByShellExecute(pszAddress, nVerb, bShowErrors);
    } else {
        bOpened = OpenByInternetShortcut(pszAddress, nVerb, false) ||
                  OpenByShellExecute(pszAddress, nVerb, false) || OpenByHtmlCommand(pszAddress, nVerb, false);
    }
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
