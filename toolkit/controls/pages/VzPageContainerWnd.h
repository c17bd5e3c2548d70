// The page container: captioned pages stacked (or side by side) that expand and collapse. So far only
// what the themes read of it exists: its style, its pages' records and the caption font, icon, text and
// expand glyph it hands out for a page; the window's layout and input come with the container itself.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/core/commands/VzCmdIcon.h"

class CVzPageContainerWnd : public CWnd
{
    DECLARE_DYNCREATE(CVzPageContainerWnd)
public:
    // Container style bits.
    static constexpr DWORD kStyleSideBySide = 0x1, kStylePageFrames = 0x20, kStyleFlatCaptions = 0x200,
                           kStyleExpandGlyph = 0x1000, kStyleCenteredCaptionText = 0x2000,
                           kStyleReversedVerticalText = 0x10000;

    struct PAGE_ITEM_INFO
    {
        static constexpr BYTE kFlagExpanded = 0x01, kFlagHot = 0x04, kFlagPressed = 0x08;

        CVzPageContainerWnd* m_pContainer = nullptr;
        HWND m_hWndPage = nullptr;
        BYTE m_nFlags = 0;
        // Where vertical caption text goes: the first extent places its start, half the second shifts it
        // across the caption.
        int m_nCaptionExtent1 = 0, m_nCaptionExtent2 = 0;
        CString m_strCaptionText;
        CVzCmdIcon m_iconCaption;

        // The page's window; a handle that no longer names a window counts as none.
        HWND GetPageWindow() const;
        // A page without a window counts as disabled.
        bool IsEnabled() const;
        bool IsExpanded() const { return (m_nFlags & kFlagExpanded) != 0; }
        bool IsHot() const { return (m_nFlags & kFlagHot) != 0; }
        bool IsPressed() const { return (m_nFlags & kFlagPressed) != 0; }
        // Through the container: its caption font (turned for vertical captions), the page's icon, text
        // and the glyph code (built-in glyph table) of its expand glyph.
        HFONT GetCaptionFont(bool bVertical) const;
        CVzCmdIcon* GetCaptionIcon();
        CString GetCaptionText() const;
        int GetExpandGlyphCode() const;
    };

    CVzPageContainerWnd();
    DWORD GetPageContainerStyle() const { return m_dwPageContainerStyle; }
    void SetPageContainerStyle(DWORD dwStyle);

    virtual HFONT OnQueryItemCaptionFont(const PAGE_ITEM_INFO& page, bool bVertical) const;
    virtual CVzCmdIcon* OnQueryItemCaptionIcon(PAGE_ITEM_INFO& page);
    virtual CString OnQueryItemCaptionText(const PAGE_ITEM_INFO& page) const;
    virtual int OnQueryItemExpandGlyphCode(const PAGE_ITEM_INFO& page, bool bExpanded) const;

    // The 9 x 5 filled triangles of the glyph table: down for an expanded page, right for a collapsed one.
    static constexpr int kGlyphExpanded = 57, kGlyphCollapsed = 59;

private:
    void RecreateCaptionFonts();

    DWORD m_dwPageContainerStyle = 0;
    CFont m_fontCaption, m_fontCaptionVertical;
};
