// ToolbarResourceData: reading an RT_TOOLBAR resource and cutting button icons from its strip.
#include "toolkit/core/commands/VzToolbarResourceData.h"

#include "toolkit/core/commands/VzCmdIcon.h"

namespace {
// Reads a toolbar's button ids and size, loads its bitmap strip as 32-bit, and cuts single button
// icons from it. Load comes first; it clears the earlier contents, and clears again on failure, so
// no half-read toolbar remains. An id of 0 marks a separator, which has no picture in the strip,
// so button indexes count only the nonzero ids.
constexpr DWORD kToolbarHeaderWords = 4;

// Matches the first four words of the resource, which are copied over it byte for byte, so the
// order and WORD size of the fields must stay.
struct ToolbarHeader
{
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
};
} // namespace

void ToolbarResourceData::Clear()
{
    m_nVersion = 0;
    m_nButtonWidth = m_nButtonHeight = 0;
    m_arrAllIds.RemoveAll();
    m_arrButtonIds.RemoveAll();
    m_bmpStrip.Empty();
}

bool ToolbarResourceData::ReadToolbar(HMODULE hModule, HRSRC hToolbar)
{
    const DWORD dwSize = ::SizeofResource(hModule, hToolbar);
    HGLOBAL hData = ::LoadResource(hModule, hToolbar);
    const WORD* pWords = hData ? static_cast<const WORD*>(::LockResource(hData)) : nullptr;
    if (!pWords || dwSize < kToolbarHeaderWords * sizeof(WORD))
        return false;
    // The header is checked before use: three items, for example, need (4 + 3) * 2 = 14 bytes.
    ToolbarHeader header;
    memcpy(&header, pWords, sizeof header);
    // A count the data cannot hold would read past the resource.
    if (dwSize < (kToolbarHeaderWords + header.wItemCount) * sizeof(WORD) || header.wWidth == 0 ||
        header.wHeight == 0)
        return false;
    m_nVersion = header.wVersion;
    m_nButtonWidth = header.wWidth;
    m_nButtonHeight = header.wHeight;
    for (WORD i = 0; i < header.wItemCount; ++i) {
        const UINT nId = pWords[kToolbarHeaderWords + i];
        m_arrAllIds.Add(nId);
        if (nId != 0)
            m_arrButtonIds.Add(nId);
    }
    return true;
}

bool ToolbarResourceData::Load(HMODULE hToolbarModule, HRSRC hToolbar, HMODULE hBitmapModule, HRSRC hBitmap,
                               COLORREF clrTransparent)
{
    Clear();
    m_clrTransparent = clrTransparent;
    if (!hToolbar || !hBitmap || !ReadToolbar(hToolbarModule, hToolbar) ||
        !m_bmpStrip.LoadBmpFromResourceHandle(hBitmapModule, hBitmap, true, false) || !m_bmpStrip.Make32()) {
        Clear();
        return false;
    }
    return true;
}

UINT ToolbarResourceData::ExtractButtonIcon(int nIndex, CVzCmdIcon& icon) const
{
    icon.Empty();
    if (IsEmpty() || nIndex < 0 || nIndex >= GetButtonCount())
        return 0;
    // With buttons 16 wide and 15 high, button 2 covers x from 32 up to 48 and y from 0 up to 15.
    const RECT rect = {nIndex * m_nButtonWidth, 0, (nIndex + 1) * m_nButtonWidth, m_nButtonHeight};
    CVzBitmap& image = icon.GetNormalImage();
    if (!image.AssignFromOtherPart(m_bmpStrip, &rect))
        return 0;
    if (m_clrTransparent != kNoColor)
        image.SetAlphaInColorRange(m_clrTransparent, 0, 0);
    icon.OnIconChanged();
    return icon.IsEmpty() ? 0 : m_arrButtonIds[nIndex];
}

void ToolbarResourceData::GetButtonIds(UINT** ppIds, int* pnCount) const
{
    const int nCount = GetButtonCount();
    // The count is given even when the caller passes no ppIds; without buttons, no array is
    // allocated and *ppIds stays null.
    if (pnCount)
        *pnCount = nCount;
    if (!ppIds)
        return;
    *ppIds = nullptr;
    if (nCount == 0)
        return;
    *ppIds = new UINT[nCount];
    for (int i = 0; i < nCount; ++i)
        (*ppIds)[i] = m_arrButtonIds[i];
}
