// CVzWS: the window-state layer of the toolkit's dialogs. Over its dialog base it saves and restores
// the window placement as a profile string, owns the size gripper in the bottom-right corner, shows
// the system menu through the toolkit's menus (watched by timer nSystemMenuTimerId) and paints the
// dialog background and the static controls' background through the current theme.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/controls/dialogs/VzWSGripper.h"

template <class TBase, UINT nSystemMenuTimerId> class CVzWS : public TBase
{
public:
    static constexpr UINT kSystemMenuTimerId = nSystemMenuTimerId;
    // The period of the timer that notices the system menu has closed.
    static constexpr UINT kSystemMenuTimerPeriod = 20;

    using TBase::TBase;

    virtual void ShowSizeGripper(bool bShow);
    virtual bool SaveWindowState();
    virtual bool LoadWindowState(bool bForceHidden);
    // Null texts count as empty. Saving at destruction is switched on, then the placement is loaded.
    virtual bool EnableSaveRestore(LPCTSTR lpszSection, LPCTSTR lpszEntry, bool bForceHidden = false);
    virtual void DisableSaveRestore();
    // At the point (screen) or, without one, under the caption; true while the menu is tracked.
    virtual bool TrackSystemMenu(const POINT* pPoint, bool bFromKeyboard);
    virtual void CreateSizeGripper();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    bool IsGripperShown() const { return m_bGripperShown; }
    bool IsSystemMenuOpen() const { return m_bSystemMenuOpen; }
    CVzWSGripper& GetGripper() { return m_wndGripper; }
    // -1: the theme paints the background.
    COLORREF m_clrBackground = COLORREF(-1);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CString m_strProfileSection;
    CString m_strProfileEntry;
    bool m_bSaveAtDestroy = false;
    bool m_bSystemMenuOpen = false;
    bool m_bGripperShown = false;
    bool m_bGripperMirrored = false;
    // Set by dialogs whose plain children become toolkit controls after initialisation; never cleared.
    bool m_bSubclassChildren = false;
    CVzWSGripper m_wndGripper;

private:
    // Makes the gripper window in the corner, shown as m_bGripperShown says.
    void MakeGripperWindow();
    // ---- message handling, each answering as the window procedure does ----
    LRESULT OnInitialisation(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnWindowPosChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    bool OnNcMouse(UINT message, UINT nHitTest);
    LRESULT OnPaint();
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    LRESULT OnPrint(UINT message, WPARAM wParam, LPARAM lParam);
    void PrintNonClient(HDC hDC);
    LRESULT OnControlColor(UINT message, WPARAM wParam, LPARAM lParam);

    // The background: the theme's or the fixed colour (see m_clrBackground).
    void PaintBackground(CDC& dc);
    bool HasMessageHandler(UINT message) const;
    void MoveGripperToCorner();
    bool IsMirrored() const;
};
