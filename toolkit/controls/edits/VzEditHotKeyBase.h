// An edit that captures one keyboard shortcut instead of text: the key combination pressed while it
// has the focus becomes its accelerator, shown by the key names of the current keyboard layout. The
// customization's keyboard page and the grid's hot-key cell build on it and on its key naming.
#pragma once

#include "toolkit/controls/edits/VzEditBase.h"

class CVzEditHotKeyBase : public CVzEditBase
{
    DECLARE_DYNCREATE(CVzEditHotKeyBase)
public:
    static constexpr BYTE kOptCaptureTab = 0x01;
    static constexpr BYTE kModifierFlags = FSHIFT | FCONTROL | FALT;
    static constexpr int kKeyNameMax = 256;

    // Joins the modifier names of an accelerator text.
    static CString g_strKeySeparator;

    CVzEditHotKeyBase();

    virtual void GetEmptyKeyText(CString& strText) const;
    virtual void GetKeyText(CString& strText) const;
    virtual bool OnAccelChanging(const ACCEL& accelOld, const ACCEL& accelNew);
    virtual void OnAccelChanged() {}
    virtual void OnKeyAssigned() {}
    virtual bool IsResetKey(const ACCEL& accel) const;
    virtual bool IsKeyNeedingModifier(WORD nKey) const;
    virtual bool IsKeyIgnored(WORD nKey) const;

    ACCEL& AccelRef() { return m_accel; }
    void SetAccel(const ACCEL& accel);
    void ResetKey();
    void ResetKeyAndText();
    bool HasKey() const { return m_accel.key != 0; }
    bool IsEmpty() const { return m_accel.key == 0 && m_accel.fVirt == 0; }
    WORD GetKeyCode() const { return m_accel.key; }
    BYTE GetModifierFlags() const { return m_accel.fVirt; }
    void SetModifierMask(BYTE nFlags) { m_nModifierMask = BYTE(nFlags & kModifierFlags); }
    BYTE GetModifierMask() const { return m_nModifierMask; }
    bool IsTabCaptured() const { return (m_nHotKeyOptions & kOptCaptureTab) != 0; }
    void SetTabCaptured(bool bCapture);
    void RefreshText();

    static CString stat_FormatAccelText(const ACCEL& accel);
    static CString stat_GetKeyName(HKL hKeyboardLayout, WORD nKey, LPCTSTR lpszSeparator, bool bCapitalize);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CaptureKey(WORD nKey);

    BYTE m_nHotKeyOptions = 0;
    BYTE m_nModifierMask = 0;
    ACCEL m_accel = {};
};
