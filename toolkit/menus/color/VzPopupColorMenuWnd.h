// CVzPopupColorMenuWnd: a pop-up menu that shows a grid of colour cells instead of items, with an
// optional "Default Color" button above and "Custom Color ..." below. Colour buttons and grid colour
// cells create it by run-time class, fill its public members and track it like any menu; the choice
// goes out through three registered messages and the result pointer, never as a command.
#pragma once

#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <memory>
#include <vector>

class CVzPopupColorMenuWnd : public CVzPopupMenuWnd
{
    DECLARE_DYNCREATE(CVzPopupColorMenuWnd)
public:
    struct COLORREF_TABLE_ENTRY
    {
        UINT m_nNameId = 0;
        COLORREF m_clr = 0;
        CString m_sName;

        COLORREF_TABLE_ENTRY() = default;
        COLORREF_TABLE_ENTRY(UINT nNameId, COLORREF clr, LPCTSTR lpszName)
            : m_nNameId(nNameId), m_clr(clr), m_sName(lpszName)
        {
        }
        virtual ~COLORREF_TABLE_ENTRY() = default;
        // The string resource of the id when it loads, else the English name.
        virtual CString GetName() const;
    };

    // Hot index of the two buttons.
    static constexpr int kHotDefaultButton = -101, kHotCustomButton = -102;
    // The results of the buttons.
    static constexpr UINT kResultDefault = UINT(-3), kResultCustom = UINT(-2);
    // Option bits.
    static constexpr BYTE kShowDefaultButton = 0x01, kShowCustomButton = 0x02;
    static constexpr int kDefaultColumns = 8, kDefaultColorCount = 40;
    // The tip shape of colour names.
    static int g_nTipShapeKind;
    static const UINT g_nMsgNotifyColorChanged, g_nMsgNotifyColorChangedFinally, g_nMsgNotifyCustColor;

    CVzPopupColorMenuWnd();
    ~CVzPopupColorMenuWnd() override;

    virtual SIZE GetCellSize() const { return m_sizeCell; }
    virtual SIZE GetCellSpacing() const { return m_sizeSpacing; }
    virtual int GetColorCount() const { return int(m_entries.size()); }
    virtual int GetColumnCount() const { return m_nColumns; }
    virtual void SetColumnCount(int nColumns) { m_nColumns = nColumns > 0 ? nColumns : 1; }
    // Columns used and rows.
    virtual SIZE GetGridSize() const;
    virtual const COLORREF_TABLE_ENTRY* GetColorEntry(int nIndex) const;
    virtual COLORREF GetColorAt(int nIndex) const;
    virtual CString GetColorNameAt(int nIndex) const;
    // The cell an arrow key moves to from the index; the buttons are never reached by keys.
    virtual int NavigateByKey(int nIndex, UINT nVirtKey) const;
    virtual void RemoveAllColors();

    void LoadDefaultColors();
    void AddColorEntry(const COLORREF_TABLE_ENTRY& entry);
    int FindColorIndex(COLORREF clr) const;
    // A cell index, kHotDefaultButton, kHotCustomButton or -1.
    int HitTestColorGrid(POINT ptClient);
    RECT CalcCellRect(int nIndex);
    int GetHotIndex() const { return m_nHotIndex; }

    // ---- Menu overrides ----
    bool AreAllItemsHidden() const override { return false; }
    SIZE CalcPopupSize() override;
    bool CreatePopupWindow(HWND hWndParent) override;
    void PaintContent(CDC& dc, bool bUseMemoryDC) override;
    bool HandleMouseWheel(UINT message, const MOUSEHOOKSTRUCT* pData, bool& bPassOn) override;
    bool HandleMouseMove(int x, int y, bool& bPassOn) override;
    bool HandleMouseClick(UINT message, int x, int y, bool& bPassOn) override;
    bool HandleKeyboard(UINT nVirtKey, UINT nRepCnt, UINT nFlags, bool& bPassOn) override;
    int GetTipShapeKind() const override { return g_nTipShapeKind; }
    // Not inside help or customize menus.
    bool CanOpenAsSubMenuOf(CVzPopupMenuWnd& parent) override;

    // Public members the opener fills before tracking.
    HWND m_hWndNotifyTarget = nullptr;
    LPARAM m_lCookie = 0;
    COLORREF* m_pclrResult = nullptr;
    COLORREF m_clrDefault = 0;
    COLORREF m_clrSelected = COLORREF(-1);
    BYTE m_nOptions = kShowDefaultButton | kShowCustomButton;
    CString m_sDefaultButtonText, m_sCustomButtonText;

private:
    // Posts the hot choice: changed while hovering, or chosen with bFinal.
    void NotifyColorChanged(bool bFinal);
    // Ends the menu with the hot choice after its final notification.
    void ChooseHot();
    void SetHotIndex(int nIndex, bool bNotify);
    void ShowColorTip(int nIndex);
    bool IsOnTearOffBar(POINT ptClient);
    // "Drag to make this menu float" in the shared tip window over the tear-off bar.
    void ShowColorTearOffTip();
    // The owner's left area and the tear-off bar, inside the border metrics m of the client rectangle q.
    void PaintMenuFrameParts(CDC& dc, const RECT& q, const RECT& m);
    SIZE MeasureButtonText(const CString& strText);
    int GetButtonHeight(const CString& strText);

    RECT m_rcDefaultButton = {}, m_rcCustomButton = {};
    int m_nHotIndex = -1;
    int m_nSelectedIndex = -1;
    int m_nColumns = kDefaultColumns;
    std::vector<std::unique_ptr<COLORREF_TABLE_ENTRY>> m_entries;
    SIZE m_sizeCell = {16, 16};
    SIZE m_sizeSpacing = {2, 2};
    bool m_bNotifying = false;
};
