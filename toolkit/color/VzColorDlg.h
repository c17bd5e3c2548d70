// CVzColorDlg: the toolkit's modal "Select color ..." dialog (template 30001). A large colour control
// whose model the user picks from a combo box, nine number edits for the RGB, CMY and HSL values and a
// swatch of the new colour above the one the dialog started with all show one colour. After IDOK
// m_clrNew holds the choice. The grid's colour cell and the colour palette window open it.
#pragma once

#include "toolkit/color/VzColorCtrl.h"
#include "toolkit/color/res/ColorDialogResource.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/combo/VzComboBox.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/controls/ranges/VzSpinWnd.h"
#include "toolkit/controls/statics/VzLabel.h"

class CVzColorDlg : public CVzNCW<CVzResizableDialog>
{
public:
    // The three edit groups, each in the order red, green, blue / cyan, magenta, yellow / hue,
    // saturation, light.
    enum Group
    {
        kGroupRgb,
        kGroupCmy,
        kGroupHsl,
        kGroupCount
    };
    static constexpr int kEditsPerGroup = 3;
    static constexpr int kEditCount = kGroupCount * kEditsPerGroup;
    static constexpr int kLabelCount = 12;
    static constexpr UINT kEditIds[kEditCount] = {IDC_VZ_COLOR_RED,  IDC_VZ_COLOR_GREEN,      IDC_VZ_COLOR_BLUE,
                                                  IDC_VZ_COLOR_CYAN, IDC_VZ_COLOR_MAGENTA,    IDC_VZ_COLOR_YELLOW,
                                                  IDC_VZ_COLOR_HUE,  IDC_VZ_COLOR_SATURATION, IDC_VZ_COLOR_LIGHT};

    CVzColorDlg(COLORREF clrInitial, COLORREF clrNew, CWnd* pParent = nullptr);
    ~CVzColorDlg() override;

    INT_PTR DoModal() override;
    // The colour model remembered under m_strSection / m_strEntryColorModel; false without one.
    virtual bool LoadColorModel();
    virtual bool SaveColorModel();

    COLORREF m_clrInitial;
    COLORREF m_clrNew;
    // Set before DoModal: a caption replacing the template's (the text after its last line feed).
    CString m_strCaption;
    // Set before DoModal to remember the window position and the colour model in the profile.
    CString m_strSection;
    CString m_strEntryPosition;
    CString m_strEntryColorModel;

    CVzSpinWnd m_wndSpins[kEditCount];
    CVzEdit m_wndEdits[kEditCount];
    CVzComboBox m_wndModel;
    CVzButton m_wndCancel;
    CVzButton m_wndOk;
    CVzLabel m_wndLabels[kLabelCount];
    CVzColorCtrl m_wndPicker;
    CVzColorCtrl m_wndSwatch;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Writes the colour into the groups asked for and into the two colour controls.
    void UpdateControls(COLORREF colour, bool bRgb, bool bCmy, bool bHsl);
    LRESULT OnColorFromControl(LPARAM lParam);
    void OnEditsChanged(Group group);
    void OnModelChanged();
    bool HasColorModelEntry() const;
    void AnchorControls();

    bool m_bInitialized = false;
    HICON m_hIcon = nullptr;
    bool m_bBusy = false;
};
