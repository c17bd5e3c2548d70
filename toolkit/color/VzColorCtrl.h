// CVzColorCtrl: a child window in which the user picks one colour with the mouse through one of sixteen
// colour models (toolkit/color/models). It keeps a reference, a current and a previous colour and sends
// its parent g_nMsgColorChanged at every change; the colour dialog holds two of them, a picker and a
// swatch. It takes over an existing child window (a dialog's placeholder) rather than registering a class.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/core/hooks/VzMouseCaptureSink.h"
#include "toolkit/paint/VzPmHolderBridge.h"

#include <memory>

class CVzColorCtrl : public CWnd, public CVzMouseCaptureSink, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzColorCtrl)
public:
    // The models, defined in toolkit/color/models.
    struct cell_t;
    class any_picker_data_t;
    class cell_based_data_t;
    class grayscale_mixer_data_t;
    class diff_data_t;
    class rgb_mixer_data_t;
    class cmy_mixer_data_t;
    class rgb_cube_data_t;
    class cmy_cube_data_t;
    class hsl_panel_data_t;
    class hsl_basic_hue_data_t;
    class hsl_roller_data_t;
    class xyz_plain_data_t;

    static constexpr int kModelCount = 16;
    // The models a user chooses from; the last one serves as the comparison swatch.
    static constexpr int kChoosableModelCount = 15;
    static constexpr int kModelBasicColors = 0, kModelComparison = 15;

    // Sent to the parent: wParam the control's window, lParam the address of m_colors (three COLORREF).
    static const UINT g_nMsgColorChanged;

    // The colour record, in this order; the parent reads it as an array of three.
    struct ColorRecord
    {
        COLORREF reference = 0xFFFFFF;
        COLORREF current = 0xFFFFFF;
        // The current colour as it was before the last change made with the mouse.
        COLORREF previous = 0xFFFFFF;
    };

    explicit CVzColorCtrl(int nModelIndex = 0);
    ~CVzColorCtrl() override;

    // The index is not checked; callers pass 0..15.
    void SetColorModel(int nIndex);
    void SetColor(COLORREF colour, bool bNotify);
    void RecalcLayout(bool bKeepCells);
    COLORREF GetBkColor() const { return m_clrBackground; }
    // -1: the theme's window colour.
    void SetBkColor(COLORREF colour) { m_clrBackground = colour; }
    any_picker_data_t& GetModel(int nIndex) const { return *m_modelTable[nIndex]; }
    any_picker_data_t& GetActiveModel() const { return *m_modelTable[m_nModelIndex]; }
    bool IsTracking() const { return m_bTracking; }

    // The model's name (string 30343 on, a built-in English text when the resource is missing); empty
    // for 15 and above.
    static void GetColorModelName(CString& strName, int nIndex);

    virtual void NotifyColorChanged();
    virtual void DoPaint(CDC& dc, const CRect& rect);

    int m_nModelIndex;
    ColorRecord m_colors;

    HWND GetBridgeWindow() const override { return m_hWnd; }

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct ModelSet;

    void FreeModelStorage();
    void SetTracking(bool bOn);
    void RedrawNow();
    void OnLeftButtonDown(UINT nFlags, int x, int y);
    void DragStep(UINT nFlags, int x, int y);
    void CheckChange();
    void PaintBackground(CDC& dc, const CRect& rect);

    bool m_bTracking = false;
    std::unique_ptr<ModelSet> m_models;
    any_picker_data_t* m_modelTable[kModelCount] = {};
    COLORREF m_clrBackground = COLORREF(-1);
};
