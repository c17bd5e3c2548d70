// CVzColorCtrl. Sections: the model table, construction, colour and layout, picking, painting, messages.
#include "toolkit/color/VzColorCtrl.h"

#include "toolkit/color/models/VzColorCellModels.h"
#include "toolkit/color/models/VzColorCubeModels.h"
#include "toolkit/color/models/VzColorPanelModels.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"

#include "framework/include/AfxWindowsX.h"

namespace {

// The theme colour of a window's background.
constexpr int kColorWindow = 1000;

// A model's name as a string resource, with built-in text for when that string can't be loaded.
// The position in kModelNames is the model index, so its order must match m_modelTable.
struct ModelName
{
    UINT nStringId;
    LPCTSTR lpszBuiltIn;
};

// Every name begins with one blank.
constexpr ModelName kModelNames[CVzColorCtrl::kChoosableModelCount] = {
    {30343, _T(" basic colors")},
    {30344, _T(" hue, saturation and luminance - mixer")},
    {30345, _T(" hue, saturation and luminance - basic hue")},
    {30346, _T(" hue, saturation and luminance - roller")},
    {30347, _T(" red, green and blue - cube")},
    {30348, _T(" red, green and blue - mixer")},
    {30349, _T(" gray scale mixer")},
    {30350, _T(" cyan, magenta and yellow - cube")},
    {30351, _T(" cyan, magenta and yellow - mixer")},
    {30352, _T(" red axis")},
    {30353, _T(" green axis")},
    {30354, _T(" blue axis")},
    {30355, _T(" cyan axis")},
    {30356, _T(" magenta axis")},
    {30357, _T(" yellow axis")},
};

} // namespace

// The number is given out at run time, the same for every caller that registers this string, so it
// can be compared but not used as a case label.
const UINT CVzColorCtrl::g_nMsgColorChanged = ::RegisterWindowMessageW(L"CVzColorCtrl::g_nMsgColorChanged");

// Creating by run-time class uses the constructor without arguments, so nModelIndex must keep its
// default.
IMPLEMENT_DYNCREATE(CVzColorCtrl, CWnd)

// ---- The model table ----

// One object of every model, in model-index order.
struct CVzColorCtrl::ModelSet
{
    cell_based_data_t basicColors;
    hsl_panel_data_t hslMixer;
    hsl_basic_hue_data_t hslBasicHue;
    hsl_roller_data_t hslRoller;
    rgb_cube_data_t rgbCube;
    rgb_mixer_data_t rgbMixer;
    grayscale_mixer_data_t grayscaleMixer;
    cmy_cube_data_t cmyCube;
    cmy_mixer_data_t cmyMixer;
    // The six axes fill table slots 9 to 14, so model 10 is axes[1], named the green axis.
    xyz_plain_data_t axes[6] = {xyz_plain_data_t(0), xyz_plain_data_t(1), xyz_plain_data_t(2),
                                xyz_plain_data_t(3), xyz_plain_data_t(4), xyz_plain_data_t(5)};
    diff_data_t comparison;
};

void CVzColorCtrl::GetColorModelName(CString& strName, int nIndex)
{
    // Emptied first, so that a refused index such as -1 or 15 leaves no old text behind.
    strName.Empty();
    if (nIndex < 0 || nIndex >= kChoosableModelCount)
        return;
    if (!g_ResourceManager->LoadString(strName, kModelNames[nIndex].nStringId))
        strName = kModelNames[nIndex].lpszBuiltIn;
}

// ---- Construction ----

CVzColorCtrl::CVzColorCtrl(int nModelIndex) : m_nModelIndex(nModelIndex), m_models(std::make_unique<ModelSet>())
{
    ModelSet& m = *m_models;
    // The table only points into the ModelSet that m_models owns; it deletes nothing, and the
    // pointers hold as long as m_models does. The slot is the model index: kModelBasicColors is 0
    // and kModelComparison is 15.
    any_picker_data_t* table[kModelCount] = {&m.basicColors, &m.hslMixer,  &m.hslBasicHue, &m.hslRoller,
                                             &m.rgbCube,     &m.rgbMixer,  &m.grayscaleMixer, &m.cmyCube,
                                             &m.cmyMixer,    &m.axes[0],   &m.axes[1],   &m.axes[2],
                                             &m.axes[3],     &m.axes[4],   &m.axes[5],   &m.comparison};
    std::copy(std::begin(table), std::end(table), m_modelTable);
    RegisterBridge(true);
}

CVzColorCtrl::~CVzColorCtrl()
{
    // Both steps need the members: the models are freed through m_modelTable before m_models
    // destroys them.
    UnregisterBridge();
    FreeModelStorage();
}

void CVzColorCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // The first layout with a window; earlier calls to RecalcLayout return before reaching the
    // model.
    RecalcLayout(false);
}

// ---- Colour and layout ----

void CVzColorCtrl::FreeModelStorage()
{
    // Frees all sixteen models, not just the active one, so a model left behind by SetColorModel
    // keeps no storage.
    for (any_picker_data_t* pModel : m_modelTable)
        pModel->FreeStorage();
}

// Paints before returning instead of waiting for the message queue, so the picture keeps up with
// the mouse during a drag. Without a window it does nothing, which lets colours be set early.
void CVzColorCtrl::RedrawNow()
{
    if (m_hWnd == nullptr)
        return;
    Invalidate(TRUE);
    UpdateWindow();
}

// The colours survive the switch: RecalcLayout hands the current and the reference colour to the
// newly active model. The parent isn't notified.
void CVzColorCtrl::SetColorModel(int nIndex)
{
    FreeModelStorage();
    m_nModelIndex = nIndex;
    RecalcLayout(false);
    RedrawNow();
}

// Leaves m_colors.previous alone; that one follows only the mouse, in CheckChange. The model is
// set and redrawn even when the colour is unchanged, since the model may hold another one.
void CVzColorCtrl::SetColor(COLORREF colour, bool bNotify)
{
    if (colour != m_colors.current) {
        m_colors.current = colour;
        if (bNotify)
            NotifyColorChanged();
    }
    // Reads the record again instead of using the argument: the parent's handler runs inside
    // NotifyColorChanged and may have set another colour, which then wins.
    GetActiveModel().SetColor(m_colors.current);
    RedrawNow();
}

void CVzColorCtrl::RecalcLayout(bool bKeepCells)
{
    // Comes before the window test, so storage is released even when no layout can follow.
    if (!bKeepCells)
        FreeModelStorage();
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CVzPaintManager* pTheme = GetBridgePaintManager();
    CPalette* pPalette = pTheme != nullptr && pTheme->palette.GetSafeHandle() != nullptr ? &pTheme->palette : nullptr;
    any_picker_data_t& model = GetActiveModel();
    model.Layout(&dc, pPalette, rcClient.Width(), rcClient.Height(), bKeepCells);
    // The model gets its colours only after the layout, once it knows its size.
    model.SetColor(m_colors.current);
    model.SetSecondColor(m_colors.reference);
}

// SendMessage returns only after the parent has handled the change, so the address of the live
// record holds for the whole call. Without a window or a parent nothing is sent.
void CVzColorCtrl::NotifyColorChanged()
{
    CWnd* pParent = m_hWnd != nullptr ? GetParent() : nullptr;
    if (pParent != nullptr)
        pParent->SendMessage(g_nMsgColorChanged, WPARAM(m_hWnd), LPARAM(&m_colors));
}

// ---- Picking ----

void CVzColorCtrl::SetTracking(bool bOn)
{
    // A repeated call does nothing, so button up, a key and loss of focus may each end the
    // tracking without asking whether it runs.
    if (m_bTracking == bOn)
        return;
    // Set before the capture changes hands, so messages sent by the release already see the drag
    // as over.
    m_bTracking = bOn;
    if (bOn)
        SetMouseCapture(m_hWnd);
    else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CVzColorCtrl::OnLeftButtonDown(UINT nFlags, int x, int y)
{
    SetTracking(true);
    any_picker_data_t& model = GetActiveModel();
    // Brings the model in step with the record first; otherwise CheckChange would take an old
    // difference for a pick by the user.
    if (model.GetColor() != m_colors.current) {
        model.SetColor(m_colors.current);
        RedrawNow();
    }
    model.OnMouseDown(nFlags, x, y);
    // Tracks at the same point at once, so a plain click picks a colour without any movement.
    DragStep(0, x, y);
    CheckChange();
}

void CVzColorCtrl::DragStep(UINT nFlags, int x, int y)
{
    GetActiveModel().OnMouseTrack(nFlags, x, y);
    CheckChange();
}

// One notification per change, while the mouse moves.
void CVzColorCtrl::CheckChange()
{
    // Going from A to B to C in one drag notifies twice and leaves B as the previous colour, not
    // A. A move that keeps the colour ends here.
    const COLORREF colour = GetActiveModel().GetColor();
    if (colour == m_colors.current)
        return;
    m_colors.previous = m_colors.current;
    m_colors.current = colour;
    NotifyColorChanged();
    RedrawNow();
}

// ---- Painting ----

void CVzColorCtrl::PaintBackground(CDC& dc, const CRect& rect)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    const COLORREF clrTheme = pTheme != nullptr ? pTheme->ColorByIndex(kColorWindow, this) : ::GetSysColor(COLOR_WINDOW);
    // A colour set by SetBkColor wins over the theme. The theme paints the background itself only
    // if there is none and it reports the window as transparent.
    if (pTheme == nullptr || !pTheme->QueryBackgroundTransparency(this, 0) || m_clrBackground != COLORREF(-1)) {
        dc.FillSolidRect(rect, m_clrBackground != COLORREF(-1) ? m_clrBackground : clrTheme);
        return;
    }
    const int nSaved = dc.SaveDC();
    CVzPaintManager::stat_ExcludeChildAreas(dc.GetSafeHdc(), m_hWnd, CVzPaintManager::stat_FilterTransparentChildren);
    const bool bPainted = pTheme->PaintWindowBackground(true, dc, this);
    // Lifts the exclusion of the child areas before the fallback, so the solid fill covers the
    // whole rectangle.
    dc.RestoreDC(nSaved);
    if (!bPainted)
        dc.FillSolidRect(rect, clrTheme);
}

void CVzColorCtrl::DoPaint(CDC& dc, const CRect& rect)
{
    if (rect.IsRectEmpty() || !dc.RectVisible(&rect))
        return;
    CVzPaintManager* pTheme = GetBridgePaintManager();
    CPalette* pThemePalette =
        pTheme != nullptr && pTheme->palette.GetSafeHandle() != nullptr ? &pTheme->palette : nullptr;
    CPalette* pOldTargetPalette = nullptr;
    // Palettes matter only on devices that have one; elsewhere both old pointers stay null and
    // nothing is put back.
    if (pThemePalette != nullptr && (dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0) {
        pOldTargetPalette = dc.SelectPalette(pThemePalette, FALSE);
        dc.RealizePalette();
    }
    {
        // The inner block ends the buffer's life before the target's old palette returns, so
        // whatever its destructor draws still uses the theme's palette.
        CVzMemoryDC buffer(&dc, &rect, CVzMemoryDC::MDCOPT_TO_MEMORY | CVzMemoryDC::MDCOPT_FILL_SURFACE);
        PaintBackground(buffer, rect);
        CPalette* pModelPalette = nullptr;
        CPalette* pOldBufferPalette = nullptr;
        if (pThemePalette != nullptr && (buffer.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0) {
            pOldBufferPalette = buffer.SelectPalette(pThemePalette, FALSE);
            buffer.RealizePalette();
            pModelPalette = pThemePalette;
        }
        // The palette is null here unless it was selected into the buffer above.
        GetActiveModel().Paint(&buffer, pModelPalette);
        if (pOldBufferPalette != nullptr)
            buffer.SelectPalette(pOldBufferPalette, FALSE);
    }
    if (pOldTargetPalette != nullptr)
        dc.SelectPalette(pOldTargetPalette, FALSE);
}

// ---- Messages ----

LRESULT CVzColorCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Signed coordinates: while the mouse is captured, a point left of or above the client is
    // negative. They mean something only for mouse messages.
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(UINT(wParam), x, y);
        return 0;
    case WM_MOUSEMOVE:
        if (m_bTracking)
            DragStep(UINT(wParam), x, y);
        return 0;
    case WM_LBUTTONUP:
        SetTracking(false);
        GetActiveModel().OnMouseUp(UINT(wParam), x, y);
        return 0;
    case WM_KEYDOWN:
        // A key ends a drag but still reaches the base class.
        SetTracking(false);
        break;
    case WM_KILLFOCUS:
    case WM_CANCELMODE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        SetTracking(false);
        return lResult;
    }
    case WM_SIZE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // Resizing keeps the cells, unlike a change of model, and fits them to the new client
        // size.
        RecalcLayout(true);
        RedrawNow();
        return lResult;
    }
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect rcClient;
        GetClientRect(&rcClient);
        DoPaint(dc, rcClient);
        return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CRect rcClient;
        GetClientRect(&rcClient);
        // Draws the whole client into the caller's DC by the same path as WM_PAINT.
        DoPaint(*CDC::FromHandle(HDC(wParam)), rcClient);
        return 1;
    }
    case WM_ERASEBKGND:
        // Nothing is erased because DoPaint fills the background in its buffer.
        return TRUE;
    case WM_ENABLE:
    case WM_SETTEXT: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // The base class goes first, so the redraw sees the new state or text.
        RedrawNow();
        return lResult;
    }
    case WM_UPDATEUISTATE:
        return 0;
    case WM_QUERYNEWPALETTE:
        Invalidate(TRUE);
        break;
    case WM_PALETTECHANGED: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        Invalidate(TRUE);
        return lResult;
    }
    // Other buttons and double clicks do nothing at all.
    case WM_KEYUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
