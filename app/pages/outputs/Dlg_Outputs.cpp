// CDlg_Outputs. Sections: construction, meter state, the channel tree, block display, commands,
// editing.
#include "app/pages/outputs/Dlg_Outputs.h"

#include "meter/MeterFunctions.h"
#include "app/pages/common/PageCommon.h"
#include "app/pages/res/PagesResource.h"
#include "app/shell/SubclassControls.h"
#include "toolkit/controls/tree/VzTreeCtrlItemInfo.h"

using namespace pages;

namespace {

// Mode bits: four analog kinds, digital and PWM.
constexpr int32_t kModeAnalogBits = 1 | 8 | 16 | 32;
// One of the four analog bits, and the value OnSetMode writes for the Analog button.
constexpr int32_t kModeAnalog = 1;
constexpr int32_t kModeDigital = 2;
constexpr int32_t kModePwm = 4;
constexpr int32_t kModeSecondLine = 8;
constexpr int32_t kModeBandAbove = 16;
constexpr int32_t kModeBandBelow = 32;
// Upper end of each tree bar, whose value is m_levelPercent: 50 fills half of it.
constexpr int kLevelMaximum = 100;
// The fields as the page names them, for the refusal of a text that is no number.
constexpr wchar_t kOutOverrideField[] = L"Override";
constexpr wchar_t kOutMinField[] = L"Min";
constexpr wchar_t kOutMaxField[] = L"Max";
constexpr wchar_t kOutLowField[] = L"Low";
constexpr wchar_t kOutHighField[] = L"High";

} // namespace

// Edits, clicks and a new source enable the Set and Revert buttons of their own block. EN_UPDATE
// also arrives when the dialog itself fills a single-line edit, so those handlers must cope with
// texts the user did not type.
BEGIN_MESSAGE_MAP(CDlg_Outputs, CVzResizableDialog)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_OUT_TREE, OnSelChangedTree)
    ON_BN_CLICKED(IDC_OUT_OVERRIDE_SET, OnSetOverride)
    ON_BN_CLICKED(IDC_OUT_OVERRIDE_REVERT, OnRevertOverride)
    ON_BN_CLICKED(IDC_OUT_MODE_SET, OnSetMode)
    ON_BN_CLICKED(IDC_OUT_MODE_REVERT, OnRevertMode)
    ON_BN_CLICKED(IDC_OUT_CHAR_SET, OnSetCharacteristics)
    ON_BN_CLICKED(IDC_OUT_CHAR_REVERT, OnRevertCharacteristics)
    ON_BN_CLICKED(IDC_OUT_OVERRIDE_OFF, OnClickOverride)
    ON_BN_CLICKED(IDC_OUT_OVERRIDE_ON, OnClickOverride)
    ON_EN_UPDATE(IDC_OUT_OVERRIDE_VALUE, OnChangeOverride)
    ON_BN_CLICKED(IDC_OUT_ANALOG, OnClickMode)
    ON_BN_CLICKED(IDC_OUT_DIGITAL, OnClickMode)
    ON_BN_CLICKED(IDC_OUT_PWM, OnClickMode)
    ON_BN_CLICKED(IDC_OUT_ERROR_INDICATION, OnClickMode)
    ON_CBN_SELCHANGE(IDC_OUT_SOURCE, OnClickMode)
    ON_EN_UPDATE(IDC_OUT_MIN, OnChangeCharacteristics)
    ON_EN_UPDATE(IDC_OUT_MAX, OnChangeCharacteristics)
    ON_EN_UPDATE(IDC_OUT_LOW, OnChangeCharacteristics)
    ON_EN_UPDATE(IDC_OUT_HIGH, OnChangeCharacteristics)
    ON_BN_CLICKED(IDC_OUT_INVERT, OnChangeCharacteristics)
    ON_BN_CLICKED(IDC_OUT_HAT, OnChangeCharacteristics)
END_MESSAGE_MAP()

// ---- Construction ----

CDlg_Outputs::CDlg_Outputs(CWnd* pParent) : CVzResizableDialog(IDD_PAGE_OUTPUTS, pParent), m_display(true) {}

// DDX_Control attaches each member to its window on the first exchange; until then the members
// have no window to work on.
void CDlg_Outputs::DoDataExchange(CDataExchange* pDX)
{
    CVzResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OUT_ERROR_INDICATION, m_checkErrorIndication);
    DDX_Control(pDX, IDC_OUT_DISPLAY, m_display);
    DDX_Control(pDX, IDC_OUT_SOURCE, m_comboSource);
    DDX_Control(pDX, IDC_OUT_CHAR_REVERT, m_btnCharRevert);
    DDX_Control(pDX, IDC_OUT_CHAR_SET, m_btnCharSet);
    DDX_Control(pDX, IDC_OUT_MODE_REVERT, m_btnModeRevert);
    DDX_Control(pDX, IDC_OUT_MODE_SET, m_btnModeSet);
    DDX_Control(pDX, IDC_OUT_MIN, m_editMin);
    DDX_Control(pDX, IDC_OUT_MAX, m_editMax);
    DDX_Control(pDX, IDC_OUT_LOW, m_editLow);
    DDX_Control(pDX, IDC_OUT_HIGH, m_editHigh);
    DDX_Control(pDX, IDC_OUT_INVERT, m_checkInvert);
    DDX_Control(pDX, IDC_OUT_HAT, m_checkHat);
    DDX_Control(pDX, IDC_OUT_TREE, m_tree);
    DDX_Control(pDX, IDC_OUT_OVERRIDE_OFF, m_radioOverrideOff);
    DDX_Control(pDX, IDC_OUT_OVERRIDE_ON, m_radioOverrideOn);
    DDX_Control(pDX, IDC_OUT_ANALOG, m_radioAnalog);
    DDX_Control(pDX, IDC_OUT_DIGITAL, m_radioDigital);
    DDX_Control(pDX, IDC_OUT_PWM, m_radioPwm);
    DDX_Control(pDX, IDC_OUT_OVERRIDE_VALUE, m_editOverride);
    DDX_Control(pDX, IDC_OUT_OVERRIDE_SET, m_btnOverrideSet);
    DDX_Control(pDX, IDC_OUT_OVERRIDE_REVERT, m_btnOverrideRevert);
}

BOOL CDlg_Outputs::OnInitDialog()
{
    CVzResizableDialog::OnInitDialog();
    SubclassAllControlsDynamically(m_hWnd);
    AnchorControlById(IDC_OUT_CHAR_GROUP, {0, 0}, {100, 100});
    AnchorControlById(IDC_OUT_DISPLAY, {0, 0}, {100, 100});
    for (UINT id : {IDC_OUT_LOW, IDC_OUT_HIGH, IDC_OUT_LOW_LABEL, IDC_OUT_HIGH_LABEL, IDC_OUT_CHAR_SET,
                    IDC_OUT_CHAR_REVERT})
        AnchorControlById(id, {0, 100}, {0, 100});
    // Must be set before UpdateControls, which reads the channels through this pointer without
    // testing it.
    m_pFunctions = &GetMeterFunctions();
    UpdateControls(false);
    m_tree.m_clrProgressBar = kBarColor;
    return TRUE;
}

// Gives a pointer into m_channels, to be fetched again after anything that may change that vector.
// It is null for an m_nSel of -1 or one past the end: with 3 channels, 2 gives the last one and 3
// gives null.
OutputChannel* CDlg_Outputs::Selected() const
{
    OutputCtrl& outputs = m_pFunctions->m_OutputCtrl;
    if (m_nSel < 0 || size_t(m_nSel) >= outputs.m_channels.size())
        return nullptr;
    return &outputs.m_channels[size_t(m_nSel)];
}

// Looks the channel up anew, so a command can call it after its write and show the state as it is
// then.
bool CDlg_Outputs::HasOverride() const
{
    const OutputChannel* channel = Selected();
    return channel != nullptr && channel->m_overrideAvailable;
}

// The pair's state tells whether its block has edits that are not yet set: the edit handlers turn
// it on, and the Show methods turn it off once they have refilled the block.
void CDlg_Outputs::EnablePair(int setId, int revertId, bool bEnable)
{
    EnableControl(*this, setId, bEnable);
    EnableControl(*this, revertId, bEnable);
}

// ---- Meter state ----

LRESULT CDlg_Outputs::OnMeterState(WPARAM code, LPARAM check)
{
    // The updates below reach for controls, so a message that comes before the window exists is
    // dropped, as is one without the expected check value.
    if (check != kMeterStateCheck || m_hWnd == nullptr)
        return 0;
    // Codes 1, 2 and 5 refill the blocks and so discard edits not yet set. Code 3 refreshes just
    // the live values, which lets a text being typed survive.
    if (code == 1 || code == 2 || code == 5)
        UpdateControls(false);
    else if (code == 3)
        UpdateControls(true);
    return 0;
}

void CDlg_Outputs::UpdateControls(bool bNewValuesOnly)
{
    if (!bNewValuesOnly) {
        const int nChannels = int(m_pFunctions->m_OutputCtrl.m_channels.size());
        // The tree is rebuilt when the number of channels differs, or when m_items is out of step
        // with it. Otherwise the items and the selection stay. This has to precede Selected,
        // because a rebuild resets m_nSel.
        if (nChannels != m_nChannels || int(m_items.size()) != nChannels)
            RebuildTree(nChannels);
        const OutputChannel* channel = Selected();
        if (channel == nullptr) {
            SetChecked(*this, IDC_OUT_OVERRIDE_OFF, false);
            SetChecked(*this, IDC_OUT_OVERRIDE_ON, false);
            SetDlgItemText(IDC_OUT_OVERRIDE_VALUE, L"");
            for (int id : {IDC_OUT_OVERRIDE_OFF, IDC_OUT_OVERRIDE_ON, IDC_OUT_OVERRIDE_VALUE})
                EnableControl(*this, id, false);
            EnablePair(IDC_OUT_OVERRIDE_SET, IDC_OUT_OVERRIDE_REVERT, false);
            ShowMode(false);
            ShowCharacteristics(false);
        } else {
            ShowOverride(channel->m_overrideAvailable);
            // Each block gets its own availability, so a channel may have its mode block enabled
            // while its override stays disabled.
            ShowMode(m_pFunctions->m_OutputCtrl.HasModeBlock(size_t(m_nSel)));
            ShowCharacteristics(channel->m_rangeAvailable);
        }
    }
    // Runs after a full pass too, since a rebuilt tree starts with every bar at 0.
    UpdateNewValues();
}

// ---- The channel tree ----

void CDlg_Outputs::RebuildTree(int nChannels)
{
    m_tree.DeleteAllItems();
    m_nChannels = nChannels;
    // An index into the old list means nothing in the new one, so the selection is dropped.
    m_nSel = -1;
    m_items.clear();
    const OutputCtrl& outputs = m_pFunctions->m_OutputCtrl;
    for (int i = 0; i < nChannels; ++i) {
        const HTREEITEM item = m_tree.InsertItem(outputs.m_channels[size_t(i)].m_description, TVI_ROOT);
        // A failed insertion still takes a slot, so that m_items[i] stays the item of channel i;
        // later loops skip the null.
        m_items.push_back(item);
        if (item == nullptr)
            continue;
        // The item carries its channel's index, which OnSelChangedTree reads back to set m_nSel.
        m_tree.SetItemData(item, DWORD_PTR(i));
        CVzTreeCtrl::TREEITEMINFO_t& info = m_tree.ItemInfoRef(item);
        info.m_nEditorKind = CVzTreeCtrl::editorSolidProgress;
        info.m_nValueWidth = kBarWidth;
        info.m_nProgressMinimum = 0;
        info.m_nProgressMaximum = kLevelMaximum;
        info.m_nProgressValue = 0;
    }
    // A lone channel needs no choice by the user. Setting m_nSel here lets the rest of
    // UpdateControls fill the blocks for it at once.
    if (nChannels == 1 && m_items[0] != nullptr) {
        m_tree.MarkItemSelected(m_items[0], true);
        m_nSel = 0;
    }
}

// The bars, the labels' values and the display's markers follow the meter; the blocks do not.
void CDlg_Outputs::UpdateNewValues()
{
    const OutputCtrl& outputs = m_pFunctions->m_OutputCtrl;
    if (const OutputChannel* channel = Selected()) {
        // Without a present value the display keeps the marker it has.
        if (channel->m_valuePresent)
            m_display.SetOutputValue(channel->m_value);
        // A negative source would turn into a huge size_t and fail this test, so the one
        // comparison guards both ends of the index.
        if (size_t(channel->m_source) < outputs.m_inputValues.size())
            m_display.SetInputValue(outputs.m_inputValues[size_t(channel->m_source)]);
    }
    bool bChanged = false;
    // Both sizes bound the loop because an update of the live values does not rebuild the tree, so
    // the channel list may have another length than m_items.
    for (size_t i = 0; i < m_items.size() && i < outputs.m_channels.size(); ++i) {
        const HTREEITEM item = m_items[i];
        if (item == nullptr)
            continue;
        const OutputChannel& channel = outputs.m_channels[i];
        CVzTreeCtrl::TREEITEMINFO_t& info = m_tree.ItemInfoRef(item);
        // An unchanged level skips the item whole, with neither a new label nor a repaint.
        if (info.m_nProgressValue == channel.m_levelPercent)
            continue;
        info.m_nProgressValue = channel.m_levelPercent;
        // A value outside its range leaves the previous label in place. With a range of 4 to 20,
        // 12 is shown as "(12.0)" after the description, while 3.8 does not touch the text.
        if (channel.m_value >= channel.m_valueMin && channel.m_value <= channel.m_valueMax) {
            CString label;
            label.Format(L"%s (%.1f)", channel.m_description.GetString(), channel.m_value);
            m_tree.SetItemText(item, label);
        }
        // A negative level takes the bar away, and a later level of 0 or more brings it back.
        info.m_nEditorKind = channel.m_levelPercent < 0 ? CVzTreeCtrl::editorNone : CVzTreeCtrl::editorSolidProgress;
        RECT value = {};
        // Of all the rectangles just the value's is asked for, so the bar is invalidated and not
        // the whole tree.
        if (m_tree.ComputeItemRects(item, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &value, nullptr))
            m_tree.InvalidateRect(&value, TRUE);
        bChanged = true;
    }
    // One UpdateWindow after the loop paints the changed bars together, without waiting for the
    // next paint message.
    if (bChanged)
        m_tree.UpdateWindow();
}

void CDlg_Outputs::OnSelChangedTree(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    const HTREEITEM caret = m_tree.GetCaretItem();
    // Without a caret item the index is -1, which Selected answers with null, so the blocks are
    // emptied and disabled.
    int index = caret != nullptr ? int(m_tree.GetItemData(caret)) : -1;
    if (index >= m_nChannels)
        index = -1;
    // A repeated notice for the same channel must not refill the blocks, as that would discard
    // what the user has typed.
    if (index == m_nSel)
        return;
    // Set before the update, which reads the channel through Selected. Edits left unset for the
    // previous channel are lost here.
    m_nSel = index;
    UpdateControls(false);
}

// ---- Block display ----

void CDlg_Outputs::ShowOverride(bool bFlag)
{
    const OutputChannel* channel = Selected();
    const bool bOn = channel != nullptr && channel->m_overrideAvailable && channel->m_overrideOn;
    // With bFlag false neither button is checked. With it true exactly one is: On for an active
    // override, Off otherwise.
    SetChecked(*this, IDC_OUT_OVERRIDE_ON, bFlag && bOn);
    SetChecked(*this, IDC_OUT_OVERRIDE_OFF, bFlag && !bOn);
    SetDlgItemText(IDC_OUT_OVERRIDE_VALUE,
                   bFlag && channel != nullptr ? m_pFunctions->m_OutputCtrl.GetOverrideText(size_t(m_nSel)) : CString());
    for (int id : {IDC_OUT_OVERRIDE_OFF, IDC_OUT_OVERRIDE_ON, IDC_OUT_OVERRIDE_VALUE})
        EnableControl(*this, id, bFlag);
    // Comes last, because filling the edit above can run OnChangeOverride, which may enable the
    // pair.
    EnablePair(IDC_OUT_OVERRIDE_SET, IDC_OUT_OVERRIDE_REVERT, false);
}

void CDlg_Outputs::ShowMode(bool bFlag)
{
    const OutputChannel* channel = Selected();
    // Without a channel both values are 0, so every bit test below fails and the three mode
    // buttons end up unchecked and disabled.
    const int32_t mode = channel ? channel->m_mode : 0;
    const int32_t mask = channel ? channel->m_modeMask : 0;
    // Any of the four analog bits checks this button: the bits add up to 57, and a mode of 16
    // gives 16 & 57 = 16, which is not zero.
    SetChecked(*this, IDC_OUT_ANALOG, (mode & kModeAnalogBits) != 0);
    SetChecked(*this, IDC_OUT_DIGITAL, (mode & kModeDigital) != 0);
    SetChecked(*this, IDC_OUT_PWM, (mode & kModePwm) != 0);
    // The mask decides which modes can be chosen. A mask of 3 enables Analog (bit 1) and Digital
    // (bit 2) but leaves PWM disabled.
    EnableControl(*this, IDC_OUT_ANALOG, bFlag && (mask & kModeAnalogBits) != 0);
    EnableControl(*this, IDC_OUT_DIGITAL, bFlag && (mask & kModeDigital) != 0);
    EnableControl(*this, IDC_OUT_PWM, bFlag && (mask & kModePwm) != 0);
    // The names belong to the channel, so those of the previous one have to go before new ones are
    // added.
    m_comboSource.ResetContent();
    if (channel != nullptr) {
        for (size_t i = 0; i < channel->m_sourceNames.size(); ++i) {
            const int row = m_comboSource.AddString(channel->m_sourceNames[i]);
            // The source index travels as item data, and OnSetMode sends that and not the row
            // number.
            if (row >= 0)
                m_comboSource.SetItemData(row, DWORD_PTR(i));
        }
        // A source outside the names leaves the box without a selection, and OnSetMode then writes
        // no source.
        if (size_t(channel->m_source) < channel->m_sourceNames.size())
            m_comboSource.SetCurSel(channel->m_source);
    }
    EnableControl(*this, IDC_OUT_SOURCE, bFlag && channel != nullptr && channel->m_sourceSettable);
    SetChecked(*this, IDC_OUT_ERROR_INDICATION, channel != nullptr && channel->m_errorIndicationOn);
    EnableControl(*this, IDC_OUT_ERROR_INDICATION,
                  bFlag && channel != nullptr && channel->m_errorIndicationAvailable);
    EnablePair(IDC_OUT_MODE_SET, IDC_OUT_MODE_REVERT, false);
}

void CDlg_Outputs::ShowCharacteristics(bool bFlag)
{
    const OutputChannel* channel = Selected();
    SetDlgItemText(IDC_OUT_MIN, channel ? channel->m_minText : CString());
    SetDlgItemText(IDC_OUT_MAX, channel ? channel->m_maxText : CString());
    SetDlgItemText(IDC_OUT_LOW, channel ? channel->m_lowText : CString());
    SetDlgItemText(IDC_OUT_HIGH, channel ? channel->m_highText : CString());
    const int32_t flags = channel ? channel->m_flags : 0;
    const int32_t allowed = channel ? channel->m_allowedFlags : 0;
    SetChecked(*this, IDC_OUT_INVERT, (flags & CButtonOutput::kFlagInverted) != 0);
    SetChecked(*this, IDC_OUT_HAT, (flags & CButtonOutput::kFlagHat) != 0);
    // Min and Max depend on one availability flag, Low and High on another, so either pair can be
    // editable while the other is disabled.
    const bool bLevels = bFlag && channel != nullptr && channel->m_minMaxAvailable;
    const bool bPoints = bFlag && channel != nullptr && channel->m_lowHighAvailable;
    EnableControl(*this, IDC_OUT_MIN, bLevels);
    EnableControl(*this, IDC_OUT_MAX, bLevels);
    EnableControl(*this, IDC_OUT_LOW, bPoints);
    EnableControl(*this, IDC_OUT_HIGH, bPoints);
    EnableControl(*this, IDC_OUT_INVERT, bFlag && (allowed & CButtonOutput::kFlagInverted) != 0);
    EnableControl(*this, IDC_OUT_HAT, bFlag && (allowed & CButtonOutput::kFlagHat) != 0);
    if (channel == nullptr) {
        m_display.SetActive(false, false);
    } else {
        m_display.SetActive(true, true);
        m_display.SetOutputRange(channel->m_valueMin, channel->m_valueMax, channel->m_valueUnit);
        // The mode is compared as a whole and not bit by bit: exactly 16 gives 1, exactly 32 gives
        // -1, and anything else gives 0, meaning no band.
        const int band = channel->m_mode == kModeBandAbove ? 1 : channel->m_mode == kModeBandBelow ? -1 : 0;
        m_display.SetCharacteristic(channel->m_mode == kModeDigital, channel->m_mode == kModeSecondLine, band,
                                    channel->m_lowHighUnit, channel->m_min, channel->m_max, channel->m_low,
                                    channel->m_high, flags);
        if (channel->m_valuePresent)
            m_display.SetOutputValue(channel->m_value);
    }
    // Has to stay last. Setting the texts above sends EN_UPDATE, and OnChangeCharacteristics
    // enables this pair whenever Min or Low is still enabled from the previous display.
    EnablePair(IDC_OUT_CHAR_SET, IDC_OUT_CHAR_REVERT, false);
}

// ---- Commands ----

void CDlg_Outputs::ShowAfterCommand()
{
    // Fetched anew, as the command may have changed the channel. All three blocks are refilled
    // after success and failure alike, so they show what the channel holds and not what was typed.
    const OutputChannel* channel = Selected();
    if (channel == nullptr)
        return;
    ShowCharacteristics(channel->m_rangeAvailable);
    ShowMode(m_pFunctions->m_OutputCtrl.HasModeBlock(size_t(m_nSel)));
    ShowOverride(channel->m_overrideAvailable);
}

void CDlg_Outputs::OnSetOverride()
{
    const OutputChannel* channel = Selected();
    if (channel == nullptr || !channel->m_overrideAvailable)
        return;
    double value = 0.0;
    const bool bOn = IsChecked(*this, IDC_OUT_OVERRIDE_ON);
    OutputCtrl& outputs = m_pFunctions->m_OutputCtrl;
    CString refusal;
    // Switching the override off does not read the field, so an unreadable text cannot block it;
    // value then stays 0.0. A text that fails to parse stops the && in the next statement before
    // SetOverride is called.
    const bool bParsed =
        !bOn || ReadFieldNumber(*this, IDC_OUT_OVERRIDE_VALUE, kOutOverrideField, value, refusal);
    const bool bDone = bParsed && outputs.SetOverride(size_t(m_nSel), value, bOn);
    // The block is refilled before a failure is reported, so a refused text is already replaced by
    // the stored one.
    ShowOverride(HasOverride());
    if (!bDone)
        ShowCommandFailed(*this, bParsed ? outputs.m_refusalText : refusal);
}

void CDlg_Outputs::OnRevertOverride()
{
    // Refilling from the stored channel discards the edits and disables the pair; no setter is
    // called.
    if (Selected() != nullptr)
        ShowOverride(HasOverride());
}

// Each write runs only while the ones before it succeeded.
void CDlg_Outputs::OnSetMode()
{
    const OutputChannel* channel = Selected();
    if (channel == nullptr || !m_pFunctions->m_OutputCtrl.HasModeBlock(size_t(m_nSel)))
        return;
    OutputCtrl& outputs = m_pFunctions->m_OutputCtrl;
    const size_t index = size_t(m_nSel);
    // What the channel offers is read before the first write, since channel points into m_channels
    // and is not used again once the setters run.
    const bool bHasMask = channel->m_modeMask != 0;
    const bool bHasSource = channel->m_sourceSettable;
    const bool bHasErrorIndication = channel->m_errorIndicationAvailable;
    bool bDone = true;
    if (bHasMask) {
        // The buttons are tried in the order PWM, Digital, Analog. If none is checked the mode is
        // 0, which is not written and does not count as a failure, so the source and the error
        // indication still follow.
        const int32_t mode = IsChecked(*this, IDC_OUT_PWM)       ? kModePwm
                             : IsChecked(*this, IDC_OUT_DIGITAL) ? kModeDigital
                             : IsChecked(*this, IDC_OUT_ANALOG)  ? kModeAnalog
                                                                 : 0;
        if (mode != 0)
            bDone = outputs.SetMode(index, mode);
    }
    // Without a selection the row is negative, and the source is skipped while bDone keeps its
    // value.
    const int row = m_comboSource.GetCurSel();
    if (bHasSource && row >= 0)
        bDone = bDone && outputs.SetSource(index, int32_t(m_comboSource.GetItemData(row)));
    if (bHasErrorIndication)
        bDone = bDone && outputs.SetErrorIndication(index, IsChecked(*this, IDC_OUT_ERROR_INDICATION));
    // Runs even if a write failed, because the earlier ones may have taken effect: after a failed
    // SetSource the new mode can already be in place.
    ShowAfterCommand();
    if (!bDone)
        ShowCommandFailed(*this);
}

void CDlg_Outputs::OnRevertMode()
{
    // Takes the mode, the source and the error indication back together, as they share one block.
    if (Selected() != nullptr)
        ShowMode(m_pFunctions->m_OutputCtrl.HasModeBlock(size_t(m_nSel)));
}

void CDlg_Outputs::OnSetCharacteristics()
{
    const OutputChannel* channel = Selected();
    if (channel == nullptr || !channel->m_rangeAvailable)
        return;
    OutputCtrl& outputs = m_pFunctions->m_OutputCtrl;
    const size_t index = size_t(m_nSel);
    // Copied before any setter runs, for the same reason as in OnSetMode.
    const bool bLevels = channel->m_minMaxAvailable;
    const bool bPoints = channel->m_lowHighAvailable;
    // Both pairs are written with the same flags, so whichever pair the channel has carries the
    // Hat and Invert choices along.
    const int32_t flags = (IsChecked(*this, IDC_OUT_HAT) ? CButtonOutput::kFlagHat : 0) |
                          (IsChecked(*this, IDC_OUT_INVERT) ? CButtonOutput::kFlagInverted : 0);
    double minimum = 0.0, maximum = 0.0, low = 0.0, high = 0.0;
    // The first field without a number is the one the refusal names.
    CString refusal;
    // A pair the channel lacks is not read, and its numbers stay 0.0 unused. The fields are tried
    // as Max, Min, Low, High: if both Max and High are unreadable, the refusal names Max.
    const bool bParsed = (!bLevels || (ReadFieldNumber(*this, IDC_OUT_MAX, kOutMaxField, maximum, refusal) &&
                                       ReadFieldNumber(*this, IDC_OUT_MIN, kOutMinField, minimum, refusal))) &&
                         (!bPoints || (ReadFieldNumber(*this, IDC_OUT_LOW, kOutLowField, low, refusal) &&
                                       ReadFieldNumber(*this, IDC_OUT_HIGH, kOutHighField, high, refusal)));
    // Both pairs are checked before either is written, so a refused pair leaves the other as the
    // meter has it.
    bool bDone = bParsed && (!bLevels || outputs.CheckMinMax(index, minimum, maximum, flags)) &&
                 (!bPoints || outputs.CheckLowHigh(index, low, high, flags));
    if (bDone && bLevels)
        bDone = outputs.SetMinMax(index, minimum, maximum, flags);
    // Runs after SetMinMax has succeeded or was not needed; if it fails here, Min and Max have
    // already been written.
    if (bDone && bPoints)
        bDone = outputs.SetLowHigh(index, low, high, flags);
    ShowAfterCommand();
    // A text that could not be read is reported with its own refusal, and a failed check or write
    // with the one kept in m_refusalText.
    if (!bDone)
        ShowCommandFailed(*this, bParsed ? outputs.m_refusalText : refusal);
}

void CDlg_Outputs::OnRevertCharacteristics()
{
    // Restores the four texts, both check boxes and the drawn characteristic from the stored
    // channel.
    if (const OutputChannel* channel = Selected())
        ShowCharacteristics(channel->m_rangeAvailable);
}

// ---- Editing ----

void CDlg_Outputs::OnClickOverride()
{
    // A click changes just the buttons here; nothing is written until Set.
    EnablePair(IDC_OUT_OVERRIDE_SET, IDC_OUT_OVERRIDE_REVERT, true);
}

// Typing a value selects the override; the text a display puts in changes nothing.
void CDlg_Outputs::OnChangeOverride()
{
    // The stored text is what ShowOverride puts in the field, so an equal text counts as no edit,
    // even if the user typed it back by hand.
    const CString current =
        Selected() != nullptr ? m_pFunctions->m_OutputCtrl.GetOverrideText(size_t(m_nSel)) : CString();
    if (!IsControlEnabled(*this, IDC_OUT_OVERRIDE_VALUE) || ControlText(*this, IDC_OUT_OVERRIDE_VALUE) == current)
        return;
    EnablePair(IDC_OUT_OVERRIDE_SET, IDC_OUT_OVERRIDE_REVERT, true);
    // Both buttons are set, since checking a radio button from code does not clear the others in
    // its group as a click would.
    SetChecked(*this, IDC_OUT_OVERRIDE_OFF, false);
    SetChecked(*this, IDC_OUT_OVERRIDE_ON, true);
}

void CDlg_Outputs::OnClickMode()
{
    // Needs no test for changes made by the dialog itself: checking a button or selecting a row
    // from code sends no click or selection notice.
    EnablePair(IDC_OUT_MODE_SET, IDC_OUT_MODE_REVERT, true);
}

void CDlg_Outputs::OnChangeCharacteristics()
{
    // Min and Max are enabled together, as are Low and High, so testing one of each covers all
    // four fields. Texts filled in while both pairs are disabled leave the buttons alone.
    if (IsControlEnabled(*this, IDC_OUT_MIN) || IsControlEnabled(*this, IDC_OUT_LOW))
        EnablePair(IDC_OUT_CHAR_SET, IDC_OUT_CHAR_REVERT, true);
}
