// CVzNCSB_Impl<T>: themed scroll bars for any scrollable control T. The control keeps its WS_HSCROLL
// and WS_VSCROLL styles and its own scroll state; toolkit scroll-bar windows are laid exactly over the
// places of the system bars, follow the control's size, style, enabled and scroll state, and forward
// their scrolling to it. Trees, edits, list boxes and combo lists instantiate it through CVzNCSB<T>.
#pragma once

#include "framework/include/afxwin.h"

#include <utility>

#include "toolkit/controls/ncscroll/VzNCSB_Part.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/grid/scroll/VzScrollBar.h"

template <class T> class CVzNCSB_Impl : public T
{
public:
    // Part kinds.
    static constexpr int kPartContainer = 0, kPartCorner = 1, kPartHorzBar = 2, kPartVertBar = 3,
                         kPartCount = 4;
    // The parts that stand where the system bars would, in the order they are made.
    static constexpr int kBarParts[] = {kPartHorzBar, kPartVertBar, kPartCorner};
    // State bits.
    static constexpr BYTE kStateOff = 0x01, kStateStarted = 0x02, kStateDestroying = 0x04;
    // Option bits.
    static constexpr BYTE kOptScrollInfo = 0x01, kOptContainer = 0x02, kOptDropRepeatedMoves = 0x04,
                          kOptDelayCreation = 0x08, kOptListBox = 0x10, kOptCreating = 0x20,
                          kOptCopyHorzInfo = 0x40, kOptCopyVertInfo = 0x80;
    // Re-sync bits: copy the bar's position back after horizontal / vertical scrolling.
    static constexpr BYTE kResyncHorz = 0x01, kResyncVert = 0x02;
    static constexpr LONG kNoMousePoint = -32767;

    explicit CVzNCSB_Impl(bool bDelayCreation = false, bool bUseContainer = false)
        : m_nNcsbOptions(InitialOptions(bDelayCreation, bUseContainer))
    {
    }
    // The arguments after the two flags go to the control's own constructor.
    template <class... TArgs>
    CVzNCSB_Impl(bool bDelayCreation, bool bUseContainer, TArgs&&... args)
        : T(std::forward<TArgs>(args)...), m_nNcsbOptions(InitialOptions(bDelayCreation, bUseContainer))
    {
    }
    ~CVzNCSB_Impl() override;

    // ---- operations added after T's ----
    virtual bool IsNcScrollDisabled() const { return (m_nNcsbState & kStateOff) != 0; }
    virtual bool IsContainerMode() const { return (m_nNcsbOptions & kOptContainer) != 0; }
    virtual HWND GetNcScrollParent() const;
    virtual bool IsLeftScrollBar() const { return (this->GetExStyle() & WS_EX_LEFTSCROLLBAR) != 0; }
    virtual CVzNCSB_ScrollContainer* GetNcScrollPart(int nPart) const;
    virtual CVzNCSB_ScrollContainer* CreateNcScrollPart(int nMode, HWND hWndParent);
    virtual bool CreateNcScrollBars();
    virtual void DestroyNcScrollBars();
    virtual int GetNcScrollBarExtent(bool bHorizontal) const;
    virtual bool GetControlScrollInfo(bool bHorizontal, SCROLLINFO& info) const;
    virtual bool SetControlScrollInfo(bool bHorizontal, SCROLLINFO& info);
    virtual bool GetBarScrollInfo(CVzScrollBar* pBar, SCROLLINFO& info) const;
    virtual void ApplyBarPosition(bool bHorizontal, bool bTrack);
    virtual void SyncControlFromBar(bool bHorizontal);
    virtual void SyncBarFromControl(bool bHorizontal);
    virtual void SyncBars();
    // True when a part was moved, shown or hidden.
    virtual bool RecalcNcScrollLayout(bool bSync);
    virtual bool IsInputMessage(UINT message) const;

    // The toolkit bar standing in for the control's own, or null.
    CVzScrollBar* GetToolkitScrollBar(bool bHorizontal) const;

    // Non-client border sizes (left, top, right, bottom); -1: the control computes its own.
    int m_nBorderSizes[4] = {-1, -1, -1, -1};
    // -1: the theme paints the border.
    COLORREF m_clrNcBorder = COLORREF(-1);
    BYTE m_nNcsbOptions;
    BYTE m_nResyncOptions = 0;

protected:
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND m_hWndParts[kPartCount] = {};
    CVzNCSB_ScrollContainer* m_pParts[kPartCount] = {};
    BYTE m_nNcsbState = 0;
    POINT m_ptLastMouse = {kNoMousePoint, kNoMousePoint};

private:
    static BYTE InitialOptions(bool bDelayCreation, bool bUseContainer)
    {
        return BYTE(kOptScrollInfo | kOptDropRepeatedMoves | (bDelayCreation ? kOptDelayCreation : 0) |
                    (bUseContainer ? kOptContainer : 0));
    }
    bool IsActive() const;
    bool HasExplicitBorders() const;
    void ClearParts();
    void PaintExplicitBorder();
};

#include "toolkit/controls/ncscroll/VzNCSB_Impl.inl"
