// The application's and the toolkit's way to show a message: build a CVzMsgBox, run it and answer the
// id of the button that ended it (or the answer remembered for it, without showing anything).
#pragma once

#include "framework/include/afxwin.h"

class CVzBitmap;

// An empty or null caption shows the application's name. A timeout of 0 means none; with the lock flag
// the countdown keeps the buttons disabled instead of ending the box. An empty icon image is ignored.
int ShowVzMsgBox(HWND hWndParent, LPCTSTR lpszText, LPCTSTR lpszCaption = NULL, UINT nStyle = MB_OK,
                 UINT nHelpId = 0, LPCTSTR lpszUniqueId = NULL, UINT nStyleEx = 0, int nTimeoutSeconds = 0,
                 bool bLock = false, const CVzBitmap* pIconImage = NULL);

// As ShowVzMsgBox with the text and caption loaded as string resources; caption id 0 means the
// application's name.
int ShowVzMsgBoxByIds(HWND hWndParent, UINT nTextId, UINT nCaptionId = 0, UINT nStyle = MB_OK,
                      UINT nHelpId = 0, LPCTSTR lpszUniqueId = NULL, UINT nStyleEx = 0,
                      int nTimeoutSeconds = 0, bool bLock = false, const CVzBitmap* pIconImage = NULL);
