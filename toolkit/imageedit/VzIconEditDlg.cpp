// CVzIconEditDlg. Sections: construction and data exchange, initialisation, ending, commands and their
// update, the info labels and the preview, settings. The editor, preview, palette and label classes are
// in VzIconEditDlgParts.cpp and the editor's shortcut keys in VzIconEditDlgKeys.cpp.
#include "toolkit/imageedit/VzIconEditDlg.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManager.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/core/images/VzBitmapGdi.h"
#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/core/resources/VzResourceManager.h"
#include "framework/include/afxres.h"
#include "toolkit/imageedit/res/ImageEditResource.h"

#include <algorithm>

// Lets the user edit an icon in a modal dialog and writes it back when OK is pressed after a
// change. OnInitDialog sets up the command profile, the transparency pattern, the tool bar and the
// image in that order, with painting held back until the end. Commands pass through OnCmdMsg to
// OnEditCommand and OnUpdateEditCommand, which read the same tables so that action and check mark
// agree. The editor's undo count tells OnOK and OnCancel whether anything changed. View and tool
// settings travel as one string through FormatSettings and ApplySettings.
IMPLEMENT_DYNAMIC(CVzIconEditDlg, CVzResizableDialog)

const TCHAR CVzIconEditDlg::kProfileName[] = _T("CVzIconEditDlg");

namespace {

// The command manager and the tool bar are both given this key for the same resource, so the two
// must not drift apart.
constexpr COLORREF kToolBarKey = RGB(192, 192, 192);
constexpr COLORREF kPatternWhite = RGB(255, 255, 255), kPatternSilver = RGB(192, 192, 192);
// Side of the tile that the pattern brush repeats; the band's arithmetic wraps at this size, so
// the stripes join across tiles.
constexpr int kPatternSize = 8;
// Has to equal the number of fields in the format below, in the scan format of ApplySettings and
// in both argument lists.
constexpr int kSettingsCount = 16;
constexpr TCHAR kSettingsFormat[] = _T("%d,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld");
// Positions in tool bar 30063 (separators counted) after which a row ends.
constexpr int kWrapPositions[] = {3, 8, 12, 15, 18, 22, 27};
// The menus whose commands the profile learns, in the order they are imported.
constexpr UINT kImportedMenus[] = {30159, 30158, 30165, 30160, 30157, 30166, 30163, 30161, 30164, 30162};

struct ButtonMenu
{
    // A pair's menu is hung on the button with that command, and InitToolBar fails if the button
    // is not on the bar.
    UINT nMenu, nButton;
};
constexpr ButtonMenu kButtonMenus[] = {
    {IDR_VZ_ICONEDIT_MENU_ZOOM, ID_VZ_ICONEDIT_ZOOM},
    {IDR_VZ_ICONEDIT_MENU_BRUSH, ID_VZ_ICONEDIT_BRUSH},
    {IDR_VZ_ICONEDIT_MENU_AIRBRUSH, ID_VZ_ICONEDIT_AIRBRUSH},
    {IDR_VZ_ICONEDIT_MENU_LINE, ID_VZ_ICONEDIT_LINE},
    {IDR_VZ_ICONEDIT_MENU_RECT, ID_VZ_ICONEDIT_RECT},
    {IDR_VZ_ICONEDIT_MENU_RECT_FILLED, ID_VZ_ICONEDIT_RECT_FILLED},
    {IDR_VZ_ICONEDIT_MENU_ROUND, ID_VZ_ICONEDIT_ROUND},
    {IDR_VZ_ICONEDIT_MENU_ROUND_FILLED, ID_VZ_ICONEDIT_ROUND_FILLED},
    {IDR_VZ_ICONEDIT_MENU_ELLIPSE, ID_VZ_ICONEDIT_ELLIPSE},
    {IDR_VZ_ICONEDIT_MENU_ELLIPSE_FILLED, ID_VZ_ICONEDIT_ELLIPSE_FILLED},
};

// A remembered tool's button, its menu's command range, the offset from a menu command to its tool,
// and the tools it may hold.
struct RememberedRange
{
    // The command range is inclusive at both ends and must not overlap another entry's, because
    // the first match wins.
    UINT nButton, nFirstCmd, nLastCmd;
    // A tool is its command minus the offset: brush command 30099 gives tool 5 and 30110 gives
    // tool 16, the two ends of that entry's tool range.
    int nOffset, nFirstTool, nLastTool;
};
// The position in this table is also the index into m_nRemembered and the order in the settings
// string, so moving an entry makes stored settings apply to the wrong button. Offsets differ
// because the filled round and the ellipse commands are numbered in the opposite order to their
// tools: 30146 - 30099 = 47, but 30141 - 30089 = 52.
constexpr RememberedRange kRememberedRanges[CVzIconEditDlg::kRememberedCount] = {
    {ID_VZ_ICONEDIT_BRUSH, 30099, 30110, 30094, 5, 16},
    {ID_VZ_ICONEDIT_AIRBRUSH, 30111, 30113, 30094, 17, 19},
    {ID_VZ_ICONEDIT_LINE, 30114, 30125, 30094, 20, 31},
    {ID_VZ_ICONEDIT_RECT, 30126, 30130, 30094, 32, 36},
    {ID_VZ_ICONEDIT_RECT_FILLED, 30131, 30135, 30094, 37, 41},
    {ID_VZ_ICONEDIT_ROUND, 30136, 30140, 30094, 42, 46},
    {ID_VZ_ICONEDIT_ROUND_FILLED, 30146, 30150, 30099, 47, 51},
    {ID_VZ_ICONEDIT_ELLIPSE, 30141, 30145, 30089, 52, 56},
    {ID_VZ_ICONEDIT_ELLIPSE_FILLED, 30151, 30155, 30094, 57, 61},
};

// The buttons that choose one fixed tool.
struct FixedTool
{
    // Unlike the remembered buttons, such a button has no menu of tools behind it; the zoom
    // button's menu holds zoom steps.
    UINT nButton;
    int nTool;
};
// These are tools 0 to 4 and 62 to 64; the remembered ranges fill 5 to 61 between them without a
// gap.
constexpr FixedTool kFixedTools[] = {
    {ID_VZ_ICONEDIT_SELECT, 0},      {ID_VZ_ICONEDIT_PICKER, 1},       {ID_VZ_ICONEDIT_FILL, 2},
    {ID_VZ_ICONEDIT_ZOOM, 3},        {ID_VZ_ICONEDIT_PENCIL, 4},       {ID_VZ_ICONEDIT_RECT_FILL, 62},
    {ID_VZ_ICONEDIT_ROUND_FILL, 63}, {ID_VZ_ICONEDIT_ELLIPSE_FILL, 64},
};

// Indexed by the editor's action number, so the order is fixed and repeated names are separate
// actions. The last index is 22, which kActionLast must not exceed.
const TCHAR* const kActionNames[] = {
    _T(""),
    _T("Transparency"),
    _T("Image Resizing"),
    _T("Selection Resizing"),
    _T("Fill"),
    _T("Pencil Drawing"),
    _T("Brush Drawing"),
    _T("Airbrush Drawing"),
    _T("Line Drawing"),
    _T("Rectangle Drawing"),
    _T("Rectangle Drawing"),
    _T("Rectangle Drawing"),
    _T("Rounded Rectangle Drawing"),
    _T("Rounded Rectangle Drawing"),
    _T("Rounded Rectangle Drawing"),
    _T("Ellipse Drawing"),
    _T("Ellipse Drawing"),
    _T("Ellipse Drawing"),
    _T("Selection Moving"),
    _T("Selection Delete"),
    _T("Image Cut To Clipboard"),
    _T("Selection Cut To Clipboard"),
    _T("Paste From Clipboard"),
};

} // namespace

// ---- Construction and data exchange ----

CVzIconEditDlg::CVzIconEditDlg(CWnd* pParent)
    : CVzNCW<CVzResizableDialog>(IDD_VZ_ICONEDIT, pParent), m_wndSizeLabel(IDI_VZ_ICONEDIT_SIZE, 16, 16),
      m_wndPositionLabel(IDI_VZ_ICONEDIT_POSITION, 16, 16)
{
    // Must be constructed before the resource handle is read, since the icons are loaded from the
    // module that handle names.
    CVzLocalResourceHelper resources;
    const HINSTANCE hModule = AfxGetResourceHandle();
    // Loaded without the shared flag, so the dialog owns both icons and the destructor has to
    // destroy them.
    m_hIcon = HICON(::LoadImage(hModule, MAKEINTRESOURCE(IDI_VZ_ICONEDIT), IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                ::GetSystemMetrics(SM_CYICON), 0));
    m_hSmallIcon = HICON(::LoadImage(hModule, MAKEINTRESOURCE(IDI_VZ_ICONEDIT), IMAGE_ICON,
                                     ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
    m_wndToolBar.m_bKeepObjectOnDestroy = true;
    // The editor and the palette are members that call back into the dialog, so the pointers are
    // set before either has a window.
    m_wndEditor.m_pDialog = this;
    m_wndPalette.m_pDialog = this;
}

CVzIconEditDlg::~CVzIconEditDlg()
{
    // A handle is null if its image could not be loaded.
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    if (m_hSmallIcon != nullptr)
        ::DestroyIcon(m_hSmallIcon);
}

INT_PTR CVzIconEditDlg::DoModal()
{
    // With no image there is nothing to edit, so the caller gets the same answer as for a cancel
    // and no window appears.
    if (m_icon.IsEmpty())
        return IDCANCEL;
    // Stays in scope for the whole modal run, so it also covers the menus, tool bars and template
    // loaded while the dialog is open.
    CVzLocalResourceHelper resources;
    return CVzNCW<CVzResizableDialog>::DoModal();
}

void CVzIconEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CVzNCW<CVzResizableDialog>::DoDataExchange(pDX);
    // These calls attach the member objects to the template's controls. They run from the base
    // OnInitDialog, so the Init methods may use the controls only after that.
    DDX_Control(pDX, IDCANCEL, m_wndCancel);
    DDX_Control(pDX, IDOK, m_wndOK);
    DDX_Control(pDX, IDC_VZ_ICONEDIT_EDITOR, m_wndEditor);
    DDX_Control(pDX, IDC_VZ_ICONEDIT_VIEWER, m_wndViewer);
    DDX_Control(pDX, IDC_VZ_ICONEDIT_PALETTE, m_wndPalette);
    DDX_Control(pDX, IDC_VZ_ICONEDIT_TOOLBAR, m_wndToolBar);
    DDX_Control(pDX, IDC_VZ_ICONEDIT_SIZE, m_wndSizeLabel);
    DDX_Control(pDX, IDC_VZ_ICONEDIT_POSITION, m_wndPositionLabel);
}

// ---- Initialisation ----

BOOL CVzIconEditDlg::OnInitDialog()
{
    // The base call comes first because it attaches the controls and InitCommands needs the
    // dialog's window handle.
    if (!CVzNCW<CVzResizableDialog>::OnInitDialog() || !InitCommands())
        return FALSE;
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hSmallIcon, FALSE);
    // The pattern is handed to the editor and the palette before the image arrives, and the tool
    // bar may still shift the editor's left edge, so all of this precedes the anchoring below.
    if (!InitPattern() || !InitToolBar() || !InitImage())
        return FALSE;
    // The pairs are percentages of the dialog's size. The editor keeps its top left corner and
    // stretches with the bottom right one; the viewer and the buttons, given one point, move with
    // the bottom right corner.
    AnchorControlById(IDC_VZ_ICONEDIT_EDITOR, {0, 0}, {100, 100});
    AnchorControlById(IDC_VZ_ICONEDIT_VIEWER, {100, 100});
    AnchorControlById(IDOK, {100, 100});
    AnchorControlById(IDCANCEL, {100, 100});
    AnchorControlById(IDC_VZ_ICONEDIT_PALETTE, {100, 0}, {100, 100});
    AnchorControlById(IDC_VZ_ICONEDIT_SIZE, {0, 100});
    AnchorControlById(IDC_VZ_ICONEDIT_POSITION, {0, 100});
    RepositionBars(0, 0xFFFF, 0);
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    // Both names are needed; with either one empty the placement is not kept.
    if (!m_strSection.IsEmpty() && !m_strEntryPlacement.IsEmpty())
        EnableSaveRestore(m_strSection, m_strEntryPlacement);
    // Loading the image must not count as an edit: OnOK and OnCancel take a nonzero undo count to
    // mean that the user changed something.
    m_wndEditor.ClearHistory();
    m_wndViewer.ClearHistory();
    // Undoes the SetRedraw(FALSE) of InitImage. Turning redraw on does not repaint by itself,
    // hence the Invalidate.
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_wndEditor), static_cast<CWnd*>(&m_wndViewer),
                       static_cast<CWnd*>(&m_wndPalette)}) {
        pWnd->SetRedraw(TRUE);
        pWnd->Invalidate();
    }
    UpdateInfo();
    return TRUE;
}

bool CVzIconEditDlg::InitCommands()
{
    CVzCmdManager* pManager = g_CmdManager.GetManager();
    // The conditions run from left to right, so the profile is opened before the two tool bars add
    // their commands to it, and the first failure stops the rest.
    if (!pManager->OpenCommandProfile(kProfileName, m_hWnd) ||
        !pManager->UpdateFromToolBarResourceId(kProfileName, IDR_VZ_ICONEDIT_TOOLS, nullptr, nullptr, false, true,
                                               kToolBarKey) ||
        !pManager->UpdateFromToolBarResourceId(kProfileName, IDR_VZ_ICONEDIT_SHAPES, nullptr, nullptr, false, true,
                                               kToolBarKey))
        return false;
    for (UINT nMenu : kImportedMenus) {
        if (!pManager->ProfileImportMenuByName(kProfileName, nMenu))
            return false;
    }
    CVzCmdProfile* pProfile = pManager->ProfileGetPtr(kProfileName);
    // Marks all commands of the profile as basic, which must wait until the tool bars and menus
    // have filled it. GetNextCmd moves the position on even when it yields no item, so the loop
    // still ends.
    for (POSITION pos = pProfile != nullptr ? pProfile->GetFirstCmdPosition() : nullptr; pos != nullptr;) {
        if (CVzCmdItem* pItem = pProfile->GetNextCmd(pos))
            pItem->SetBasic(true);
    }
    return true;
}

// The transparency pattern: white with a silver band three pixels wide running down to the right.
bool CVzIconEditDlg::InitPattern()
{
    // Brush and bitmap are members and are kept, so a second run of the same dialog reuses them.
    if (m_brushPattern.GetSafeHandle() == nullptr) {
        if (m_bmpPattern.GetSafeHandle() == nullptr) {
            void* pBits = nullptr;
            const HBITMAP hPattern = CreateDibSection32(nullptr, kPatternSize, kPatternSize, &pBits, true);
            if (hPattern == nullptr)
                return false;
            auto* pPixels = static_cast<DWORD*>(pBits);
            for (int y = 0; y < kPatternSize; ++y) {
                for (int x = 0; x < kPatternSize; ++x) {
                    // Adding 16 - 5 = 11 keeps the left operand positive, since x - y goes down to
                    // -7. Row 0 is silver at x = 5, 6 and 7 (16, 17 and 18 modulo 8 are 0, 1 and
                    // 2); row 1 is silver at 6, 7 and 0, one pixel further right.
                    const int nBand = (x - y + 2 * kPatternSize - 5) % kPatternSize;
                    const COLORREF c = nBand < 3 ? kPatternSilver : kPatternWhite;
                    // A 32-bit DIB pixel has blue in its lowest byte, whereas a COLORREF has red
                    // there, so the channels are placed one by one.
                    pPixels[y * kPatternSize + x] = DWORD(GetBValue(c)) | DWORD(GetGValue(c)) << 8 |
                                                    DWORD(GetRValue(c)) << 16;
                }
            }
            // From here the member owns the bitmap and deletes it.
            m_bmpPattern.Attach(hPattern);
        }
        // If the pattern brush cannot be made, a silver diagonal hatch takes its place; only when
        // both fail does the dialog's set-up stop.
        if (!m_brushPattern.CreatePatternBrush(&m_bmpPattern) &&
            !m_brushPattern.CreateHatchBrush(HS_FDIAGONAL, kPatternSilver))
            return false;
    }
    // The editor and the palette keep a pointer to the dialog's brush, not a copy, so the brush
    // must not be deleted while they can paint.
    m_wndEditor.m_pTransparencyBrush = &m_brushPattern;
    m_wndPalette.m_pTransparentBrush = &m_brushPattern;
    return true;
}

bool CVzIconEditDlg::InitToolBar()
{
    // Laid out in rows where it stands, broken at the wrap marks, with no button hidden behind a chevron.
    m_wndToolBar.m_nBarFlags |= CVzToolControlBar::kBarPanelMode;
    m_wndToolBar.m_dwStyle |= CBRS_TOOLTIPS | CBRS_FLYBY;
    if (!m_wndToolBar.LoadToolBar(IDR_VZ_ICONEDIT_TOOLS, kToolBarKey))
        return false;
    // The positions count separators, so adding or removing a bar entry shifts the row ends after
    // it. A position without a button is skipped.
    for (int nPosition : kWrapPositions) {
        if (CVzBarButton* pButton = m_wndToolBar.GetButton(nPosition))
            pButton->SetWrap(2, true);
    }
    for (const ButtonMenu& entry : kButtonMenus) {
        const int nIndex = m_wndToolBar.CommandToIndex(entry.nButton);
        // A local object, so on any early return its destructor destroys the loaded menu.
        CMenu menu;
        if (nIndex < 0 || !menu.LoadMenu(entry.nMenu))
            return false;
        // The button drops down the menu's first pop-up and destroys the menu with itself.
        if (!m_wndToolBar.SetButtonMenu(nIndex, menu.m_hMenu, true, true, false))
            return false;
        // The button owns the menu now. Without the detach the local object would destroy it at
        // the end of this pass.
        menu.Detach();
        m_wndToolBar.GetButton(nIndex)->SetSeparatedDropDown(true);
    }
    CRect rcBarBefore, rcEditor;
    m_wndToolBar.GetWindowRect(rcBarBefore);
    m_wndEditor.GetWindowRect(rcEditor);
    // The gap is taken from the template before the bar is laid out. If the bar ended at 100 and
    // the editor began at 108, the gap is 8; a bar that now ends at 120 moves the editor's left
    // edge to 128, while its right edge stays.
    const int nGap = rcEditor.left - rcBarBefore.right;
    RepositionBars(0, 0xFFFF, 0);
    CRect rcBar;
    m_wndToolBar.GetWindowRect(rcBar);
    if (rcBar.right + nGap != rcEditor.left) {
        // The comparison can use screen coordinates, but MoveWindow on a child expects the
        // parent's client coordinates.
        ScreenToClient(rcEditor);
        ScreenToClient(rcBar);
        rcEditor.left = rcBar.right + nGap;
        m_wndEditor.MoveWindow(rcEditor);
    }
    return true;
}

// Picks a first zoom that makes small images large. 16 x 16 gets 8, 32 x 32 gets 4, 48 x 48 and 64
// x 64 get 2, and 65 x 65 or more gets 1. Both sides must reach a limit, so 128 x 16 still gets 8.
int CVzIconEditDlg::stat_StartZoom(CSize size)
{
    if (size.cx >= 65 && size.cy >= 65)
        return 1;
    if (size.cx >= 33 && size.cy >= 33)
        return 2;
    if (size.cx >= 17 && size.cy >= 17)
        return 4;
    return 8;
}

// Turns the icon into a bitmap in which a key colour stands for transparency, then gives bitmap,
// key and colours to the three controls. It leaves their redraw off, and OnInitDialog turns it on
// again.
bool CVzIconEditDlg::InitImage()
{
    HBITMAP hBitmap = nullptr;
    COLORREF clrKey = 0;
    CArray<COLORREF, COLORREF> colours;
    void* pBits = nullptr;
    // A null last argument asks for a bitmap without access to its bits. pBits is not read
    // afterwards; its address only makes the choice.
    if (!m_icon.CreateColorKeyedHBitmap(&hBitmap, &clrKey, &colours, (m_nOptions & kOptionNoBits) != 0 ? nullptr : &pBits) ||
        hBitmap == nullptr)
        return false;
    // Read only for the image's size, from which the starting zoom is chosen.
    BITMAP info = {};
    ::GetObject(hBitmap, sizeof(info), &info);
    m_wndPalette.m_clrTransparent = clrKey;
    // Keeps the controls from painting half-finished states while bitmap, zoom, colours and styles
    // are set one after another.
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_wndEditor), static_cast<CWnd*>(&m_wndViewer),
                       static_cast<CWnd*>(&m_wndPalette)})
        pWnd->SetRedraw(FALSE);
    // The key is set before the bitmap, and in the viewer before RefreshPreview, which reads the
    // viewer's key and puts it back.
    m_wndEditor.SetTransparentColor(clrKey);
    m_wndViewer.SetTransparentColor(clrKey);
    m_wndEditor.SetBitmap(hBitmap, false);
    // Copies the editor's bitmap, so it has to follow SetBitmap.
    RefreshPreview();
    m_wndEditor.SetZoom(stat_StartZoom(CSize(info.bmWidth, info.bmHeight)), false);
    m_wndPalette.SetColors(colours, true, true);
    // The first argument removes bits and the second adds them, so removing all bits replaces the
    // style with the dialog's own value. The same holds for the two calls below.
    m_wndPalette.ModifyPaletteStyle(0xFFFFFFFF, m_dwPaletteStyle, false);
    m_wndEditor.ModifyEditStyle(0xFFFFFFFF, m_dwEditorStyle, false);
    m_wndViewer.ModifyEditStyle(0xFFFFFFFF, m_dwViewerStyle, false);
    return true;
}

// ---- Ending ----

void CVzIconEditDlg::OnOK()
{
    // An operation in progress is ended and a floating selection is merged into the image first,
    // as the bitmap and the undo count are read right after.
    m_wndEditor.EndOperation(false);
    m_wndEditor.CommitSelection();
    // With no undo step, or if the bitmap cannot be turned into an icon, the dialog does not end
    // with IDOK; the press is passed on as a cancel below.
    if (m_wndEditor.GetUndoCount() != 0 && m_icon.AssignFromHBitmap(m_wndEditor.GetBitmap(),
                                                                    m_wndEditor.GetTransparentColor(), nullptr, true) &&
        !m_icon.IsEmpty()) {
        // Done before the base call, while m_hWnd is still the window that was registered with the
        // profile.
        g_CmdManager->ProfileWndRemove(m_hWnd, true);
        CVzNCW<CVzResizableDialog>::OnOK();
        return;
    }
    SendMessage(WM_COMMAND, IDCANCEL);
}

// Decides what happens to unsaved changes on a cancel. bAllow false keeps the dialog open, and
// bSave turns the cancel into an OK; the answers given here let the cancel proceed and drop the
// changes.
void CVzIconEditDlg::QueryCancelChanges(bool& bAllow, bool& bSave)
{
    bAllow = true;
    bSave = false;
}

void CVzIconEditDlg::OnCancel()
{
    // The question is asked only when there is something to undo; an untouched image closes at
    // once.
    if (m_wndEditor.GetUndoCount() != 0) {
        bool bAllow = true, bSave = false;
        QueryCancelChanges(bAllow, bSave);
        // Checked before bSave, so a refusal wins even when saving was asked for too.
        if (!bAllow)
            return;
        if (bSave) {
            // Sent as a command, so saving takes the same path as a press of the OK button.
            SendMessage(WM_COMMAND, IDOK);
            return;
        }
    }
    g_CmdManager->ProfileWndRemove(m_hWnd, true);
    CVzNCW<CVzResizableDialog>::OnCancel();
}

// ---- Commands and their update ----

void CVzIconEditDlg::SetRememberedTool(RememberedTool nWhich, int nTool)
{
    // Stored besides being selected, so that the button without its menu brings back the same tool
    // later.
    m_nRemembered[nWhich] = nTool;
    m_wndEditor.SetTool(nTool);
}

// Carries out an editor command and returns true if it was one of its own. The tables are searched
// first, then the zoom range, then the single commands.
bool CVzIconEditDlg::OnEditCommand(UINT nID)
{
    for (const FixedTool& fixed : kFixedTools) {
        if (fixed.nButton == nID) {
            m_wndEditor.SetTool(fixed.nTool);
            return true;
        }
    }
    for (int i = 0; i < kRememberedCount; ++i) {
        const RememberedRange& range = kRememberedRanges[i];
        // The button alone selects the tool last chosen from its menu.
        if (nID == range.nButton) {
            m_wndEditor.SetTool(m_nRemembered[i]);
            return true;
        }
        // Command 30112 lies in the airbrush range: 30112 - 30094 = 18 is stored at index 1, and
        // the airbrush button selects tool 18 from then on.
        if (nID >= range.nFirstCmd && nID <= range.nLastCmd) {
            SetRememberedTool(RememberedTool(i), int(nID) - range.nOffset);
            return true;
        }
    }
    if (nID >= ID_VZ_ICONEDIT_ZOOM_FIRST && nID <= ID_VZ_ICONEDIT_ZOOM_LAST) {
        // Zoom commands are numbered in a row starting at zoom 1: the first gives 1, the next 2.
        m_wndEditor.SetZoom(int(nID - (ID_VZ_ICONEDIT_ZOOM_FIRST - 1)), true);
        return true;
    }
    switch (nID) {
    case ID_VZ_ICONEDIT_GRID:
        if ((m_wndEditor.GetEditStyle() & CVzImageEditWnd::kStyleGrid) != 0)
            m_wndEditor.ModifyEditStyle(CVzImageEditWnd::kStyleGrid, 0, true);
        else
            m_wndEditor.ModifyEditStyle(0, CVzImageEditWnd::kStyleGrid, true);
        return true;
    case ID_VZ_ICONEDIT_CLEAR:
        m_wndEditor.DeleteSelection(false, true, nullptr);
        return true;
    case ID_VZ_ICONEDIT_UNDO:
        // A positive step goes back in the history and a negative one goes forward.
        m_wndEditor.StepHistory(1);
        return true;
    case ID_VZ_ICONEDIT_REDO:
        m_wndEditor.StepHistory(-1);
        return true;
    case ID_VZ_ICONEDIT_COPY:
        m_wndEditor.CopyToClipboard(false);
        return true;
    case ID_VZ_ICONEDIT_CUT:
        m_wndEditor.CutToClipboard(false, true);
        return true;
    case ID_VZ_ICONEDIT_PASTE:
        m_wndEditor.PasteFromClipboard(true);
        return true;
    case ID_EDIT_SELECT_ALL:
        m_wndEditor.SelectRect(nullptr, true);
        return true;
    default:
        // False lets OnCmdMsg pass the command on to the base class.
        return false;
    }
}

// Mirrors OnEditCommand: a command handled in one needs its state in the other, as both search the
// same tables in the same order.
bool CVzIconEditDlg::OnUpdateEditCommand(UINT nID, CCmdUI* pCmdUI)
{
    const int nTool = m_wndEditor.GetTool();
    for (const FixedTool& fixed : kFixedTools) {
        if (fixed.nButton == nID) {
            pCmdUI->Enable();
            pCmdUI->SetCheck(nTool == fixed.nTool);
            return true;
        }
    }
    for (int i = 0; i < kRememberedCount; ++i) {
        const RememberedRange& range = kRememberedRanges[i];
        if (nID == range.nButton) {
            pCmdUI->Enable();
            // The button is checked for any tool of its range: with tool 18 active, the airbrush
            // button, 17 to 19, is down.
            pCmdUI->SetCheck(nTool >= range.nFirstTool && nTool <= range.nLastTool);
            return true;
        }
        if (nID >= range.nFirstCmd && nID <= range.nLastCmd) {
            pCmdUI->Enable();
            // The menu entry is compared with the remembered tool, not the active one, so the menu
            // shows its last choice even while another button's tool is in use. Remembered tool 18
            // checks command 18 + 30094 = 30112.
            pCmdUI->SetCheck(int(nID) == m_nRemembered[i] + range.nOffset);
            return true;
        }
    }
    if (nID >= ID_VZ_ICONEDIT_ZOOM_FIRST && nID <= ID_VZ_ICONEDIT_ZOOM_LAST) {
        pCmdUI->Enable();
        // The reverse of the sum in OnEditCommand, turning the current zoom back into its command
        // number.
        pCmdUI->SetCheck(int(nID) == m_wndEditor.GetZoom() + int(ID_VZ_ICONEDIT_ZOOM_FIRST - 1));
        return true;
    }
    switch (nID) {
    case ID_VZ_ICONEDIT_GRID:
        pCmdUI->Enable();
        pCmdUI->SetCheck((m_wndEditor.GetEditStyle() & CVzImageEditWnd::kStyleGrid) != 0);
        return true;
    case ID_VZ_ICONEDIT_CLEAR:
    case ID_EDIT_SELECT_ALL:
        pCmdUI->Enable();
        return true;
    case ID_VZ_ICONEDIT_UNDO:
    case ID_VZ_ICONEDIT_REDO: {
        const bool bUndo = nID == ID_VZ_ICONEDIT_UNDO;
        pCmdUI->Enable((bUndo ? m_wndEditor.GetUndoCount() : m_wndEditor.GetRedoCount()) != 0);
        const CString strName =
            GetActionName(m_wndEditor.GetStateAction(bUndo ? -1 : m_wndEditor.GetRedoCount() - 1));
        CString strText = bUndo ? _T("&Undo") : _T("&Redo");
        // An action without a name leaves the plain word; a fill to undo reads "&Undo Fill".
        if (!strName.IsEmpty())
            strText += _T(" ") + strName;
        pCmdUI->SetText(strText);
        return true;
    }
    case ID_VZ_ICONEDIT_COPY:
        pCmdUI->Enable(m_wndEditor.CanCopy(false));
        return true;
    case ID_VZ_ICONEDIT_CUT:
        pCmdUI->Enable(m_wndEditor.CanCut(false));
        return true;
    case ID_VZ_ICONEDIT_PASTE:
        pCmdUI->Enable(m_wndEditor.CanPaste());
        return true;
    default:
        return false;
    }
}

BOOL CVzIconEditDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // With handler info, MFC only asks who would handle the command and nothing may be carried
    // out, so the call goes straight to the base class.
    if (pHandlerInfo == nullptr) {
        if (nCode == CN_COMMAND && OnEditCommand(nID))
            return TRUE;
        // For an update notification MFC passes the CCmdUI object in pExtra, which makes this cast
        // valid.
        if (nCode == int(CN_UPDATE_COMMAND_UI) && OnUpdateEditCommand(nID, static_cast<CCmdUI*>(pExtra)))
            return TRUE;
    }
    return CVzNCW<CVzResizableDialog>::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CVzIconEditDlg::TrackButtonMenu(UINT nID)
{
    const int nIndex = m_wndToolBar.CommandToIndex(nID);
    // A command that is not on the bar has no index, and the request is then ignored.
    if (nIndex >= 0)
        m_wndToolBar.TrackButtonMenu(nIndex, false, true, true);
}

CString CVzIconEditDlg::GetActionName(int nAction) const
{
    // Action 0 has no name, and a number outside the table must not be used as an index; both give
    // an empty string.
    if (nAction < 1 || nAction > CVzImageEditWnd::kActionLast)
        return CString();
    return kActionNames[nAction];
}

// ---- Info labels and preview ----

void CVzIconEditDlg::UpdateInfo()
{
    // A label with no format is switched off, and one with no window yet is skipped.
    if (!m_wndSizeLabel.m_strFormat.IsEmpty() && m_wndSizeLabel.m_hWnd != nullptr) {
        CSize size = m_wndEditor.m_sizeTracked;
        // While a size is being tracked, that size is shown; otherwise the size of the selection,
        // or of the whole image if nothing is selected.
        if (size.cx == 0 && size.cy == 0) {
            CRect rect;
            m_wndEditor.GetSelectionOrImageRect(rect, nullptr, nullptr);
            size = rect.Size();
        }
        CString strText;
        strText.Format(m_wndSizeLabel.m_strFormat, size.cx, size.cy);
        m_wndSizeLabel.SetWindowText(strText);
        m_wndSizeLabel.Invalidate();
    }
    if (!m_wndPositionLabel.m_strFormat.IsEmpty() && m_wndPositionLabel.m_hWnd != nullptr) {
        CString strText;
        // A negative x means that the pointer is not over the image; the text stays empty and
        // clears the label.
        if (m_wndEditor.m_ptPointer.x >= 0)
            strText.Format(m_wndPositionLabel.m_strFormat, m_wndEditor.m_ptPointer.x, m_wndEditor.m_ptPointer.y);
        m_wndPositionLabel.SetWindowText(strText);
        m_wndPositionLabel.Invalidate();
    }
}

// The preview shows the image with its floating selection, transparent pixels in the key colour.
void CVzIconEditDlg::RefreshPreview()
{
    if (m_wndEditor.IsImageEmpty() || m_wndViewer.m_hWnd == nullptr)
        return;
    void* pBits = nullptr;
    // The viewer gets a bitmap of its own, so drawing into the preview cannot alter the image
    // being edited.
    const HBITMAP hCopy = CopyHBitmapArea(m_wndEditor.GetBitmap(), nullptr, &pBits);
    if (hCopy == nullptr)
        return;
    if (m_wndEditor.IsTransparent()) {
        // The surface lives only in this block, so it is finished with the bitmap before the
        // viewer receives it.
        CVzImageEditWnd::CSurfaceDC dc(hCopy);
        const CSize size = m_wndEditor.GetImageSize();
        // Filled with the key first, so pixels that the rendering leaves out show as transparent
        // in the viewer.
        dc.FillSolidRect(0, 0, size.cx, size.cy, m_wndEditor.GetTransparentColor());
        m_wndEditor.RenderWithSelection(dc);
    }
    // Remembered and put back around SetBitmap, so the viewer's key stays the one set by InitImage
    // whatever comes with the new bitmap.
    const COLORREF clrTransparent = m_wndViewer.GetTransparentColor();
    m_wndViewer.SetBitmap(hCopy, true);
    m_wndViewer.GetState().m_clrTransparent = clrTransparent;
}

// ---- Window ----

LRESULT CVzIconEditDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        // The base class handles the new size first; the bars are then laid out for it. The window
        // test is needed because WM_SIZE can arrive before the tool bar is attached.
        const LRESULT lResult = CVzNCW<CVzResizableDialog>::WindowProc(message, wParam, lParam);
        if (wParam != SIZE_MINIMIZED && m_wndToolBar.m_hWnd != nullptr) {
            RepositionBars(0, 0xFFFF, 0);
            m_wndPalette.Invalidate();
            m_wndViewer.Invalidate();
            m_wndEditor.Invalidate();
        }
        return lResult;
    }
    return CVzNCW<CVzResizableDialog>::WindowProc(message, wParam, lParam);
}

BOOL CVzIconEditDlg::PreTranslateMessage(MSG* pMsg)
{
    // Every key-down of the dialog is the editor's first: its shortcuts work wherever the focus is.
    if (pMsg->message == WM_KEYDOWN && m_wndEditor.m_hWnd != nullptr && m_wndEditor.PreTranslateMessage(pMsg))
        return TRUE;
    // The wheel message goes to the focus window, so it is offered to the three controls in turn
    // until one takes it.
    if (pMsg->message == WM_MOUSEWHEEL) {
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_wndEditor), static_cast<CWnd*>(&m_wndPalette),
                           static_cast<CWnd*>(&m_wndViewer)}) {
            if (pWnd->m_hWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
    }
    return CVzNCW<CVzResizableDialog>::PreTranslateMessage(pMsg);
}

// ---- Settings ----

CString CVzIconEditDlg::FormatSettings()
{
    // Stays 0, 0 if the editor has no window to ask.
    CPoint ptScroll(0, 0);
    if (m_wndEditor.m_hWnd != nullptr)
        m_wndEditor.GetScrollPosPoint(ptScroll);
    const int nGrid = (m_wndEditor.GetEditStyle() & CVzImageEditWnd::kStyleGrid) != 0 ? 1 : 0;
    CString strSettings;
    // Writes zoom, scroll position, two colours, tool, nine remembered tools and the grid flag.
    // The order is the stored format, so ApplySettings must read it the same way and a new field
    // changes both.
    strSettings.Format(kSettingsFormat, m_wndEditor.GetZoom(), long(ptScroll.x), long(ptScroll.y),
                       long(m_wndEditor.GetForegroundColor()), long(m_wndEditor.GetBackgroundColor()),
                       long(m_wndEditor.GetTool()), long(m_nRemembered[0]), long(m_nRemembered[1]),
                       long(m_nRemembered[2]), long(m_nRemembered[3]), long(m_nRemembered[4]), long(m_nRemembered[5]),
                       long(m_nRemembered[6]), long(m_nRemembered[7]), long(m_nRemembered[8]), long(nGrid));
    return strSettings;
}

// Restores what FormatSettings wrote. A string with the wrong number of fields is refused as a
// whole; once it is accepted, a value out of range is skipped and the others still apply.
bool CVzIconEditDlg::ApplySettings(const CString& strSettings)
{
    // Indexes follow the field positions; the zoom, field 0, is read into nZoom instead, so v[0]
    // stays 0.
    long v[kSettingsCount] = {};
    int nZoom = 0;
    wchar_t chExtra = 0;
    // The last conversion catches anything after the sixteenth number: a well-formed string yields
    // 16, a short one fewer and one with trailing text 17.
    const int nRead = swscanf(strSettings, L"%d,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld%lc",
                              &nZoom, &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11],
                              &v[12], &v[13], &v[14], &v[15], &chExtra);
    if (nRead != kSettingsCount)
        return false;
    // Zoom comes before the scroll position, since the stored position belongs to the image at
    // that zoom.
    if (nZoom >= CVzImageEditWnd::kZoomMin && nZoom <= CVzImageEditWnd::kZoomMax)
        m_wndEditor.SetZoom(nZoom, true);
    if (v[1] >= 0 && v[2] >= 0 && m_wndEditor.m_hWnd != nullptr) {
        CPoint ptScroll;
        m_wndEditor.GetScrollPosPoint(ptScroll);
        if (ptScroll != CPoint(v[1], v[2]))
            m_wndEditor.ScrollToPosition(int(v[1]), int(v[2]));
    }
    // A stored colour counts only if it fits in 24 bits and is in the present palette, as the
    // palette may differ from the one it was saved with.
    auto acceptColour = [this](long value) {
        return value >= 0 && value < 0x1000000 && m_wndPalette.IndexOfColor(COLORREF(value)) >= 0;
    };
    if (acceptColour(v[3]))
        m_wndPalette.SetForegroundColor(COLORREF(v[3]), true);
    if (acceptColour(v[4]))
        m_wndPalette.SetBackgroundColor(COLORREF(v[4]), true);
    if (v[5] >= 0 && v[5] <= CVzImageEditWnd::kToolLast)
        m_wndEditor.SetTool(int(v[5]));
    // Fields 6 to 14 are the nine remembered tools, in the order of kRememberedRanges.
    for (int i = 0; i < kRememberedCount; ++i) {
        if (v[6 + i] >= 0 && v[6 + i] <= CVzImageEditWnd::kToolLast)
            m_nRemembered[i] = int(v[6 + i]);
    }
    // Only the lowest bit is read, and the grid is set or cleared explicitly, so the style in
    // force before has no influence.
    if ((v[15] & 1) != 0)
        m_wndEditor.ModifyEditStyle(0, CVzImageEditWnd::kStyleGrid, true);
    else
        m_wndEditor.ModifyEditStyle(CVzImageEditWnd::kStyleGrid, 0, true);
    return true;
}

bool CVzIconEditDlg::LoadWindowState(bool bForceHidden)
{
    // The base class restores the placement first, so the scroll position is applied to a window
    // of its final size. Its result is returned whether or not settings are found.
    const bool bResult = CVzNCW<CVzResizableDialog>::LoadWindowState(bForceHidden);
    if (!m_strEntrySettings.IsEmpty()) {
        const CString strSettings = AfxGetApp()->GetProfileString(m_strSection, m_strEntrySettings);
        // A missing entry reads as an empty string, and the editor then keeps the values it was
        // set up with.
        if (!strSettings.IsEmpty())
            ApplySettings(strSettings);
    }
    return bResult;
}

bool CVzIconEditDlg::SaveWindowState()
{
    const bool bResult = CVzNCW<CVzResizableDialog>::SaveWindowState();
    // Without an entry name nothing is written, the same condition under which LoadWindowState
    // reads nothing.
    if (!m_strEntrySettings.IsEmpty())
        AfxGetApp()->WriteProfileString(m_strSection, m_strEntrySettings, FormatSettings());
    return bResult;
}
