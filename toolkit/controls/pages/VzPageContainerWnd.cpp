#include "toolkit/controls/pages/VzPageContainerWnd.h"

IMPLEMENT_DYNCREATE(CVzPageContainerWnd, CWnd)

namespace {

// Escapements of vertical caption text: upward, or downward when the container reverses it.
constexpr int kEscapementUp = 900, kEscapementDown = 2700;

} // namespace

HWND CVzPageContainerWnd::PAGE_ITEM_INFO::GetPageWindow() const
{
    return m_hWndPage && ::IsWindow(m_hWndPage) ? m_hWndPage : nullptr;
}

bool CVzPageContainerWnd::PAGE_ITEM_INFO::IsEnabled() const
{
    const HWND hWnd = GetPageWindow();
    return hWnd && ::IsWindowEnabled(hWnd);
}

HFONT CVzPageContainerWnd::PAGE_ITEM_INFO::GetCaptionFont(bool bVertical) const
{
    return m_pContainer ? m_pContainer->OnQueryItemCaptionFont(*this, bVertical) : nullptr;
}

CVzCmdIcon* CVzPageContainerWnd::PAGE_ITEM_INFO::GetCaptionIcon()
{
    return m_pContainer ? m_pContainer->OnQueryItemCaptionIcon(*this) : &m_iconCaption;
}

CString CVzPageContainerWnd::PAGE_ITEM_INFO::GetCaptionText() const
{
    return m_pContainer ? m_pContainer->OnQueryItemCaptionText(*this) : m_strCaptionText;
}

int CVzPageContainerWnd::PAGE_ITEM_INFO::GetExpandGlyphCode() const
{
    return m_pContainer ? m_pContainer->OnQueryItemExpandGlyphCode(*this, IsExpanded())
                        : (IsExpanded() ? kGlyphExpanded : kGlyphCollapsed);
}

CVzPageContainerWnd::CVzPageContainerWnd()
{
    RecreateCaptionFonts();
}

void CVzPageContainerWnd::SetPageContainerStyle(DWORD dwStyle)
{
    const bool reversedChanged = ((dwStyle ^ m_dwPageContainerStyle) & kStyleReversedVerticalText) != 0;
    m_dwPageContainerStyle = dwStyle;
    if (reversedChanged)
        RecreateCaptionFonts();
}

void CVzPageContainerWnd::RecreateCaptionFonts()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    LOGFONTW font = {};
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        font = metrics.lfMessageFont;
    else
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    m_fontCaption.DeleteObject();
    m_fontCaptionVertical.DeleteObject();
    m_fontCaption.CreateFontIndirect(&font);
    font.lfEscapement = font.lfOrientation =
        (m_dwPageContainerStyle & kStyleReversedVerticalText) ? kEscapementDown : kEscapementUp;
    m_fontCaptionVertical.CreateFontIndirect(&font);
}

HFONT CVzPageContainerWnd::OnQueryItemCaptionFont(const PAGE_ITEM_INFO& page, bool bVertical) const
{
    return HFONT((bVertical ? m_fontCaptionVertical : m_fontCaption).GetSafeHandle());
}

CVzCmdIcon* CVzPageContainerWnd::OnQueryItemCaptionIcon(PAGE_ITEM_INFO& page)
{
    return &page.m_iconCaption;
}

CString CVzPageContainerWnd::OnQueryItemCaptionText(const PAGE_ITEM_INFO& page) const
{
    return page.m_strCaptionText;
}

int CVzPageContainerWnd::OnQueryItemExpandGlyphCode(const PAGE_ITEM_INFO& page, bool bExpanded) const
{
    return bExpanded ? kGlyphExpanded : kGlyphCollapsed;
}
