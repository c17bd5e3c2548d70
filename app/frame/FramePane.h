// Dialogs that are panes of the main frame. Their dialog navigation takes every key sent to their
// controls, so the keys the frame acts on go on to the frame: the system keys (Alt alone, Alt with a
// letter), every key while Alt has put the menu bar into its keyboard mode, and F6 and Shift+F6, the
// frame's keys from pane to pane.
#pragma once

#include "framework/include/afxwin.h"

bool IsKeyForTheFrame(const CWnd& pane, const MSG& msg);

template <class TDialog> class CFramePane : public TDialog
{
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (IsKeyForTheFrame(*this, *pMsg))
            return FALSE;
        return TDialog::PreTranslateMessage(pMsg);
    }
};
