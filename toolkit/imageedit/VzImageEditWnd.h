// CVzImageEditWnd: a scrolling window that shows one bitmap magnified by an integer zoom and edits it
// pixel by pixel with drawing tools, a rectangular selection that can be lifted, moved, stretched and
// exchanged with the clipboard, and an undo and redo history of whole image states. The icon editor
// dialog uses two of them (an editor and a read-only preview); any caller may create one directly or
// subclass a dialog control of the window class "VaraZER-ImageEditWindow".
#pragma once

#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/grid/scroll/VzScrollWnd.h"

#include <vector>

class CVzImageEditWnd : public CVzScrollWnd
{
    DECLARE_DYNCREATE(CVzImageEditWnd)
public:
    // ---- Edit style bits ----
    static constexpr DWORD kStyleCentered = 0x001;
    static constexpr DWORD kStyleReadOnly = 0x002;
    static constexpr DWORD kStyleMargin = 0x004;
    static constexpr DWORD kStyleImageFrame = 0x008;
    static constexpr DWORD kStyleResizable = 0x010;
    static constexpr DWORD kStyleFocusOnClick = 0x020;
    static constexpr DWORD kStyleGrid = 0x040;
    static constexpr DWORD kStyleGridBlackPen = 0x080;
    static constexpr DWORD kStyleNoWheel = 0x100;
    static constexpr DWORD kStyleSunkenFrame = 0x200;
    static constexpr DWORD kDefaultStyle = 0x5D;

    // ---- Behaviour flags ----
    static constexpr BYTE kFillVacatedOnMove = 0x01;
    static constexpr BYTE kFillVacatedOnResize = 0x02;
    static constexpr BYTE kDocumentBackground = 0x04;

    // ---- Tools ----
    static constexpr int kToolSelect = 0, kToolPicker = 1, kToolFill = 2, kToolZoom = 3, kToolPencil = 4;
    static constexpr int kToolBrushFirst = 5, kToolBrushLast = 16;
    static constexpr int kToolAirbrushFirst = 17, kToolAirbrushLast = 19;
    static constexpr int kToolLineFirst = 20, kToolLineLast = 31;
    static constexpr int kToolShapeFirst = 32, kToolLast = 64;
    static constexpr int kToolNone = -1;

    // ---- History actions ----
    enum Action
    {
        kActionNone = 0,
        kActionTransparency = 1,
        kActionResizeImage = 2,
        kActionResizeSelection = 3,
        kActionFill = 4,
        kActionPencil = 5,
        kActionBrush = 6,
        kActionAirbrush = 7,
        kActionLine = 8,
        kActionRectangle = 9,
        kActionRoundRectangle = 12,
        kActionEllipse = 15,
        kActionMoveSelection = 18,
        kActionDeleteSelection = 19,
        kActionCutImage = 20,
        kActionCutSelection = 21,
        kActionPaste = 22,
        kActionLast = 22
    };

    // ---- Handle codes ----
    static constexpr int kHandleNone = -1, kHandleInside = -2, kHandleMove = 8;

    static constexpr int kFrameMargin = 7;
    static constexpr int kZoomMin = 1, kZoomMax = 16;
    static constexpr int kDefaultStateLimit = 64;
    static constexpr UINT_PTR kAirbrushTimerId = 13;
    static constexpr UINT kAirbrushPeriodMs = 50;
    static constexpr UINT kIdVertBar = 1, kIdHorzBar = 2;
    static const TCHAR kWindowClassName[];

    // One state of the history: the image, its transparent colour and its selection.
    class IMAGEEDITDATA
    {
    public:
        static constexpr BYTE kEmpty = 0x01;
        static constexpr BYTE kSelFloating = 0x01, kSelVacatedFilled = 0x02, kSelDrawnByTool = 0x04;

        IMAGEEDITDATA();
        IMAGEEDITDATA(const IMAGEEDITDATA&) = delete;
        IMAGEEDITDATA& operator=(const IMAGEEDITDATA&) = delete;
        ~IMAGEEDITDATA() = default;

        // Copies the other state; false when its image cannot be copied (this state is then empty).
        bool Assign(const IMAGEEDITDATA& other, bool bWithAction);
        void Empty();
        void AttachImage(HBITMAP hBitmap);
        void RefreshSize();
        bool IsEmpty() const { return (m_nStateFlags & kEmpty) != 0; }
        bool IsFloating() const { return (m_nSelFlags & kSelFloating) != 0; }
        void Render(CDC& dc, int nZoom, HBITMAP hSelection, const CRect& rcSelection,
                    COLORREF clrSelTransparent) const;
        // A canvas of the new size filled with the brush and the old image at 0, 0; false (the image
        // unchanged) without a brush or an image, or when the new bitmap cannot be made.
        bool ResizeCanvas(int nWidth, int nHeight, CBrush* pBrush);
        // The selection bitmap's size refreshed from its handle.
        void RefreshSelectionSize();

        CBitmap m_image;
        int m_nWidth = 0, m_nHeight = 0;
        BYTE m_nStateFlags = kEmpty;
        COLORREF m_clrTransparent = COLORREF(-1);
        int m_nAction = kActionNone;
        CBitmap m_selection;
        int m_nSelWidth = 0, m_nSelHeight = 0;
        BYTE m_nSelFlags = 0;
        DWORD m_dwReserved = 0;
        CRect m_rcSelection;
        CRect m_rcVacated;
    };

    // A memory DC compatible with the screen holding one bitmap (or none) while it lives.
    class CSurfaceDC : public CDC
    {
    public:
        explicit CSurfaceDC(HBITMAP hBitmap = nullptr);
        CSurfaceDC(const CSurfaceDC&) = delete;
        CSurfaceDC& operator=(const CSurfaceDC&) = delete;
        ~CSurfaceDC() override;
        bool IsReady() const { return m_hDC != nullptr; }

    private:
        HGDIOBJ m_hOldBitmap = nullptr;
    };

    CVzImageEditWnd();
    ~CVzImageEditWnd() override;

    static bool RegisterWindowClass();

    // ---- Operations (virtual, in slot order) ----
    virtual bool InitScrollBars();
    virtual int SetTool(int nTool);
    virtual bool ResizeImage(int nWidth, int nHeight, CBrush* pBrush, bool bRedraw);
    virtual void SetTransparentColor(COLORREF colour);
    virtual DWORD GetEditStyle() const { return m_dwEditStyle; }
    virtual DWORD ModifyEditStyle(DWORD dwRemove, DWORD dwAdd, bool bRedraw);
    virtual void ClearImage(bool bRedraw);
    virtual void SetHistoryLimit(int nUndoSteps);
    virtual int StepHistory(int nSteps);
    virtual void ClearHistory();
    virtual COLORREF SetForegroundColor(COLORREF colour);
    virtual COLORREF GetForegroundColor() const { return m_clrForeground; }
    virtual COLORREF SetBackgroundColor(COLORREF colour);
    virtual COLORREF GetBackgroundColor() const { return m_clrBackground; }
    virtual void PushState(int nAction);
    virtual HBITMAP GetBitmap() const;
    virtual void SetBitmap(HBITMAP hBitmap, bool bRedraw);
    virtual bool LoadBitmapResource(LPCTSTR lpszResource, bool bRedraw);
    virtual void SetZoom(int nZoom, bool bRedraw);
    virtual bool CopyToClipboard(bool bSelectionOnly);
    virtual bool CutToClipboard(bool bSelectionOnly, bool bRedraw);
    virtual bool PasteFromClipboard(bool bRedraw);
    virtual bool CanCopy(bool bSelectionRequired) const;
    virtual bool CanCut(bool bSelectionRequired) const;
    virtual bool CanPaste() const;
    virtual void PaintGrid(CDC& dc);
    virtual void PaintTransparentBackground(CDC& dc);
    virtual void EndOperation(bool bCancel);
    virtual void GetAirbrushParameters(UINT_PTR* pnTimerId, UINT* pnPeriod, int nTool, int* pnRadius,
                                       int* pnDots) const;
    virtual void ClientSizeToImage(CSize& size, int cx, int cy) const;
    virtual void ClientRectToImage(CRect& rcOut, const RECT& rect, bool bClamp);
    virtual void ClientToImage(CPoint& ptOut, int x, int y, bool bClamp);
    virtual void ImageSizeToClient(CSize& size, int cx, int cy) const;
    virtual void ImageRectToClient(CRect& rcOut, const RECT& rect, bool bClamp);
    virtual void ImageToClient(CPoint& ptOut, int x, int y, bool bClamp);
    virtual void DrawTrackingRect();
    virtual void PaintSelectionFrame(CDC& dc, const RECT& rect);
    virtual void GetFrameMargin(CSize& size) const { size = CSize(kFrameMargin, kFrameMargin); }
    virtual bool UpdateCursor();
    virtual bool OnToolMouseButton(bool bPressed, UINT nFlags, int x, int y);
    virtual bool OnToolMouseMove(UINT nFlags, int x, int y);
    virtual UINT GetModifierOptions(UINT nFlags, bool bWholeImage, bool* pbStretch, bool* pbHalftone,
                                    COLORREF* pclrSelTransparent, COLORREF* pclrFill);
    virtual void OnColorChanged(bool bForeground, COLORREF clrOld, COLORREF clrNew);
    virtual void OnSelectionRectChanged(const RECT& rect, bool bTracking);
    virtual void NotifyTrackedRect(int x1, int y1, int x2, int y2);
    virtual void FocusOnClick();
    virtual void RefreshAll();
    virtual int HitTestHandles(POINT pt, const RECT& rect, LPCTSTR* ppszCursor);
    virtual void CalcHandleRects(const RECT& rect, CRect* pRects);
    virtual void CommitSelection();
    virtual bool OnEscapeKey();
    virtual bool OnDeleteKey();

    // ---- Plain operations ----
    CSize GetImageSize() const;
    COLORREF GetTransparentColor() const { return GetState().m_clrTransparent; }
    bool IsImageEmpty() const { return GetState().IsEmpty(); }
    bool IsTransparent() const { return GetTransparentColor() != COLORREF(-1); }
    int GetUndoCount() const { return int(m_states.size()) - m_nCurrentState - 1; }
    int GetRedoCount() const { return m_nCurrentState; }
    int GetStateAction(int nIndex) const;
    int GetTool() const { return m_nTool; }
    int GetZoom() const { return m_nZoom; }
    void RenderWithSelection(CDC& dc) const;
    void DeleteSelection(bool bSelectionOnly, bool bRedraw, bool* pbChanged);
    HBITMAP GetSelectionBitmap(bool bSelectionOnly, bool bCopy);
    CRect GetSelectionOrImageRect(CRect& rect, bool* pbWholeImage, bool* pbHasSelection) const;
    void SelectRect(const RECT* pRect, bool bRedraw);
    // The current state of the history (the one shown and edited).
    IMAGEEDITDATA& GetState();
    const IMAGEEDITDATA& GetState() const;

    // ---- Static drawing and helpers ----
    static void stat_StrokeSegment(int nTool, HBITMAP hBitmap, COLORREF colour, int x1, int y1, int x2, int y2);
    static void stat_DrawShape(int nTool, HBITMAP hBitmap, COLORREF clrFirst, COLORREF clrSecond, int x1, int y1,
                               int x2, int y2, bool bSwap);
    static LPCTSTR stat_GetHandleCursor(int nHandle);
    // kind 0: rubber band, 1: whole-image frame, 2: selection frame and grid; null on failure.
    static HBRUSH stat_CreatePatternBrush(int nKind);
    // The drawn cursor of the id (shared, never destroyed), null when it cannot be loaded.
    static HCURSOR stat_GetToolCursor(UINT nCursorId);
    // The tool's cursor resource id, 0 for none.
    static UINT stat_ToolCursorId(int nTool);
    // The history action a drawing tool pushes, 0 for tools that push none.
    static int stat_ToolAction(int nTool);

    // ---- Scroll window ----
    void GetScrollTotalSize(CSize& size) const override;
    void GetScrollPageSize(CSize& size, int nDirection) const override;
    void GetScrollLineSize(CSize& size, int nDirection) const override;
    bool DoMouseWheel(UINT nFlags, short zDelta, int x, int y) override;
    void PaintContent(CDC& dc) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    DWORD m_dwEditStyle = kDefaultStyle;
    BYTE m_nBehaviourFlags = kFillVacatedOnMove | kFillVacatedOnResize;

protected:
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The offset that centres the image, and the margin, both in client pixels.
    CPoint GetCenteringOffset();
    CSize GetMarginSize() const;
    // The state just before the current one (the one an operation restores from), or null.
    IMAGEEDITDATA* GetPreviousState();
    // Invalidates the rectangle of two image points grown by nGrow image pixels (nGrowFar at the far side).
    void InvalidateImageRect(int x1, int y1, int x2, int y2, int nGrow, int nGrowFar);
    // Fills an image rectangle of the current state with a colour.
    void FillImageRect(const RECT& rect, COLORREF colour);
    // Draws a bitmap into the image, stretched to the rectangle, leaving a colour out (-1: none).
    static void StampBitmap(HBITMAP hTarget, const RECT& rcTarget, HBITMAP hSource, int cx, int cy,
                            COLORREF clrTransparent);
    // Invalidation after a delete or cut of the rectangle.
    void RedrawAfterClear(const CRect& rect);
    // Clears the rectangle (or the image) to the background colour as one history step.
    void ClearRect(const CRect& rect, int nAction);
    // The press and move parts of the selection move and handle drags.
    bool OnHandlePress(int x, int y);
    bool OnHandleRelease();
    void OnSelectionMoveDrag(UINT nFlags, const CPoint& ptImage);
    void OnHandleDrag(UINT nFlags, const CPoint& ptImage);
    // The colour a move or resize fills the vacated area with; -1 for none.
    COLORREF VacatedFillColor(UINT nFlags) const;
    void OnToolPress(UINT nFlags, const CPoint& ptImage);
    void OnToolRelease();
    void OnAirbrushTimer();
    void ZoomToTrackedRect();
    void CalcZoomRect(const CRect& rcImage, const CSize& sizeMargin, CRect& rcClient);
    bool IsTracking() const { return m_nTrackedPoints != 0; }
    bool HasSelection() const { return !GetState().m_rcSelection.IsRectEmpty(); }

    std::vector<IMAGEEDITDATA*> m_states;
    int m_nTool = kToolSelect;
    int m_nPreviousTool = kToolSelect;
    int m_nOperationTool = kToolNone;
    BYTE m_nOperationFlags = 0;
    int m_nStateLimit = kDefaultStateLimit;
    int m_nCurrentState = 0;
    int m_nZoom = 1;
    int m_nTrackedPoints = 0;
    std::vector<CPoint> m_trackedPoints;
    CRect m_rcTracked;
    COLORREF m_clrForeground = RGB(0, 0, 0);
    COLORREF m_clrBackground = RGB(255, 255, 255);
    int m_nHandle = kHandleNone;
    CPoint m_ptDragAnchor;
    COLORREF m_clrSelTransparent = COLORREF(-1);
    BYTE m_nCreationFlags = 0x01;
    CVzScrollBar m_wndHorzBar;
    CVzScrollBar m_wndVertBar;

private:
    static constexpr BYTE kEndingOperation = 0x01;
    static constexpr BYTE kStyleFromWindow = 0x01;
    void DeleteStatesFrom(int nIndex);
};
