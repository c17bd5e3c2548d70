// CDialogTemplate: walking the template layout (header, menu, class, title, font, DWORD-aligned
// items) and rebuilding it with another font.
#include "framework/include/afxwin.h"
#include "framework/include/afxpriv.h"
#include "framework/src/DialogTemplateWalk.h"

namespace {
const size_t kPlainHeaderSize = 18; // DLGTEMPLATE without padding
// The extended header adds version, signature and help id: 2 + 2 + 4 + 4 + 4 + 2 + 8 = 26 bytes.
const size_t kExHeaderSize = 26;
} // namespace

using namespace dialog_template;

// Works on a private copy, so the caller's template is not changed or kept. A null pointer gives
// an empty object, on which SetFont and GetFont return FALSE.
CDialogTemplate::CDialogTemplate(const DLGTEMPLATE* pTemplate)
    : m_hTemplate(NULL), m_dwTemplateSize(0), m_bSystemFont(FALSE)
{
    if (pTemplate != NULL && !SetTemplate(pTemplate, GetTemplateSize(pTemplate)))
        AfxThrowMemoryException();
}

// Copies as well: the caller still owns and frees its own handle. The block is unlocked before the
// throw, so a failure leaves no lock behind.
CDialogTemplate::CDialogTemplate(HGLOBAL hTemplate)
    : m_hTemplate(NULL), m_dwTemplateSize(0), m_bSystemFont(FALSE)
{
    if (hTemplate == NULL)
        return;
    const DLGTEMPLATE* pTemplate = static_cast<const DLGTEMPLATE*>(::GlobalLock(hTemplate));
    const BOOL bOk = pTemplate != NULL && SetTemplate(pTemplate, GetTemplateSize(pTemplate));
    ::GlobalUnlock(hTemplate);
    if (!bOk)
        AfxThrowMemoryException();
}

CDialogTemplate::~CDialogTemplate()
{
    if (m_hTemplate != NULL)
        ::GlobalFree(m_hTemplate);
}

BOOL CDialogTemplate::Load(LPCTSTR lpDialogTemplateID)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpDialogTemplateID, RT_DIALOG);
    HRSRC hRsrc = ::FindResource(hInst, lpDialogTemplateID, RT_DIALOG);
    if (hRsrc == NULL)
        return FALSE;
    HGLOBAL hTemplate = ::LoadResource(hInst, hRsrc);
    const DLGTEMPLATE* pTemplate = static_cast<const DLGTEMPLATE*>(::LockResource(hTemplate));
    return pTemplate != NULL && SetTemplate(pTemplate, GetTemplateSize(pTemplate));
}

// The new block is allocated and filled before the old one is freed, so a failed allocation leaves
// the current template intact.
BOOL CDialogTemplate::SetTemplate(const DLGTEMPLATE* pTemplate, UINT cb)
{
    // GPTR memory is fixed, so the handle is also the address. That is why the methods here cast
    // m_hTemplate to a pointer without locking it.
    HGLOBAL hNew = ::GlobalAlloc(GPTR, cb);
    if (hNew == NULL)
        return FALSE;
    memcpy(hNew, pTemplate, cb);
    if (m_hTemplate != NULL)
        ::GlobalFree(m_hTemplate);
    m_hTemplate = hNew;
    m_dwTemplateSize = cb;
    return TRUE;
}

// Ownership passes to the caller, who must call GlobalFree, as CDialog::CreateDlgIndirect does.
// Clearing the member keeps the destructor from freeing the block too.
HGLOBAL CDialogTemplate::Detach()
{
    HGLOBAL hTemplate = m_hTemplate;
    m_hTemplate = NULL;
    m_dwTemplateSize = 0;
    return hTemplate;
}

BOOL AFX_CDECL CDialogTemplate::HasFont(const DLGTEMPLATE* pTemplate)
{
    return (TemplateStyle(pTemplate) & (DS_SETFONT | DS_SHELLFONT)) != 0;
}

BOOL CDialogTemplate::HasFont() const
{
    return m_hTemplate != NULL && HasFont(static_cast<const DLGTEMPLATE*>(m_hTemplate));
}

// Returns the position just after the title's terminator. Without a font this is where one would
// be inserted, which SetFont relies on, so check HasFont before reading a size from it.
BYTE* AFX_CDECL CDialogTemplate::GetFontSizeField(const DLGTEMPLATE* pTemplate)
{
    const BYTE* pBase = reinterpret_cast<const BYTE*>(pTemplate);
    const WORD* p =
        reinterpret_cast<const WORD*>(pBase + (IsDialogEx(pTemplate) ? kExHeaderSize : kPlainHeaderSize));
    p = SkipSzOrOrd(p); // menu
    p = SkipSzOrOrd(p); // class
    while (*p != 0)     // title
        ++p;
    return reinterpret_cast<BYTE*>(const_cast<WORD*>(p + 1));
}

// The format stores no total size, so it is found by walking every item. Alignment is measured
// from the template's start, and the last item's end is not padded.
UINT AFX_CDECL CDialogTemplate::GetTemplateSize(const DLGTEMPLATE* pTemplate)
{
    const BYTE* pBase = reinterpret_cast<const BYTE*>(pTemplate);
    const BOOL bEx = IsDialogEx(pTemplate);
    const BYTE* p = FirstItem(pTemplate);
    for (WORD nItem = TemplateItemCount(pTemplate); nItem > 0; --nItem) {
        p = ItemEnd(AlignDword(p, pBase), bEx);
    }
    return UINT(p - pBase);
}

// Both outputs are left unchanged when the template has no font.
BOOL AFX_CDECL CDialogTemplate::GetFont(const DLGTEMPLATE* pTemplate, CString& strFaceName, WORD& nFontSize)
{
    if (!HasFont(pTemplate))
        return FALSE;
    const WORD* p = reinterpret_cast<const WORD*>(GetFontSizeField(pTemplate));
    nFontSize = *p++;
    // An extended template has a weight word and an italic and charset word between the size and
    // the face name; a plain one has the name right after the size.
    if (IsDialogEx(pTemplate))
        p += 2; // weight, italic and charset
    strFaceName = reinterpret_cast<LPCWSTR>(p);
    return TRUE;
}

BOOL CDialogTemplate::GetFont(CString& strFaceName, WORD& nFontSize) const
{
    return m_hTemplate != NULL &&
           GetFont(static_cast<const DLGTEMPLATE*>(m_hTemplate), strFaceName, nFontSize);
}

// Builds a new block from the old header up to the title, the new font data and the unchanged
// items. The old block stays in place if allocation fails.
BOOL CDialogTemplate::SetFont(LPCTSTR lpFaceName, WORD nFontSize)
{
    if (m_hTemplate == NULL)
        return FALSE;
    const DLGTEMPLATE* pOld = static_cast<const DLGTEMPLATE*>(m_hTemplate);
    const BYTE* pOldBase = reinterpret_cast<const BYTE*>(pOld);
    const BOOL bEx = IsDialogEx(pOld);
    const BOOL bHadFont = HasFont(pOld);
    const BYTE* pFontField = GetFontSizeField(pOld);
    const BYTE* pItems = FirstItem(pOld);
    const size_t cbHeader = size_t(pFontField - pOldBase);
    const size_t cbItems = m_dwTemplateSize - size_t(pItems - pOldBase);

    // Starting values for an extended template that had no font; one that had a font keeps its
    // weight, italic flag and charset.
    WORD weightAndStyle[2] = {FW_NORMAL, MAKEWORD(0, DEFAULT_CHARSET)};
    if (bEx && bHadFont)
        memcpy(weightAndStyle, pFontField + sizeof(WORD), sizeof(weightAndStyle));
    const size_t cbFace = (lstrlen(lpFaceName) + 1) * sizeof(WCHAR);
    const size_t cbFont = sizeof(WORD) + (bEx ? sizeof(weightAndStyle) : 0) + cbFace;
    // Items must start on a DWORD boundary. A 30-byte header with 16 bytes of font data makes 46,
    // rounded up to 48; the two extra bytes are zero because GPTR clears the block.
    const size_t cbNewHeader = (cbHeader + cbFont + 3) & ~size_t(3);

    HGLOBAL hNew = ::GlobalAlloc(GPTR, cbNewHeader + cbItems);
    if (hNew == NULL)
        return FALSE;
    BYTE* pNew = static_cast<BYTE*>(hNew);
    memcpy(pNew, pOldBase, cbHeader);
    BYTE* p = pNew + cbHeader;
    memcpy(p, &nFontSize, sizeof(WORD));
    p += sizeof(WORD);
    if (bEx) {
        memcpy(p, weightAndStyle, sizeof(weightAndStyle));
        p += sizeof(weightAndStyle);
    }
    memcpy(p, lpFaceName, cbFace);
    memcpy(pNew + cbNewHeader, pItems, cbItems);
    // The style bit tells readers that font data follows the title; without it they would take
    // that data for the first item.
    if (bEx)
        reinterpret_cast<DLGTEMPLATEEX_HEADER*>(pNew)->style |= DS_SETFONT;
    else
        reinterpret_cast<DLGTEMPLATE*>(pNew)->style |= DS_SETFONT;

    ::GlobalFree(m_hTemplate);
    // The old block could be freed only now, since pOldBase, pFontField and pItems all point into
    // it.
    m_hTemplate = hNew;
    m_dwTemplateSize = DWORD(cbNewHeader + cbItems);
    return TRUE;
}

// A size of 0 asks for the stock GUI font's own size; any other size is kept and only the face
// changes.
BOOL CDialogTemplate::SetSystemFont(WORD nFontSize)
{
    LOGFONT logFont = {};
    HGDIOBJ hFont = ::GetStockObject(DEFAULT_GUI_FONT);
    if (hFont == NULL || ::GetObject(hFont, sizeof(logFont), &logFont) == 0)
        return FALSE;
    if (nFontSize == 0) {
        HDC hDC = ::GetDC(NULL);
        if (hDC == NULL)
            return FALSE;
        // A negative lfHeight means character height, so the sign is dropped before converting to
        // points: -11 at 96 dpi gives 11 * 72 / 96, rounded to 8.
        const int nHeight = logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight;
        nFontSize = WORD(::MulDiv(nHeight, 72, ::GetDeviceCaps(hDC, LOGPIXELSY)));
        ::ReleaseDC(NULL, hDC);
        if (nFontSize == 0)
            nFontSize = 8;
    }
    m_bSystemFont = TRUE;
    return SetFont(logFont.lfFaceName, nFontSize);
}

// Call only while a template is held, as the header is read directly.
void CDialogTemplate::GetSizeInDialogUnits(SIZE* pSize) const
{
    const DLGTEMPLATE* pTemplate = static_cast<const DLGTEMPLATE*>(m_hTemplate);
    if (IsDialogEx(pTemplate)) {
        const DLGTEMPLATEEX_HEADER* pEx = reinterpret_cast<const DLGTEMPLATEEX_HEADER*>(pTemplate);
        pSize->cx = pEx->cx;
        pSize->cy = pEx->cy;
    } else {
        pSize->cx = pTemplate->cx;
        pSize->cy = pTemplate->cy;
    }
}

void CDialogTemplate::GetSizeInPixels(SIZE* pSize) const
{
    // Dialog units of the template's font: average character width / 4 and height / 8.
    GetSizeInDialogUnits(pSize);
    CString strFace;
    WORD nFontSize = 0;
    HDC hDC = ::GetDC(NULL);
    if (hDC == NULL)
        return;
    HFONT hFont = NULL;
    // A negative height asks for character height: 8 points at 96 dpi becomes -11. Without a
    // template font the measuring below uses SYSTEM_FONT.
    if (GetFont(strFace, nFontSize))
        hFont = ::CreateFont(-::MulDiv(nFontSize, ::GetDeviceCaps(hDC, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
                             0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, strFace);
    HGDIOBJ hOld =
        ::SelectObject(hDC, hFont != NULL ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm = {};
    ::GetTextMetrics(hDC, &tm);
    SIZE sizeText = {};
    ::GetTextExtentPoint32(hDC, _T("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), 52, &sizeText);
    // The average width of the 52 letters, rounded: an extent of 340 gives 13 per pair, then (13 +
    // 1) / 2 = 7. With 7, a width of 200 units becomes 350 pixels.
    const int cxChar = (sizeText.cx / 26 + 1) / 2;
    pSize->cx = ::MulDiv(pSize->cx, cxChar, 4);
    pSize->cy = ::MulDiv(pSize->cy, tm.tmHeight, 8);
    ::SelectObject(hDC, hOld);
    // The old font was selected back first, because a font must not be deleted while a device
    // context uses it. The stock font is not deleted.
    if (hFont != NULL)
        ::DeleteObject(hFont);
    ::ReleaseDC(NULL, hDC);
}
