// CVzPopupUndoRedoMenuWnd: the drop-down of an undo or redo button. It hosts a CVzPopupUndoRedoListBox
// (actions, newest first, always selected as a run from the top) and a caption line under it that
// counts the selected actions. It reports through the hooks and registered messages of the pop-up list.
#pragma once

#include "toolkit/pickers/VzPopupControlMenuWnd.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"

class CVzPopupUndoRedoMenuWnd : public CVzPopupControlMenuWnd
{
    DECLARE_DYNCREATE(CVzPopupUndoRedoMenuWnd)
public:
    // Child, visible, vertical scroll bar, strings, variable owner-drawn entries, multiple selection.
    static constexpr DWORD kDefaultListStyle = 0x50200068;
    static constexpr int kCaptionHeight = 24;
    // The caption when no hook writes one; the number is the action count.
    static constexpr LPCTSTR kCaptionFormat = _T("Undo %d Actions");
    // True when the hook wrote the caption text.
    using CaptionHook = bool (*)(CString& strText, CVzPopupUndoRedoMenuWnd& menu, LPVOID pCookie);

    CVzPopupUndoRedoMenuWnd() : CVzPopupUndoRedoMenuWnd(0, kDefaultListStyle) {}
    CVzPopupUndoRedoMenuWnd(LPARAM lNotifyParam, DWORD dwListStyle);
    ~CVzPopupUndoRedoMenuWnd() override = default;

    // For a pop-up made by run-time class: the list's notification value and style.
    void SetNotifyParamAndStyle(LPARAM lNotifyParam, DWORD dwListStyle)
    {
        m_lNotifyParam = lNotifyParam;
        m_dwListStyle = dwListStyle;
    }
    virtual int GetCaptionHeight() const { return kCaptionHeight; }
    virtual void PaintCaption(CDC& dc, const RECT& rect);

    // The number of selected actions the caption shows; setting it repaints the caption at once.
    int GetActionCount() const { return m_nActionCount; }
    void SetActionCount(int nCount);
    CString GetCaptionText();
    const RECT& GetCaptionRect() const { return m_rcCaption; }
    // The hosted list; null while none exists.
    CVzPopupInplaceListBox* GetListBox() const;

    HWND CreateControl(const RECT& rect) override;
    void GetControlRect(RECT& rect) override;
    SIZE CalcPopupSize() override;
    void PaintContent(CDC& dc, bool bUseMemoryDC) override;

    CaptionHook m_pCaptionHook = nullptr;
    LPVOID m_pCaptionCookie = nullptr;
    CVzPopupInplaceListBox::SelectionHook m_pSelectionHook = nullptr;
    LPVOID m_pSelectionCookie = nullptr;
    CVzPopupInplaceListBox::ListHook m_pInitContentHook = nullptr;
    LPVOID m_pInitContentCookie = nullptr;
    CVzPopupInplaceListBox::DrawHook m_pDrawItemHook = nullptr;
    CVzPopupInplaceListBox::MeasureHook m_pMeasureItemHook = nullptr;
    LPVOID m_pItemHookCookie = nullptr;

protected:
    LPARAM m_lNotifyParam;
    DWORD m_dwListStyle;
    RECT m_rcCaption = {};
    int m_nActionCount = 0;
};
