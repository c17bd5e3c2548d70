// CVzTreeCtrlRA: the tree of the outputs pages. Every item's value part (text or level bar) sits at the
// tree's right edge, so that the values form a right-aligned column; it draws the level bars itself,
// opens no editor on a disabled item, and tells its parent when an edited value has been applied.
#pragma once

#include "toolkit/controls/ncscroll/VzNCSB.h"
#include "toolkit/controls/tree/VzTreeCtrl.h"

// Scrolls with the toolkit's themed scroll bars laid over its own.
class CVzTreeCtrlRA : public CVzNCSB<CVzTreeCtrl>
{
public:
    // Sent to the parent (wParam 0, lParam 0) after an in-place edit has been applied.
    static constexpr UINT kMsgValueEdited = 0x800F;

    CVzTreeCtrlRA();
    ~CVzTreeCtrlRA() override;

    void PaintItemValue(HTREEITEM hItem, CDC& dc, const RECT& rcValue, COLORREF clrText) override;
    bool ComputeItemRects(HTREEITEM hItem, RECT* pRow, RECT* pIndent, RECT* pButton, RECT* pCheck, RECT* pIcon,
                          RECT* pLabel, RECT* pValue, RECT* pRight) override;
    HTREEITEM HitTestItemParts(int x, int y, UINT& nHit) override;
    HWND CreateInplaceEditor(HTREEITEM hItem, const RECT& rcValue) override;
    void ApplyEditedText(const CString& strText, bool bLabelMode) override;

    COLORREF m_clrNegativeBar = kNoColor;
    bool m_bValueHit = false;

private:
    void PaintBar(TREEITEMINFO_t& info, CDC& dc, const RECT& rcValue, int nKind);
};
