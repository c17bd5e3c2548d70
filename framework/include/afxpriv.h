// The framework's private messages and resource ids that frames, bars, views and dialogs exchange,
// and the dialog-template helper. The toolkit re-implements framework steps and so uses these too.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/AfxDialogTemplate.h"

#define WM_QUERYAFXWNDPROC 0x0360  // lResult = 1 if processed by AfxWndProc
#define WM_SIZEPARENT 0x0361       // lParam = &AFX_SIZEPARENTPARAMS
#define WM_SETMESSAGESTRING 0x0362 // wParam = nIDS (or 0), lParam = lpszOther (or NULL)
#define WM_IDLEUPDATECMDUI 0x0363  // wParam == bDisableIfNoHandler
#define WM_INITIALUPDATE 0x0364    // (params unused) - sent to children
#define WM_COMMANDHELP 0x0365      // lResult = TRUE/FALSE, lParam = dwContext
#define WM_HELPHITTEST 0x0366      // lResult = dwContext, lParam = MAKELONG(x,y)
#define WM_EXITHELPMODE 0x0367     // (params unused)
#define WM_RECALCPARENT 0x0368     // force RecalcLayout on frame window (only for inplace frame windows)
#define WM_SIZECHILD                                                                                         \
    0x0369 // special notify from COleResizeBar; wParam = ID of child window, lParam = lpRectNew
#define WM_KICKIDLE 0x036A         // (params unused) causes idles to kick in
#define WM_QUERYCENTERWND 0x036B   // lParam = HWND to use as centering parent
#define WM_DISABLEMODAL 0x036C     // lResult = 0, disable during modal state
#define WM_FLOATSTATUS 0x036D      // wParam combination of FS_* flags below
#define WM_ACTIVATETOPLEVEL 0x036E // wParam = nState (like WM_ACTIVATE), lParam = pointer to HWND[2]
#define WM_RESERVED_036F 0x036F
#define WM_RESERVED_0370 0x0370
#define WM_RESERVED_0371 0x0371
#define WM_RESERVED_0372 0x0372
#define WM_SOCKET_NOTIFY 0x0373
#define WM_SOCKET_DEAD 0x0374
#define WM_POPMESSAGESTRING 0x0375 // wParam = nIDS (or 0), lParam = lpszOther (or NULL)
#define WM_HELPPROMPTADDR 0x0376
#define WM_OCC_LOADFROMSTREAM 0x0376
#define WM_OCC_LOADFROMSTORAGE 0x0377
#define WM_OCC_INITNEW 0x0378
#define WM_QUEUE_SENTINEL 0x0379
#define WM_OCC_LOADFROMSTREAM_EX 0x037A
#define WM_OCC_LOADFROMSTORAGE_EX 0x037B

// Floating-status flags of WM_FLOATSTATUS.
#define FS_SHOW 0x01
#define FS_HIDE 0x02
#define FS_ACTIVATE 0x04
#define FS_DEACTIVATE 0x08
#define FS_ENABLE 0x10
#define FS_DISABLE 0x20
#define FS_SYNCACTIVE 0x40

// The status prompts and the application title.
#define AFX_IDS_APP_TITLE 0xE000
#define AFX_IDS_IDLEMESSAGE 0xE001
#define AFX_IDS_HELPMODEMESSAGE 0xE002
#define AFX_IDS_APP_TITLE_EMBEDDING 0xE003
#define AFX_IDS_COMPANY_NAME 0xE004
#define AFX_IDS_OBJ_TITLE_INPLACE 0xE005

// Data-exchange prompts (string resources; built-in texts are used when the application has none).
#define AFX_IDP_PARSE_INT 0xF110
#define AFX_IDP_PARSE_REAL 0xF111
#define AFX_IDP_PARSE_INT_RANGE 0xF112
#define AFX_IDP_PARSE_REAL_RANGE 0xF113
#define AFX_IDP_PARSE_STRING_SIZE 0xF114
#define AFX_IDP_PARSE_RADIO_BUTTON 0xF115
#define AFX_IDP_PARSE_BYTE 0xF116
#define AFX_IDP_PARSE_UINT 0xF117
