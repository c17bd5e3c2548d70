// The ActiveX items of dialog templates: taken out of a template before the dialog is created, kept
// while it is created, and made through the dialog's control container when it initialises.
#pragma once

#include "framework/include/afxwin.h"

#include <vector>

struct AFX_DIALOGCONTROLITEM
{
    CLSID clsid;
    DWORD dwStyle;
    // In dialog units.
    RECT rect;
    UINT nID;
    // The item's place among the template's items.
    int nIndex;
};

// The template's items that name a control by class id; when there are any, *phStripped receives a copy
// of the template without them, which the caller frees (GlobalFree). FALSE when the copy cannot be made.
BOOL AfxSplitDialogControlItems(const DLGTEMPLATE* pTemplate, std::vector<AFX_DIALOGCONTROLITEM>& items,
                                HGLOBAL* phStripped);

// Keeps a dialog's control items while its window is created, for its WM_INITDIALOG. The items wait on a
// per-thread stack: a dialog created while another initialises keeps its own.
class CDialogControlItemsScope
{
public:
    CDialogControlItemsScope(CDialog* pDialog, std::vector<AFX_DIALOGCONTROLITEM> items);
    ~CDialogControlItemsScope();
    CDialogControlItemsScope(const CDialogControlItemsScope&) = delete;
    CDialogControlItemsScope& operator=(const CDialogControlItemsScope&) = delete;

private:
    bool m_bPushed;
};

// Creates the control items kept for the dialog (none kept: nothing to do) in their tab-order places;
// FALSE when one cannot be created.
BOOL AfxCreateDialogControlItems(CDialog* pDialog);
