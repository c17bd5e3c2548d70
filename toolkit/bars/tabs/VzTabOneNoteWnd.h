// CVzTabOneNoteWnd: a tab strip in the notebook look: every tab carries a light and a dark fill colour
// (from a fixed sequence of seven pairs unless the caller gives them), tabs are slanted at their leading
// edge and the band towards the page takes the selected tab's dark colour. The OneNote page container
// and the OneNote MDI tabs build on it.
#pragma once

#include "toolkit/bars/tabs/VzTabWnd.h"

class CVzTabOneNoteWnd : public CVzTabWnd
{
    DECLARE_DYNCREATE(CVzTabOneNoteWnd)

public:
    class TAB_ITEM_INFO_ONENOTE : public TAB_ITEM_INFO
    {
    public:
        TAB_ITEM_INFO_ONENOTE(CVzTabWnd* pWndTab, TAB_ITEM_INFO* pPrev, TAB_ITEM_INFO* pNext,
                              LPCTSTR lpszText, const CVzCmdIcon* pIcon, DWORD dwStyle, LPARAM lParam,
                              COLORREF clrFill1, COLORREF clrFill2)
            : TAB_ITEM_INFO(pWndTab, pPrev, pNext, lpszText, pIcon, dwStyle, lParam, nullptr),
              m_clrFill1(clrFill1), m_clrFill2(clrFill2)
        {
        }

        COLORREF m_clrFill1;
        COLORREF m_clrFill2;
    };

    // The colour sequence: this many pairs, repeated.
    static constexpr int kColorSeqLength = 7;
    // The tab style a subclassed window (not made by Create) gets: tab list enabled, scroll buttons hidden
    // while nothing overflows, centred text, close and help enabled, bold selected item.
    static constexpr DWORD kSubclassedTabStyle = kStyleEnableTabList | kStyleAutoHideScroll |
                                                 kStyleCenterText | kStyleEnableClose | kStyleEnableHelp |
                                                 kStyleBoldSelection;
    // The slanted leading edge of the first tab, and what each tab adds to its measured length.
    static constexpr int kSlantLength = 16, kLeadingExtra = 20, kItemExtra = 4, kItemThickness = 19;

    // The light (first) and dark (second) colour of the sequence number; a negative one gives the theme's
    // face colour for both.
    static void stat_GetSequenceColors(int nSeq, COLORREF& clrFill1, COLORREF& clrFill2);

    // ---- Overrides of CVzTabWnd ----
    bool IsOneNoteLook() const override { return true; }
    BOOL Create(CWnd* pParentWnd, const RECT& rect = CRect(0, 0, 0, 0), UINT nDlgCtrlID = UINT(-1),
                DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                DWORD dwTabStyle = 0, CCreateContext* pContext = nullptr) override;
    void PreSubclassWindow() override;
    bool PerformItemMove(int nIndexFrom, int nIndexTo) override;
    bool QueryHoverRedraw() override { return true; }
    void QueryItemLayout(int& nStartGap, int& nEndGap, int& nEdgeGap) override;
    void PaintBackground(CDC& dc, const CRect& rcClient, const CRect& rcItemsArea, const CRect& rcRestArea,
                         int nOrientation, bool bGroupMode) override;
    void OnMeasureItemAdjust(TAB_ITEM_INFO* pItem, CDC& dc, CSize& size) override;
    void OnPaintItem(CDC& dc, const CRect& rcItemsArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                     bool bHorz, bool bSelected, bool bCenteredText, bool bGroupMode, bool bInGroupActive,
                     bool bInvertedVerticalText, const CRect& rcItem, CSize sizeText, CFont* pFont,
                     LPCTSTR lpszText, CVzCmdIcon* pIcon) override;

    // The colours an item is painted in; every out pointer may be null.
    virtual void GetItemColors(int nIndex, bool bSelected, bool bHover, bool bEnabled, COLORREF* pclrFrameA,
                               COLORREF* pclrFrameB, COLORREF* pclrFill1, COLORREF* pclrFill2,
                               COLORREF* pclrText);

    // ---- Items with colours (-1 for either: both from the sequence) ----
    using CVzTabWnd::InsertItem;
    using CVzTabWnd::InsertItemWithHIcon;
    TAB_ITEM_INFO* InsertItem(LPCTSTR lpszText, const CVzCmdIcon& icon, DWORD dwStyle, int nIndex,
                              LPARAM lParam, COLORREF clrFill1, COLORREF clrFill2, bool bRedraw = true);
    TAB_ITEM_INFO* InsertItemWithHIcon(LPCTSTR lpszText, HICON hIcon, bool bCopyIcon, DWORD dwStyle,
                                       int nIndex, LPARAM lParam, COLORREF clrFill1, COLORREF clrFill2,
                                       bool bRedraw = true);
    TAB_ITEM_INFO_ONENOTE* GetOneNoteItemAt(int nIndex) const;

    // The position in the colour sequence of the next tab inserted without colours; it only grows.
    int m_nColorSeq = 0;

protected:
    TAB_ITEM_INFO* CreateItemInfo(TAB_ITEM_INFO* pPrev, TAB_ITEM_INFO* pNext, LPCTSTR lpszText,
                                  const CVzCmdIcon* pIcon, DWORD dwStyle, LPARAM lParam) override;
    // Whether a visible item comes before the item (with several rows: in its own row).
    bool IsLeadingItem(const TAB_ITEM_INFO* pItem) const;
    bool IsFirstVisibleItem(const TAB_ITEM_INFO* pItem) const;

    // The colours the next created item takes; -1 takes them from the sequence. Every insertion goes
    // through CreateItemInfo, so insertions through the base's forms get sequence colours too.
    COLORREF m_clrNextFill1 = COLORREF(-1);
    COLORREF m_clrNextFill2 = COLORREF(-1);
};
