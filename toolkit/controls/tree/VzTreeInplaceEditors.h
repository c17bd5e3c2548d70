// The tree control's in-place editors: a themed edit for labels and edit values, and a themed combo
// box for drop-down values. Both are children of the tree, commit their text to it on Enter and on
// losing the focus, close on Escape, and delete themselves when their window goes.
#pragma once

#include "toolkit/controls/combo/VzComboBox.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/tree/VzTreeCtrl.h"

class CVzTreeCtrl::CInplaceEdit : public CVzEdit, public CVzHookSpy
{
public:
    // Inner margins of the frame drawn in the non-client area.
    static constexpr int kMarginLeft = 3, kMarginTop = 2, kMarginRight = 2, kMarginBottom = 2;

    explicit CInplaceEdit(bool bLabelMode);

    // Creates the window; on failure the object is deleted, so the caller never keeps it.
    static CInplaceEdit* stat_Create(bool bLabelMode, DWORD dwStyle, const RECT& rect, CVzTreeCtrl* pTree);

    bool IsLabelMode() const { return (m_nFlags & kLabelMode) != 0; }
    bool OnHookSpyKeyMsg(MSG& msg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    void PostNcDestroy() override;

private:
    static constexpr BYTE kLabelMode = 0x01, kApplied = 0x02, kCancelled = 0x04, kClosing = 0x08,
                          kDeleteWithWindow = 0x10;

    // Reports the text once unless cancelled.
    void ApplyOnce();
    // Destroys the window (and so this object) and tells the tree; touches nothing of this afterwards.
    void Close();

    BYTE m_nFlags;
};

class CVzTreeCtrl::CInplaceComboBox : public CVzComboBox
{
public:
    // Creates the window; on failure the object is deleted, so the caller never keeps it.
    static CInplaceComboBox* stat_Create(DWORD dwStyle, const RECT& rect, CVzTreeCtrl* pTree);

    bool OnHookSpyKeyMsg(MSG& msg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    static constexpr BYTE kApplied = 0x01, kClosing = 0x02, kDeleteWithWindow = 0x04;

    void ApplyOnce();
    // Destroys the window and so this object.
    void Close();
    bool HasFocusInside() const;

    BYTE m_nFlags = 0;
};
