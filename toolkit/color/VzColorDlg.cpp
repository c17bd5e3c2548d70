// CVzColorDlg. Sections: construction and data exchange, initialisation, writing a colour into the
// controls, the controls' changes, colour-model persistence.
#include "toolkit/color/VzColorDlg.h"

#include "toolkit/color/models/VzColorPickerModel.h"
#include "toolkit/controls/msgbox/VzShowMsgBox.h"
#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <algorithm>

namespace {

// Lets the user choose a colour through a picker, nine edits and a list of models, and keeps them
// showing the same colour. Changes from the colour controls arrive in OnColorFromControl and typed
// ones in OnEditsChanged; both end in UpdateControls, which writes the other controls and
// m_clrNew. m_bBusy stops the EN_CHANGE messages caused by that writing from starting another
// round, and m_bInitialized holds back the edits and the list until OnInitDialog has prepared the
// controls. The chosen model is read from the application's profile at the start and written on OK
// and on Cancel.
constexpr UINT kLabelIds[CVzColorDlg::kLabelCount] = {
    IDC_VZ_COLOR_MODEL_LABEL, IDC_VZ_COLOR_RED_LABEL,        IDC_VZ_COLOR_GREEN_LABEL, IDC_VZ_COLOR_BLUE_LABEL,
    IDC_VZ_COLOR_CYAN_LABEL,  IDC_VZ_COLOR_MAGENTA_LABEL,    IDC_VZ_COLOR_YELLOW_LABEL, IDC_VZ_COLOR_HUE_LABEL,
    IDC_VZ_COLOR_SATURATION_LABEL, IDC_VZ_COLOR_LIGHT_LABEL, IDC_VZ_COLOR_NEW_LABEL,  IDC_VZ_COLOR_CURRENT_LABEL};
// Three per group, in the order of kEditIds: DoDataExchange pairs spin i with edit i, and
// UpdateControls finds an edit by group and place.
constexpr UINT kSpinIds[CVzColorDlg::kEditCount] = {
    IDC_VZ_COLOR_RED_SPIN, IDC_VZ_COLOR_GREEN_SPIN,   IDC_VZ_COLOR_BLUE_SPIN,       IDC_VZ_COLOR_CYAN_SPIN,
    IDC_VZ_COLOR_MAGENTA_SPIN, IDC_VZ_COLOR_YELLOW_SPIN, IDC_VZ_COLOR_HUE_SPIN, IDC_VZ_COLOR_SATURATION_SPIN,
    IDC_VZ_COLOR_LIGHT_SPIN};
constexpr TCHAR kRangeMessage[] = _T("Value must be in range 0..255");
constexpr int kMaxValue = 255;

// An HLS component as the edits show it: x 255, rounded, at most 255.
int HlsEditValue(double value)
{
    // The half rounds and the min guards the top: 0.5 gives 128, and 1.0 gives 255.
    return std::min(int(value * 255 + 0.5), kMaxValue);
}

// The number an edit holds as the C library reads its leading digits; empty reads 0.
int ReadEditNumber(const CWnd& edit)
{
    CString strText;
    edit.GetWindowText(strText);
    // Text that starts with a letter also reads 0 and so passes the range check as 0.
    return _ttoi(strText);
}

} // namespace

// ---- Construction and data exchange ----

CVzColorDlg::CVzColorDlg(COLORREF clrInitial, COLORREF clrNew, CWnd* pParent)
    : CVzNCW<CVzResizableDialog>(IDD_VZ_COLOR, pParent), m_clrInitial(clrInitial), m_clrNew(clrNew),
      m_wndPicker(CVzColorCtrl::kModelBasicColors), m_wndSwatch(CVzColorCtrl::kModelComparison)
{
    // Loaded without LR_SHARED, so the dialog owns the icon and the destructor must destroy it.
    m_hIcon = HICON(::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_VZ_COLOR), IMAGE_ICON, 0, 0,
                                LR_DEFAULTSIZE));
}

CVzColorDlg::~CVzColorDlg()
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

INT_PTR CVzColorDlg::DoModal()
{
    m_bInitialized = false;
    const INT_PTR nResult = CVzNCW<CVzResizableDialog>::DoModal();
    // The controls' windows are gone once the modal loop ends; lowering the flag keeps the change
    // handlers away from them.
    m_bInitialized = false;
    return nResult;
}

void CVzColorDlg::DoDataExchange(CDataExchange* pDX)
{
    // DDX_Control attaches the members to the dialog's controls, so m_wndModel and the edits can
    // be used only after the base OnInitDialog has run this exchange.
    CVzNCW<CVzResizableDialog>::DoDataExchange(pDX);
    for (int i = 0; i < kEditCount; ++i) {
        DDX_Control(pDX, kSpinIds[i], m_wndSpins[i]);
        DDX_Control(pDX, kEditIds[i], m_wndEdits[i]);
    }
    DDX_Control(pDX, IDC_VZ_COLOR_MODEL, m_wndModel);
    DDX_Control(pDX, IDCANCEL, m_wndCancel);
    DDX_Control(pDX, IDOK, m_wndOk);
    for (int i = 0; i < kLabelCount; ++i)
        DDX_Control(pDX, kLabelIds[i], m_wndLabels[i]);
}

// ---- Initialisation ----

BOOL CVzColorDlg::OnInitDialog()
{
    m_bInitialized = false;
    if (!CVzNCW<CVzResizableDialog>::OnInitDialog())
        return FALSE;
    m_wndModel.ResetContent();
    // The names go in by model index, and the list's position is later used as that index, so the
    // list must not sort its entries.
    for (int i = 0; i < CVzColorCtrl::kChoosableModelCount; ++i) {
        CString strName;
        CVzColorCtrl::GetColorModelName(strName, i);
        m_wndModel.AddString(strName);
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    // Only the text after the last line feed becomes the title: "Choose a colour\nColours" leaves
    // "Colours". An empty caption keeps the template's title.
    const int nLineFeed = m_strCaption.ReverseFind(_T('\n'));
    if (nLineFeed > 0)
        m_strCaption = m_strCaption.Mid(nLineFeed + 1);
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    // Filled before the controls get their windows, because subclassing makes the first layout,
    // which hands these colours to the models.
    m_wndPicker.m_colors = {m_clrInitial, m_clrNew, m_clrInitial};
    m_wndSwatch.m_colors = {m_clrInitial, m_clrInitial, m_clrInitial};
    m_wndModel.SetCurSel(m_wndPicker.m_nModelIndex);
    AnchorControls();
    ShowSizeGripper(true);
    m_wndPicker.SubclassDlgItem(IDC_VZ_COLOR_PICKER, this);
    m_wndSwatch.SubclassDlgItem(IDC_VZ_COLOR_SWATCH, this);
    // The low end goes in wParam and the high end in lParam, so the arrows stay within the range
    // OnEditsChanged accepts.
    for (CVzSpinWnd& spin : m_wndSpins)
        spin.SendMessage(UDM_SETRANGE32, 0, kMaxValue);
    m_bInitialized = true;
    // Handled as if the picker had just reported its colour, which fills all nine edits.
    OnColorFromControl(LPARAM(&m_wndPicker.m_colors));
    m_wndSwatch.SetColor(m_clrInitial, false);
    // Needs the filled list and the subclassed picker; without a stored model the picker keeps the
    // one it was built with.
    LoadColorModel();
    if (!m_strSection.IsEmpty() && !m_strEntryPosition.IsEmpty())
        EnableSaveRestore(m_strSection, m_strEntryPosition, false);
    return TRUE;
}

// The picker grows with the dialog; the right-hand column, the swatch and its labels move with the right
// edge, OK and Cancel with the bottom edge.
void CVzColorDlg::AnchorControls()
{
    // The pairs are percentages of the dialog's width and height for the top left and, where
    // given, the bottom right corner; 0 to 100 across means the control widens.
    AnchorControlById(IDC_VZ_COLOR_MODEL, {0, 0}, {100, 0});
    AnchorControlById(IDC_VZ_COLOR_PICKER, {0, 0}, {100, 100});
    // Starts at 1 to leave out the label of the model list, which stands at index 0.
    for (int i = 1; i < kLabelCount; ++i)
        AnchorControlById(kLabelIds[i], {100, 0});
    for (int i = 0; i < kEditCount; ++i) {
        AnchorControlById(kEditIds[i], {100, 0});
        AnchorControlById(kSpinIds[i], {100, 0});
    }
    AnchorControlById(IDC_VZ_COLOR_SWATCH, {100, 0});
    AnchorControlById(IDOK, {0, 100});
    AnchorControlById(IDCANCEL, {0, 100});
}

// ---- Writing a colour into the controls ----

void CVzColorDlg::UpdateControls(COLORREF colour, bool bRgb, bool bCmy, bool bHsl)
{
    auto show = [this](Group group, int a, int b, int c) {
        const int values[kEditsPerGroup] = {a, b, c};
        for (int i = 0; i < kEditsPerGroup; ++i) {
            CString strText;
            strText.Format(_T("%d"), values[i]);
            // Setting the text raises EN_CHANGE at once, so callers must have m_bBusy set. With
            // three edits a group, group 1 fills edits 3 to 5.
            m_wndEdits[group * kEditsPerGroup + i].SetWindowText(strText);
        }
    };
    // OnEditsChanged leaves out the group being typed in, since rewriting it would replace the
    // user's text and move the caret.
    if (bRgb)
        show(kGroupRgb, GetRValue(colour), GetGValue(colour), GetBValue(colour));
    if (bCmy) {
        // Cyan, magenta and yellow are shown as the inverted red, green and blue.
        const COLORREF inverse = InvertRgb(colour);
        show(kGroupCmy, GetRValue(inverse), GetGValue(inverse), GetBValue(inverse));
    }
    if (bHsl) {
        double hue = 0, saturation = 0, lightness = 0;
        RgbToHls(colour, &hue, &saturation, &lightness);
        show(kGroupHsl, HlsEditValue(hue), HlsEditValue(saturation), HlsEditValue(lightness));
    }
    // SetColor redraws even for an equal colour, so the control that reported the change is spared
    // a second painting. No notification is asked for, since the dialog already knows.
    if (colour != m_wndPicker.m_colors.current)
        m_wndPicker.SetColor(colour, false);
    if (colour != m_wndSwatch.m_colors.current)
        m_wndSwatch.SetColor(colour, false);
    // Taken from the picker after it was set, so the dialog's result is the colour the picker
    // holds.
    m_clrNew = m_wndPicker.m_colors.current;
}

// ---- The controls' changes ----

LRESULT CVzColorDlg::OnColorFromControl(LPARAM lParam)
{
    if (m_bBusy)
        return 0;
    m_bBusy = true;
    // The record belongs to the sending control and may change during the update; the colour is
    // passed by value, so the update works with one fixed colour.
    UpdateControls(reinterpret_cast<const CVzColorCtrl::ColorRecord*>(lParam)->current, true, true, true);
    m_bBusy = false;
    return 0;
}

// The first value out of 0..255 is refused with a message, and the edit holding it gets the focus.
void CVzColorDlg::OnEditsChanged(Group group)
{
    if (!m_bInitialized || m_bBusy)
        return;
    CVzLocalResourceHelper resources;
    CString strMessage;
    if (!g_ResourceManager->LoadString(strMessage, IDS_VZ_COLOR_RANGE))
        strMessage = kRangeMessage;
    // Each way out below has to lower the flag again; left up, it would shut out later changes
    // from the edits and from the colour controls.
    m_bBusy = true;
    int values[kEditsPerGroup] = {};
    for (int i = 0; i < kEditsPerGroup; ++i) {
        CVzEdit& edit = m_wndEdits[group * kEditsPerGroup + i];
        values[i] = ReadEditNumber(edit);
        // After typing 300 the message appears, the edit keeps its text, and the picker, the
        // swatch and m_clrNew stay at the last accepted colour.
        if (values[i] < 0 || values[i] > kMaxValue) {
            UINT nStyle = MB_OK;
            if (g_ResourceManager->IsRightToLeftLanguage() > 0)
                nStyle |= MB_RTLREADING;
            ShowVzMsgBox(m_hWnd, strMessage, nullptr, nStyle);
            edit.SetFocus();
            m_bBusy = false;
            return;
        }
    }
    // Each case turns its three numbers into one RGB colour and has the two other groups rewritten
    // from it.
    switch (group) {
    case kGroupRgb:
        UpdateControls(RGB(values[0], values[1], values[2]), false, true, true);
        break;
    case kGroupCmy:
        UpdateControls(InvertRgb(RGB(values[0], values[1], values[2])), true, false, true);
        break;
    default: {
        // The edits stand as hue, saturation, light, but HlsToRgb is given hue, light, saturation:
        // 10, 20, 30 go in as 10, 30, 20. The cap is needed at the top, where 255.5 / 255 would
        // pass 1.0.
        auto component = [](int v) { return std::min((v + 0.5) / kMaxValue, 1.0); };
        UpdateControls(HlsToRgb(component(values[0]), component(values[2]), component(values[1])), true, true,
                       false);
        break;
    }
    }
    m_bBusy = false;
}

// Only the way of picking changes; the picker keeps its colour, so the edits need no update.
void CVzColorDlg::OnModelChanged()
{
    if (m_bInitialized)
        m_wndPicker.SetColorModel(m_wndModel.GetCurSel());
}

LRESULT CVzColorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Tested before the switch because a registered message has no constant value. The picker and
    // the swatch both report here, and lParam tells whose record to read.
    if (message == CVzColorCtrl::g_nMsgColorChanged)
        return OnColorFromControl(lParam);
    switch (message) {
    case WM_CONTEXTMENU:
        return 0;
    case WM_SIZE: {
        // The base class goes first, so the repaint finds the dialog in its new size.
        const LRESULT lResult = CVzNCW<CVzResizableDialog>::WindowProc(message, wParam, lParam);
        Invalidate(TRUE);
        UpdateWindow();
        return lResult;
    }
    case WM_COMMAND: {
        const UINT nId = LOWORD(wParam), nCode = HIWORD(wParam);
        if (nId == IDC_VZ_COLOR_MODEL && nCode == CBN_SELENDOK) {
            OnModelChanged();
            return 0;
        }
        if (nCode == EN_CHANGE) {
            const UINT* pEdit = std::find(std::begin(kEditIds), std::end(kEditIds), nId);
            if (pEdit != std::end(kEditIds)) {
                // The place in kEditIds gives the group: position 7 is 7 / 3 = 2, the third group.
                // EN_CHANGE from a control not in the table goes on to the base class.
                OnEditsChanged(Group((pEdit - std::begin(kEditIds)) / kEditsPerGroup));
                return 0;
            }
        }
        break;
    }
    default:
        break;
    }
    return CVzNCW<CVzResizableDialog>::WindowProc(message, wParam, lParam);
}

// ---- Colour-model persistence ----

void CVzColorDlg::OnOK()
{
    // Saved before the base class closes the dialog, while the list still has the window that
    // HasColorModelEntry asks for.
    SaveColorModel();
    CVzNCW<CVzResizableDialog>::OnOK();
}

void CVzColorDlg::OnCancel()
{
    // The model is kept even when the user gives up the colour.
    SaveColorModel();
    CVzNCW<CVzResizableDialog>::OnCancel();
}

// Loading and saving share this test. The entry's name must differ from the one for the position,
// because both lie in the same section and would overwrite each other.
bool CVzColorDlg::HasColorModelEntry() const
{
    return !m_strSection.IsEmpty() && !m_strEntryColorModel.IsEmpty() && m_strEntryColorModel != m_strEntryPosition &&
           m_hWnd != nullptr && m_wndModel.m_hWnd != nullptr && AfxGetApp() != nullptr;
}

bool CVzColorDlg::LoadColorModel()
{
    if (!HasColorModelEntry())
        return false;
    // A missing entry comes back as -1 and fails the range test below, as does a stored 15, the
    // comparison model.
    const int nModel = int(AfxGetApp()->GetProfileInt(m_strSection, m_strEntryColorModel, -1));
    if (nModel < 0 || nModel >= CVzColorCtrl::kChoosableModelCount)
        return false;
    m_wndModel.SetCurSel(nModel);
    // Setting the list's selection from code sends no CBN_SELENDOK, so the picker has to be
    // switched here as well.
    m_wndPicker.SetColorModel(nModel);
    return true;
}

bool CVzColorDlg::SaveColorModel()
{
    if (!HasColorModelEntry())
        return false;
    const int nModel = m_wndModel.GetCurSel();
    // With nothing selected the list answers -1, and the stored entry stays as it was.
    if (nModel < 0 || nModel >= CVzColorCtrl::kChoosableModelCount)
        return false;
    return AfxGetApp()->WriteProfileInt(m_strSection, m_strEntryColorModel, nModel) != FALSE;
}
