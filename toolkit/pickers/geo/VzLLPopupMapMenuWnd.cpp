// CVzLLPopupMapMenuWnd sections: setting the map up for its opener, the hosted map, and the input the
// menu site hands to the drop-down.
#include "toolkit/pickers/geo/VzLLPopupMapMenuWnd.h"

// Runs a pop-up menu window whose one control is a world map. The opener creates the menu, copies
// its settings into the map, and the menu then asks for the control's size and for the control
// itself. The picture's size depends on the options, so the settings must be in place before the
// size is asked for. While the menu is open, mouse and keyboard input passes through the two
// handlers, which decide when the drop-down ends.
IMPLEMENT_DYNCREATE(CVzLLPopupMapMenuWnd, CVzPopupControlMenuWnd)

CVzLLPopupMapMenuWnd::~CVzLLPopupMapMenuWnd()
{
    // The map goes before the menu it stands in.
    if (m_wndMap.GetSafeHwnd())
        m_wndMap.DestroyWindow();
}

// ---- Setting up ----

CVzLLPopupMapMenuWnd* CVzLLPopupMapMenuWnd::stat_CreateRootFor(HWND hWndCmdTarget, LPARAM lParam)
{
    // The hook may hand back an object of another class, hence the checked cast. Deletion goes
    // through pCreated, since pMenu is null when the cast fails, and deleting a null pointer does
    // nothing.
    CVzPopupMenuWnd* pCreated = CVzPopupMenuWnd::stat_InstantiateForWindow(
        hWndCmdTarget, RUNTIME_CLASS(CVzLLPopupMapMenuWnd), lParam, 0);
    auto* pMenu = dynamic_cast<CVzLLPopupMapMenuWnd*>(pCreated);
    if (!pMenu || !pMenu->CreateRootMenu(hWndCmdTarget)) {
        delete pCreated;
        return nullptr;
    }
    return pMenu;
}

void CVzLLPopupMapMenuWnd::SetUpFromSettings(const CVzLLBaseControlProperties& settings, HWND hWndNotify)
{
    // Copying comes first: options switched off earlier would return with the copy. Only the map's
    // copy is altered below. Time zones follow longitude, so the longitude-only mode keeps their
    // options and the latitude-only mode drops them.
    m_wndMap.Assign(settings);
    m_wndMap.m_hWndNotification = hWndNotify;
    using Settings = CVzLLBaseControlProperties;
    switch (settings.GetTextMode()) {
    case VzLL::kLongitudeOnly:
        m_wndMap.ModifyOptions(0, Settings::kOptShowMarkers | Settings::kOptMarkerTips);
        break;
    case VzLL::kLatitudeOnly:
        m_wndMap.ModifyOptions(0, Settings::kOptShowMarkers | Settings::kOptHighlightTimeZone |
                                      Settings::kOptTimeZoneTip | Settings::kOptMarkerTips |
                                      Settings::kOptTimeZoneTipDate | Settings::kOptTimeZoneTipTime);
        break;
    default:
        break;
    }
}

// ---- The hosted map ----

HWND CVzLLPopupMapMenuWnd::CreateControl(const RECT& rect)
{
    if (!m_wndMap.Create(this, rect, kMapControlId, CVzLLMapWnd::kDefaultStyle))
        return nullptr;
    // The mirrored layout is set on the finished window; SWP_FRAMECHANGED makes the changed style
    // take effect without moving or resizing it.
    if (IsRightToLeft()) {
        m_wndMap.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        m_wndMap.SetWindowPos(nullptr, 0, 0, 0, 0,
                              SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return m_wndMap.GetSafeHwnd();
}

SIZE CVzLLPopupMapMenuWnd::GetControlSize()
{
    using Settings = CVzLLBaseControlProperties;
    // The pictures must be loaded before they can be measured. The time zone picture is requested
    // when either the highlight or the tip needs it.
    const WORD nOptions = m_wndMap.GetOptions();
    m_wndMap.LoadImages((nOptions & Settings::kOptLowerImageIds) != 0,
                        (nOptions & (Settings::kOptHighlightTimeZone | Settings::kOptTimeZoneTip)) != 0,
                        false, false);
    const CVzBitmap& image = m_wndMap.GetMapImage();
    return image.IsEmpty() ? m_sizeControl : image.GetSize();
}

LRESULT CVzLLPopupMapMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A parent gets WM_DESTROY before its children are destroyed, so the map still has a living
    // parent here. The destructor then finds no window handle and skips its own call.
    if (message == WM_DESTROY && m_wndMap.GetSafeHwnd())
        m_wndMap.DestroyWindow();
    return CVzPopupControlMenuWnd::WindowProc(message, wParam, lParam);
}

// ---- Input ----

bool CVzLLPopupMapMenuWnd::HandleMouseClick(UINT message, int x, int y, bool& bPassOn)
{
    if (!m_hWnd)
        return false;
    if (message == WM_LBUTTONUP || message == WM_NCLBUTTONUP) {
        // Swallows the release that belongs to the opening click. The flag is not reset, so after
        // one press the next release closes the menus.
        if (!m_bPressSeen)
            return true;
        bPassOn = false;
        stat_CloseOpenMenus();
        return true;
    }
    if (message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN)
        m_bPressSeen = true;
    return CVzPopupControlMenuWnd::HandleMouseClick(message, x, y, bPassOn);
}

bool CVzLLPopupMapMenuWnd::HandleKeyboard(UINT, UINT, UINT, bool& bPassOn)
{
    if (!m_hWnd)
        return false;
    // The map takes no keys: any key ends the drop-down.
    bPassOn = false;
    stat_CloseOpenMenus();
    return true;
}
